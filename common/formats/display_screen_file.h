#pragma once
// The display screen file (".DSP"): a text file of the field names, their
// places on the screen and their widths. Header line "N, T" (number of fields,
// total width), then per field its name line, a "row, column, width" line and
// an empty line; CR LF line ends and a byte 26 after the last line.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/formats/read_result.h"

namespace kor9 {

inline constexpr int kMaxScreenFields = 100;

struct ScreenField {
  std::string name;  // exactly as stored, trailing blanks included
  int row = 1;       // of the name
  int column = 1;    // of the name's first character
  int width = 0;     // bytes in a record; 0 is a label only
  // The data area starts here, on the same row, and is width columns wide.
  int data_column() const { return column + static_cast<int>(name.size()); }
  bool operator==(const ScreenField&) const = default;
};

// The bytes a record of these fields takes (labels take none).
int sum_of_widths(const std::vector<ScreenField>& fields);

struct DisplayScreen {
  std::vector<ScreenField> fields;  // in definition order
  int total_width = 0;              // T as stored in the header line
  int header_field_count = 0;       // N as stored (may exceed fields.size() when capped)

  int sum_of_widths() const { return kor9::sum_of_widths(fields); }
  // T of the header agrees with the widths of the fields read.
  bool total_matches() const { return total_width == sum_of_widths(); }
  std::vector<int> widths() const;
};

struct DisplayScreenReadOptions {
  // N above 100 is read as 100 (only the first 100 fields are read) instead of
  // refusing the file; the data file maintenance reads screens this way.
  bool cap_fields_at_100 = false;
};

// Refuses, with a reason: a header line that is not two whole numbers; N below
// 1 or (without the cap) above 100; T outside 0 to 9900; a file that ends
// before the last field's empty line; a name field_name_problem() refuses; a
// place line that is not three whole numbers; a
// row outside 1 to 25, a column below 1, a width outside 0 to 99, or a field
// whose name and data area do not fit within column 80.
// A T that disagrees with the widths is not refused: see total_matches().
ReadResult<DisplayScreen> read_display_screen(std::string_view bytes, DisplayScreenReadOptions options = {});

// Why a text cannot be a field name in the file, or empty when it can: a name
// is not empty nor all blanks, and holds none of the bytes that would end its
// line or the file (0, LF, CR, 26). The other control bytes are characters of
// the screen and may be typed into names.
std::string field_name_problem(std::string_view name);

// A display screen as the record form uses it: N above 100 is taken as 100;
// refused as well when its header's total disagrees with the widths or a
// field stands on row 25, the status row.
ReadResult<DisplayScreen> read_form_screen(std::string_view bytes);
// A display screen file larger than this is no display screen: 100 fields of
// the longest names fit in well under it.
inline constexpr std::size_t kLargestDisplayScreen = std::size_t{1} << 20;

// The whole file, from scratch: the header (N and the sum of the widths), the
// fields' three lines each, and the closing byte 26.
std::string write_display_screen(const std::vector<ScreenField>& fields);

}  // namespace kor9
