/*
 * Turns the bytes of a display screen file into a DisplayScreen, and writes such a file from a
 * list of fields. The reader splits the bytes into lines, checks the header, then takes three
 * lines per field; it returns at the first problem with a reason, so a half-read screen never
 * reaches the caller. read_form_screen runs that reader with the cap on and adds its own checks of
 * the total and the rows. The writer checks nothing: names and places must already meet the
 * reader's rules if the file is to be read back.
 */
#include "common/formats/display_screen_file.h"

#include <cmath>
#include <numeric>

#include "common/formats/text.h"
#include "common/formats/text_lines.h"
#include "common/formats/text_number.h"
#include "platform/screen.h"

namespace kor9 {

namespace {

// The largest total the limits allow: 100 fields of 99 bytes make 9900.
constexpr int kMaxTotalWidth = 9900;
constexpr int kMaxFieldWidth = 99;

// The whole numbers of a comma-separated line, when it holds exactly `count`
// of them and nothing else; each is held within +-1e9 before the caller's
// range checks.
std::optional<std::vector<long>> whole_numbers(std::string_view line, std::size_t count) {
  const std::vector<std::string> items = line_items(line);
  if (items.size() != count) return std::nullopt;
  std::vector<long> numbers;
  for (const std::string& item : items) {
    const std::optional<double> value = number_item(item);
    // 2.0 passes as whole and 2.5 does not. The size limit keeps the cast below in range even
    // where long has 32 bits.
    if (!value || *value != std::floor(*value) || std::fabs(*value) > 1e9) return std::nullopt;
    numbers.push_back(static_cast<long>(*value));
  }
  return numbers;
}

// Answers an empty string when the field fits; otherwise the first failing check gives the words
// that follow the field's name in the refusal.
std::string place_problem(const ScreenField& f) {
  if (f.row < 1 || f.row > Screen::rows) return "row " + std::to_string(f.row) + " is off the screen";
  if (f.column < 1 || f.column > Screen::columns)
    return "column " + std::to_string(f.column) + " is off the screen";
  if (f.width < 0 || f.width > kMaxFieldWidth) return "width " + std::to_string(f.width) + " is out of range";
  // The last data column is data_column() + width - 1. A name of 10 bytes at column 61 puts the
  // data at column 71, so width 10 ends at 80 and fits, while width 11 does not. For a label of
  // width 0 this tests the last column of the name itself.
  if (static_cast<long>(f.data_column()) + f.width - 1 > Screen::columns)
    return "does not fit within column 80";
  return {};
}

ReadResult<DisplayScreen> refuse(std::string why) {
  return ReadResult<DisplayScreen>::refuse(std::move(why));
}

}  // namespace

std::string field_name_problem(std::string_view name) {
  if (name.empty()) return "is empty";
  if (all_blank(name)) return "is all blanks";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0 || byte == '\n' || byte == '\r' || byte == kEndOfFile)
      return "holds the byte " + std::to_string(byte);
  }
  return {};
}

int sum_of_widths(const std::vector<ScreenField>& fields) {
  // A negative width counts as 0 and cannot lower the sum. The reader lets none through, but a
  // caller's own list may hold one.
  return std::accumulate(fields.begin(), fields.end(), 0,
                         [](int sum, const ScreenField& f) { return sum + std::max(f.width, 0); });
}

std::vector<int> DisplayScreen::widths() const {
  std::vector<int> out;
  out.reserve(fields.size());
  for (const ScreenField& f : fields) out.push_back(f.width);
  return out;
}

ReadResult<DisplayScreen> read_display_screen(std::string_view bytes, DisplayScreenReadOptions options) {
  const std::vector<std::string> lines = text_file_lines(bytes);
  if (lines.empty()) return refuse("the file is empty");
  const auto header = whole_numbers(lines[0], 2);
  if (!header) return refuse("the first line is not the number of fields and the total width");
  const long count = (*header)[0];
  const long total = (*header)[1];
  if (count < 1) return refuse("the number of fields " + std::to_string(count) + " is below 1");
  if (count > kMaxScreenFields && !options.cap_fields_at_100)
    return refuse("the number of fields " + std::to_string(count) + " is above 100");
  if (total < 0 || total > kMaxTotalWidth)
    return refuse("the total width " + std::to_string(total) + " is out of range");

  DisplayScreen screen;
  // Keeps N as stored even when fewer fields are read: N = 120 under the cap gives 120 here and
  // 100 fields, and read_form_screen tells a capped screen by that difference.
  screen.header_field_count = static_cast<int>(count);
  screen.total_width = static_cast<int>(total);
  const int to_read = static_cast<int>(std::min<long>(count, kMaxScreenFields));
  std::size_t next = 1;
  for (int i = 1; i <= to_read; ++i) {
    const std::string field = "field " + std::to_string(i);
    // next is the index of the field's name line, and its lines run to next + 2. A file with one
    // field therefore needs at least 4 lines, the header included, and the empty third line may
    // not be missing.
    if (next + 3 > lines.size()) return refuse("the file ends before " + field + " is complete");
    ScreenField f;
    f.name = lines[next];
    if (std::string problem = field_name_problem(f.name); !problem.empty())
      return refuse("the name of " + field + " " + problem);
    const auto place = whole_numbers(lines[next + 1], 3);
    if (!place) return refuse("the place of " + field + " is not row, column and width");
    f.row = static_cast<int>((*place)[0]);
    f.column = static_cast<int>((*place)[1]);
    f.width = static_cast<int>((*place)[2]);
    if (std::string problem = place_problem(f); !problem.empty())
      return refuse(field + " (" + f.name + "): " + problem);
    screen.fields.push_back(std::move(f));
    next += 3;  // the empty line after each field is read and its content dropped
  }
  return ReadResult<DisplayScreen>::accept(std::move(screen));
}

// One field of width 10 gives a header with 1 and 10, then the name, the place line, an empty line
// and the closing byte. N is the size of the list, with no limit applied here.
std::string write_display_screen(const std::vector<ScreenField>& fields) {
  std::string out = text_file_number(static_cast<double>(fields.size())) + "," +
                    text_file_number(sum_of_widths(fields)) + kLineEnd;
  for (const ScreenField& f : fields) {
    out += f.name + kLineEnd;
    out += text_file_number(f.row) + "," + text_file_number(f.column) + "," + text_file_number(f.width) +
           kLineEnd;
    out += kLineEnd;
  }
  out += kEndOfFile;
  return out;
}

namespace {

// The record form leaves row 25 to the status line.
constexpr int last_form_row = 24;

}  // namespace

ReadResult<DisplayScreen> read_form_screen(std::string_view bytes) {
  ReadResult<DisplayScreen> read = read_display_screen(bytes, {.cap_fields_at_100 = true});
  if (!read) return read;
  // With more than 100 fields only the first 100 are read, and their widths
  // cannot add up to the total of all of them.
  const bool capped = read->header_field_count > static_cast<int>(read->fields.size());
  if (!capped && !read->total_matches())
    return ReadResult<DisplayScreen>::refuse("total width disagrees with the fields");
  // read_display_screen accepts row 25, so the form's tighter limit needs this pass of its own.
  for (const ScreenField& field : read->fields) {
    if (field.row > last_form_row) return ReadResult<DisplayScreen>::refuse("a field on the status row");
  }
  return read;
}

}  // namespace kor9
