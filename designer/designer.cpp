#include "designer/designer.h"

#include <string>

namespace kor9 {

void block_cursor(Designer& designer) {
  Screen& screen = designer.machine.screen();
  screen.set_cursor_shape(CursorShape{0, designer.console.cursor_bottom_line});
  screen.set_cursor_visible(true);
}

}  // namespace kor9
