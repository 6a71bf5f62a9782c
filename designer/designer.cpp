#include "designer/designer.h"

#include <string>

namespace kor9 {

namespace {
constexpr int message_row = 25;
constexpr int message_columns = 79;
}  // namespace

void blank_message_row(Designer& designer) {
  show_on_message_row(designer, 1, std::string(message_columns, ' '));
}

void show_on_message_row(Designer& designer, int column, std::string_view text) {
  designer.console.normal_colours();
  // Row 25 never scrolls, so the text is written in place rather than printed.
  designer.machine.screen().write_direct(message_row, column, text, designer.console.normal_attribute);
}

void block_cursor(Designer& designer) {
  Screen& screen = designer.machine.screen();
  screen.set_cursor_shape(CursorShape{0, designer.console.cursor_bottom_line});
  screen.set_cursor_visible(true);
}

}  // namespace kor9
