#pragma once
// The virtual 80 x 25 text screen: the one truth of what the user sees.
// Cells hold a CP437 byte and a PC attribute (low nibble foreground, bits 4-6
// background, bit 7 blink). It does what the programs' print statements did
// and no I/O of its own; a terminal shows it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kor9 {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 7;
  bool operator==(const Cell&) const = default;
};

struct CursorShape {
  int start = 6;  // first scan line
  int end = 7;    // last scan line
  bool operator==(const CursorShape&) const = default;
};

class Screen {
 public:
  static constexpr int rows = 25;
  static constexpr int columns = 80;

  // Colour of what is printed from now on (COLOR fg, bg).
  void set_color(int foreground, int background);
  void set_attribute(std::uint8_t attribute) { attribute_ = attribute; }
  std::uint8_t attribute() const { return attribute_; }

  // Blanks every cell in the current attribute; cursor to row 1, column 1.
  void clear();
  // Cursor to row, column (both from 1); out-of-range values are clamped.
  void locate(int row, int column);
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  void set_cursor_visible(bool visible);
  bool cursor_visible() const { return cursor_visible_; }
  void set_cursor_shape(CursorShape shape);
  CursorShape cursor_shape() const { return shape_; }

  // Prints at the cursor in the current attribute and leaves the cursor
  // behind the text. Past column 80 the text goes on at column 1 of the next
  // row. A line end on row 24 scrolls rows 1-24 up; row 25 never scrolls.
  // Character 7 is not shown: it rings the bell. Characters 10 and 13 are
  // line ends; character 0 shows as a blank.
  void print(std::string_view text);
  // print, then a line end.
  void print_line(std::string_view text);
  void new_line();
  // Moves to the next 14-column print zone (a comma in a print list).
  void next_zone();
  // A number as the print statement shows it: sign or blank, digits, blank.
  void print_number(double value);

  // Writes text with one attribute straight into the cells from row, column
  // on, running on into the following rows; the cursor does not move.
  void write_direct(int row, int column, std::string_view text, std::uint8_t attribute);

  const Cell& cell(int row, int column) const;
  // Every cell, row after row: for a terminal that looks at all of them.
  const std::array<Cell, rows * columns>& cells() const { return cells_; }
  // The characters of a row (80 bytes), for reading back and for tests.
  std::string row_text(int row) const;

  // Rings when character 7 is printed.
  void on_bell(std::function<void()> bell) { bell_ = std::move(bell); }

  // Counts every change to cells or cursor, so a terminal can skip an
  // unchanged screen without comparing it.
  std::uint64_t version() const { return version_; }

 private:
  void put(std::uint8_t ch);
  void line_feed();
  void scroll_up();
  Cell& at(int row, int column);

  std::array<Cell, rows * columns> cells_{};
  std::uint8_t attribute_ = 7;
  int row_ = 1;
  int column_ = 1;
  // A character went into column 80; the next one starts a new row.
  bool wrap_pending_ = false;
  bool cursor_visible_ = true;
  CursorShape shape_{};
  std::function<void()> bell_;
  std::uint64_t version_ = 0;
};

}  // namespace kor9
