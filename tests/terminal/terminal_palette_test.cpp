// PC attributes on terminals of 256, 8 and no colours.
#include <gtest/gtest.h>

#include "platform/terminal/palette.h"

namespace kor9 {
namespace {

TEST(PaletteTest, AttributesOnTerminalsOfEachKind) {
  struct Case {
    int attribute;
    int colours;
    CellLook look;
  } cases[] = {
      // PC order to ANSI order: blue 1 is ANSI 4, red 4 is ANSI 1, brown 6 is ANSI 3.
      {0x07, 256, {7, 0, false, false, false}},
      {0x01, 256, {4, 0, false, false, false}},
      {0x04, 256, {1, 0, false, false, false}},
      {0x06, 256, {3, 0, false, false, false}},
      {0x03, 256, {6, 0, false, false, false}},
      {0x0e, 256, {11, 0, false, false, false}},  // yellow: bright brown
      {0x70, 256, {0, 7, false, false, false}},   // inverse
      {0x1f, 256, {15, 4, false, false, false}},  // white on blue
      {0x8c, 256, {9, 0, false, true, false}},    // blinking light red
      {0x0e, 8, {3, 0, true, false, false}},      // bright without 16 colours is bold
      {0x07, 0, {-1, -1, false, false, false}},
      {0x70, 0, {-1, -1, false, false, true}},  // monochrome inverse
      {0x0f, 0, {-1, -1, true, false, false}},
      {0xf0, 0, {-1, -1, false, true, true}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cell_look(static_cast<std::uint8_t>(c.attribute), c.colours), c.look)
        << std::hex << c.attribute << " on " << std::dec << c.colours;
}

}  // namespace
}  // namespace kor9
