/*
 * Finds the paper size to use: a PAPERSIZE that is not blank comes first, then the first name in
 * /etc/papersize, then letter. An unknown name also gives letter, with a message added for the
 * caller to show.
 */
#include "platform/system_paper.h"

#include <cctype>
#include <cstdlib>

#include "platform/core/small_file.h"
#include "platform/shown_text.h"

namespace kor9 {

namespace {

constexpr std::string_view blanks = " \t\r";

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  // For "  a4\r" first is 2 and the last kept character is at 3, so 3 - 2 + 1 = 2 characters
  // remain.
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The file's first line that is neither empty nor a comment.
std::string_view first_name(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    // A last line without a line end empties text, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.front() != '#') return line;
  }
  return {};
}

Paper paper_named(std::string_view name, const std::string& source, std::vector<std::string>& messages) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "a4") return Paper::a4;
  // An empty name means nothing was set, so letter is used without a message.
  if (lower != "letter" && !name.empty())
    messages.push_back(source + shown_text(name.substr(0, 24)) + ": not letter or a4; letter used");
  return Paper::letter;
}

}  // namespace

Paper system_paper(const char* papersize, std::string_view papersize_file,
                   std::vector<std::string>& messages) {
  if (papersize != nullptr && !trimmed(papersize).empty())
    return paper_named(trimmed(papersize), "PAPERSIZE = ", messages);
  return paper_named(first_name(papersize_file), "/etc/papersize: ", messages);
}

Paper system_paper(std::vector<std::string>& messages) {
  const char* papersize = std::getenv("PAPERSIZE");
  // Stays empty when PAPERSIZE decides, as the file is then not read.
  std::string text;
  // A name on a line; anything longer is no paper size file.
  if (papersize == nullptr || trimmed(papersize).empty()) text = read_small_file("/etc/papersize", 4096);
  return system_paper(papersize, text, messages);
}

}  // namespace kor9
