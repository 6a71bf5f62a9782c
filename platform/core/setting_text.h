#pragma once
// The words of a setting, as a person writes them: blanks around them do
// not count, nor does the letter case of a name.
#include <cctype>
#include <string>
#include <string_view>

namespace kor9 {

// text without the spaces, tabs, carriage returns and form feeds around it.
inline std::string_view without_blanks_around(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

inline std::string lowercase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace kor9
