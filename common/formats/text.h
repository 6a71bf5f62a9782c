#pragma once
// Small operations on CP437 texts that several screens and formats share.
#include <cctype>
#include <string>
#include <string_view>

namespace kor9 {

// The text without the blanks at its end (only character 32 counts as a
// blank: fields and file names are padded with it and nothing else).
inline std::string without_trailing_blanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1));
}

// Empty, or blanks (character 32) only.
inline bool all_blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// The text with its small letters a to z in capitals, as names are compared.
inline std::string in_capitals(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace kor9
