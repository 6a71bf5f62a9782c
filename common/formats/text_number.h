#pragma once
// Numbers in text: how they are written to text files and how a text is read
// as a number.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kor9 {

// A number as written to a text file: as the print statement shows it, a blank
// (or "-") before it and one blank after it (" 3 ", "-12 ", " .5 ",
// " 1.5E+07 ").
std::string text_file_number(double value);

// The reading of a text as a number: blanks, tabs and line feeds are skipped
// wherever they occur; an optional sign, digits with at most one point, then an
// optional exponent (E or D, optional sign, digits); "&H" or "&O" at the start
// reads a hexadecimal or octal whole number (16 bits, &HFFFF is -1). Reading
// stops at the first character that does not fit; a text without digits reads
// 0. Results beyond the largest single-precision magnitude (about 1.7E+38) are
// held there, and tiny ones become 0.
double number_value(std::string_view text);

struct NumberScan {
  double value = 0;
  std::size_t end = 0;      // position of the first character not taken
  bool had_digits = false;  // false: nothing numeric was found (value 0)
};
NumberScan scan_number(std::string_view text);

// An item of a comma-separated line that must be a number and nothing else
// (blanks around it allowed). nullopt when it holds no digits or anything after
// the number.
std::optional<double> number_item(std::string_view item);

}  // namespace kor9
