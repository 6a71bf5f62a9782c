#pragma once
// The PC attribute byte on a terminal: which terminal colours and video
// attributes show it, for terminals of 8 or 16+ colours and for terminals
// without colour (the monochrome adapter).
#include <cstdint>

namespace kor9 {

struct CellLook {
  int foreground = 7;  // terminal colour number (ANSI order), -1 without colour
  int background = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const CellLook&) const = default;
};

// colours: how many colours the terminal has (0 or 1 for none).
CellLook cell_look(std::uint8_t attribute, int colours);

}  // namespace kor9
