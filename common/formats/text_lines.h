#pragma once
// Splitting the bytes of a text file into lines, the way the sequential
// readers take them: a line ends at CR LF (or a lone CR or LF); byte 26 or the
// physical end ends the file; a last line without its line end still counts.
#include <string>
#include <string_view>
#include <vector>

namespace kor9 {

// What the programs write after every line of a text file, and the byte they
// write after the last one.
inline constexpr char kLineEnd[] = "\r\n";
inline constexpr char kEndOfFile = 26;

std::vector<std::string> text_file_lines(std::string_view bytes);

// The items of a line separated by bare commas. An item that begins (after
// blanks) with a double quote runs to the closing quote, commas included, and
// what follows it up to the next comma is dropped. Unquoted items lose their
// leading and trailing blanks.
std::vector<std::string> line_items(std::string_view line);

}  // namespace kor9
