/*
 * Breaks text files down in two independent steps: bytes into lines, then one line into its
 * comma-separated items.
 */
#include "common/formats/text_lines.h"

#include "common/formats/text.h"

namespace kor9 {

namespace {
bool blank(char c) { return c == ' '; }
}  // namespace

std::vector<std::string> text_file_lines(std::string_view bytes) {
  if (const auto end = bytes.find(kEndOfFile); end != std::string_view::npos) bytes = bytes.substr(0, end);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t stop = bytes.find_first_of("\r\n", start);
    if (stop == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      break;
    }
    lines.emplace_back(bytes.substr(start, stop - start));
    start = stop + 1;
    // CR LF counts as one line end, so "a", CR LF, CR LF, "b" gives "a", "" and "b".
    if (bytes[stop] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

// There is always at least one item: an empty line gives one empty item, and "a," gives "a" and
// "".
std::vector<std::string> line_items(std::string_view line) {
  std::vector<std::string> items;
  std::size_t pos = 0;
  while (true) {
    while (pos < line.size() && blank(line[pos])) ++pos;
    std::string item;
    std::size_t comma;
    if (pos < line.size() && line[pos] == '"') {
      const std::size_t close = line.find('"', pos + 1);
      // Without a closing quote the item takes the rest of the line and is the last one. Blanks
      // inside quotes stay.
      item = line.substr(pos + 1, (close == std::string_view::npos ? line.size() : close) - pos - 1);
      comma = close == std::string_view::npos ? std::string_view::npos : line.find(',', close);
    } else {
      comma = line.find(',', pos);
      item = without_trailing_blanks(
          line.substr(pos, (comma == std::string_view::npos ? line.size() : comma) - pos));
    }
    items.push_back(std::move(item));
    if (comma == std::string_view::npos) break;
    pos = comma + 1;
  }
  return items;
}

}  // namespace kor9
