#include "platform/terminal/palette.h"

#include <array>

namespace kor9 {
namespace {

// PC colour order (blue is 1, red is 4) to the terminal's ANSI order.
constexpr std::array<int, 8> ansi_of_pc{0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

CellLook cell_look(std::uint8_t attribute, int colours) {
  const int foreground = attribute & 0x0f;
  const int background = (attribute >> 4) & 0x07;
  CellLook look;
  look.blink = (attribute & 0x80) != 0;
  if (colours < 8) {
    // The monochrome adapter: a lit background is inverse video.
    look.foreground = look.background = -1;
    look.reverse = background != 0;
    look.bold = (foreground & 8) != 0;
    return look;
  }
  look.background = ansi_of_pc[background];
  look.foreground = ansi_of_pc[foreground & 7];
  if (foreground & 8) {
    if (colours >= 16)
      look.foreground += 8;
    else
      look.bold = true;
  }
  return look;
}

}  // namespace kor9
