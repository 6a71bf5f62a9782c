/*
 * Chooses the paper from the PAPERSIZE variable or, when that is unset or blank, from the first
 * name in /etc/papersize. Letter is the answer when neither gives a known name.
 */
#include "platform/system_paper.h"

#include <cctype>
#include <cstdlib>

#include "platform/core/setting_text.h"
#include "platform/files/small_file.h"
#include "platform/shown_text.h"

namespace kor9 {

namespace {

// The file's first line that is neither empty nor a comment.
std::string_view first_name(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = without_blanks_around(text.substr(0, end));
    // A last line without a newline takes all the remaining text; npos + 1 would wrap to 0, remove
    // nothing and loop forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.front() != '#') return line;
  }
  return {};
}

Paper paper_named(std::string_view name, const std::string& source, std::vector<std::string>& messages) {
  const std::string lower = lowercase(name);
  if (lower == "a4") return Paper::a4;
  // No name at all gives letter silently; an unknown one adds a message showing at most its first
  // 24 characters.
  if (lower != "letter" && !name.empty())
    messages.push_back(source + shown_text(name.substr(0, 24)) + ": not letter or a4; letter used");
  return Paper::letter;
}

}  // namespace

Paper system_paper(const char* papersize, std::string_view papersize_file,
                   std::vector<std::string>& messages) {
  if (papersize != nullptr && !without_blanks_around(papersize).empty())
    return paper_named(without_blanks_around(papersize), "PAPERSIZE = ", messages);
  return paper_named(first_name(papersize_file), "/etc/papersize: ", messages);
}

Paper system_paper(std::vector<std::string>& messages) {
  const char* papersize = std::getenv("PAPERSIZE");
  // Stays empty when PAPERSIZE has a value, since the file would not be looked at then.
  std::string text;
  // A name on a line; anything longer is no paper size file.
  if (papersize == nullptr || without_blanks_around(papersize).empty())
    text = read_small_file("/etc/papersize", 4096);
  return system_paper(papersize, text, messages);
}

}  // namespace kor9
