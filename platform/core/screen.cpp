#include "platform/screen.h"

#include <algorithm>

#include "platform/number_text.h"

namespace kor9 {

namespace {
constexpr int zone_width = 14;
constexpr int last_zone_column = 57;
constexpr int scrolling_rows = 24;  // row 25 is the status row and never scrolls
}  // namespace

void Screen::set_color(int foreground, int background) {
  attribute_ =
      static_cast<std::uint8_t>(((background & 7) << 4) | (foreground & 15) | (foreground > 15 ? 0x80 : 0));
}

void Screen::clear() {
  cells_.fill(Cell{' ', attribute_});
  row_ = 1;
  column_ = 1;
  wrap_pending_ = false;
  ++version_;
}

void Screen::locate(int row, int column) {
  row_ = std::clamp(row, 1, rows);
  column_ = std::clamp(column, 1, columns);
  wrap_pending_ = false;
  ++version_;
}

void Screen::set_cursor_visible(bool visible) {
  cursor_visible_ = visible;
  ++version_;
}

void Screen::set_cursor_shape(CursorShape shape) {
  shape_ = shape;
  ++version_;
}

void Screen::print(std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case 7:
        if (bell_) bell_();
        break;
      case 10:  // line feed and carriage return end the line, as on the BASIC screen
      case 13:
        new_line();
        break;
      case 0:
        put(' ');
        break;
      default:
        put(static_cast<std::uint8_t>(c));
    }
  }
}

void Screen::print_line(std::string_view text) {
  print(text);
  new_line();
}

void Screen::new_line() {
  line_feed();
  ++version_;
}

void Screen::next_zone() {
  const int next = ((column_ - 1) / zone_width + 1) * zone_width + 1;
  if (wrap_pending_ || next > last_zone_column) {
    new_line();
    return;
  }
  column_ = next;
  ++version_;
}

void Screen::print_number(double value) { print(number_text(value)); }

void Screen::write_direct(int row, int column, std::string_view text, std::uint8_t attribute) {
  if (text.empty() || row < 1 || row > rows || column < 1 || column > columns) return;
  const std::size_t start = static_cast<std::size_t>((row - 1) * columns + (column - 1));
  const std::size_t count = std::min(text.size(), cells_.size() - start);
  for (std::size_t i = 0; i < count; ++i) {
    cells_[start + i] = Cell{static_cast<std::uint8_t>(text[i]), attribute};
  }
  ++version_;
}

const Cell& Screen::cell(int row, int column) const {
  return cells_[static_cast<std::size_t>((std::clamp(row, 1, rows) - 1) * columns +
                                         (std::clamp(column, 1, columns) - 1))];
}

std::string Screen::row_text(int row) const {
  std::string text(columns, ' ');
  for (int c = 1; c <= columns; ++c)
    text[static_cast<std::size_t>(c - 1)] = static_cast<char>(cell(row, c).ch);
  return text;
}

// A character in the last column leaves the cursor there with the wrap
// pending, so a full row followed by a line end moves down one row, not two,
// and a full status row does not disturb the rows above it.
void Screen::put(std::uint8_t ch) {
  if (wrap_pending_) line_feed();
  at(row_, column_) = Cell{ch, attribute_};
  if (column_ < columns) {
    ++column_;
  } else {
    wrap_pending_ = true;
  }
  ++version_;
}

void Screen::line_feed() {
  wrap_pending_ = false;
  column_ = 1;
  if (row_ < scrolling_rows) {
    ++row_;
  } else if (row_ == scrolling_rows) {
    scroll_up();
  }
}

void Screen::scroll_up() {
  const auto first = cells_.begin();
  const auto scrolled_end = first + scrolling_rows * columns;
  std::copy(first + columns, scrolled_end, first);
  std::fill(scrolled_end - columns, scrolled_end, Cell{' ', attribute_});
}

Cell& Screen::at(int row, int column) {
  return cells_[static_cast<std::size_t>((row - 1) * columns + (column - 1))];
}

}  // namespace kor9
