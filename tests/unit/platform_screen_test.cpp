/*
 * Drives a text screen of 25 rows by 80 columns and checks its cells, colours, cursor and change
 * counter after each operation. Printed text moves the cursor, wraps and may scroll rows 1 to 24,
 * while direct writes take their own position and attribute and leave the cursor alone. Rows and
 * columns count from 1, but the strings taken from a row count from 0, so column 78 is offset 77.
 * Number formatting is checked on its own first and then through the screen.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/number_text.h"
#include "platform/screen.h"

namespace kor9 {
namespace {

// Expected texts often end in a blank to show that nothing was written past them.
std::string row_start(const Screen& s, int row, int length) {
  return s.row_text(row).substr(0, static_cast<std::size_t>(length));
}

TEST(Screen, ColorMakesTheAttribute) {
  struct Case {
    int fg, bg;
    // The low four bits are the foreground, the next three the background modulo 8, and the top
    // bit is set by foregrounds from 16 up: 18 on 1 gives 2 + 0x10 + 0x80 = 0x92, and background 9
    // counts as 1.
    std::uint8_t attribute;
  } cases[] = {{7, 0, 0x07}, {0, 7, 0x70}, {15, 9, 0x1F}, {18, 1, 0x92}, {31, 0, 0x8F}};
  for (const auto& c : cases) {
    Screen s;
    s.set_color(c.fg, c.bg);
    EXPECT_EQ(s.attribute(), c.attribute) << c.fg << "," << c.bg;
  }
}

TEST(Screen, ClearUsesTheCurrentAttributeAndHomesTheCursor) {
  Screen s;
  s.locate(10, 10);
  s.print("x");
  s.set_color(1, 7);
  s.clear();
  EXPECT_EQ(s.cell(10, 10), (Cell{' ', 0x71}));
  EXPECT_EQ(s.cell(25, 80), (Cell{' ', 0x71}));
  EXPECT_EQ(s.cursor_row(), 1);
  EXPECT_EQ(s.cursor_column(), 1);
}

TEST(Screen, PrintWrapsPastColumn80) {
  Screen s;
  s.set_color(2, 0);
  s.locate(1, 78);
  s.print("ABCDE");
  EXPECT_EQ(s.row_text(1).substr(77), "ABC");
  EXPECT_EQ(row_start(s, 2, 3), "DE ");
  EXPECT_EQ(s.cell(2, 1).attr, 2);
  EXPECT_EQ(s.cursor_row(), 2);
  EXPECT_EQ(s.cursor_column(), 3);
}

TEST(Screen, AFullRowThenALineEndMovesDownOneRow) {
  Screen s;
  s.locate(3, 1);
  // The 80th character and the line end together move down one row, not two, so no empty row
  // appears between full lines.
  s.print_line(std::string(80, 'x'));
  EXPECT_EQ(s.cursor_row(), 4);
  EXPECT_EQ(s.cursor_column(), 1);
  EXPECT_EQ(s.row_text(4), std::string(80, ' '));
}

class ScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A label of its own in each row makes any shift visible; direct writing fills row 25 without
    // scrolling.
    for (int r = 1; r <= Screen::rows; ++r) s.write_direct(r, 1, "row" + std::to_string(r), 7);
  }
  Screen s;
};

TEST_F(ScrollTest, LineEndOnRow24ScrollsRows1To24AndLeavesRow25) {
  s.locate(24, 1);
  s.print_line("new");
  EXPECT_EQ(row_start(s, 1, 5), "row2 ");
  // Printing new over row24 leaves its last two characters, and the scroll then carries new24 up
  // to row 23.
  EXPECT_EQ(row_start(s, 23, 5), "new24");
  EXPECT_EQ(s.row_text(24), std::string(80, ' '));
  EXPECT_EQ(row_start(s, 25, 5), "row25");
  EXPECT_EQ(s.cursor_row(), 24);
  EXPECT_EQ(s.cursor_column(), 1);
}

TEST_F(ScrollTest, WrappingOffRow24Scrolls) {
  s.locate(24, 80);
  s.print("AB");
  // A fills the last cell of row 24, and B needs the next row: the scroll lifts A to row 23 and B
  // starts row 24.
  EXPECT_EQ(s.cell(23, 80).ch, 'A');
  EXPECT_EQ(row_start(s, 24, 2), "B ");
  EXPECT_EQ(row_start(s, 25, 5), "row25");
  EXPECT_EQ(row_start(s, 1, 5), "row2 ");
}

TEST_F(ScrollTest, LineEndOnRow25StaysOnRow25) {
  s.locate(25, 10);
  s.print_line("end");
  EXPECT_EQ(s.cursor_row(), 25);
  EXPECT_EQ(s.cursor_column(), 1);
  EXPECT_EQ(row_start(s, 1, 5), "row1 ");
  EXPECT_EQ(s.row_text(25).substr(9, 3), "end");
}

TEST_F(ScrollTest, AFullRow25DoesNotScroll) {
  s.locate(25, 1);
  s.print(std::string(80, '-'));
  EXPECT_EQ(row_start(s, 1, 5), "row1 ");
  EXPECT_EQ(s.row_text(25), std::string(80, '-'));
}

TEST(Screen, Character7RingsTheBellInsteadOfShowing) {
  Screen s;
  int bells = 0;
  s.on_bell([&] { ++bells; });
  s.print("A\aB");
  EXPECT_EQ(bells, 1);
  EXPECT_EQ(row_start(s, 1, 3), "AB ");
}

TEST(Screen, LineFeedAndReturnEndTheLineAndCode0IsABlank) {
  Screen s;
  s.locate(3, 5);
  // The length 7 keeps the text after the NUL. Either control starts a new row, and code 0 uses up
  // a cell, so d lands in column 3.
  s.print(std::string("a\nb\rc\0d", 7));
  EXPECT_EQ(row_start(s, 3, 6), "    a ");
  EXPECT_EQ(row_start(s, 4, 2), "b ");
  EXPECT_EQ(row_start(s, 5, 4), "c d ");
  EXPECT_EQ(s.cell(5, 2).ch, ' ');
}

TEST(Screen, NextZoneGoesToTheNext14ColumnZone) {
  struct Case {
    // Zones start at columns 1, 15, 29, 43 and 57. From 57 on there is no further zone in the row,
    // so the cursor goes to column 1 of the next.
    int from, row, column;
  } cases[] = {{1, 5, 15},  {2, 5, 15},  {14, 5, 15}, {15, 5, 29},
               {30, 5, 43}, {56, 5, 57}, {57, 6, 1},  {75, 6, 1}};
  for (const auto& c : cases) {
    Screen s;
    s.locate(5, c.from);
    s.next_zone();
    EXPECT_EQ(s.cursor_row(), c.row) << "from " << c.from;
    EXPECT_EQ(s.cursor_column(), c.column) << "from " << c.from;
  }
}

TEST(Screen, NumberTextLikeThePrintStatement) {
  // A blank or minus sign leads and a blank follows. Seven significant digits are kept: 9999999.4
  // still fits as 9999999, while 1e7 needs an exponent. Values too large, infinity included, stop
  // at 1.701412E+38, and NaN prints as 0.
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0, " 0 "},
      {7, " 7 "},
      {-7, "-7 "},
      {0.5, " .5 "},
      {-0.5, "-.5 "},
      {-1.5, "-1.5 "},
      {10.0 / 3, " 3.333333 "},
      {1.0 / 3, " .3333333 "},
      {123.456, " 123.456 "},
      {1234567, " 1234567 "},
      {9999999.4, " 9999999 "},
      {1e7, " 1E+07 "},
      {12345678, " 1.234568E+07 "},
      {0.001, " .001 "},
      {1.0 / 300, " 3.333333E-03 "},
      {-2.5e-10, "-2.5E-10 "},
      {65535, " 65535 "},
      {1e300, " 1.701412E+38 "},
      {-std::numeric_limits<double>::infinity(), "-1.701412E+38 "},
      {std::numeric_limits<double>::quiet_NaN(), " 0 "},
  };
  for (const auto& c : cases) EXPECT_EQ(number_text(c.value), c.text) << c.value;
}

TEST(Screen, PrintNumberPrintsTheTextAtTheCursor) {
  Screen s;
  s.print("N=");
  s.print_number(-12);
  EXPECT_EQ(row_start(s, 1, 7), "N=-12  ");
  // Two characters of N= and four of the number, its closing blank included, leave the cursor in
  // column 7.
  EXPECT_EQ(s.cursor_column(), 7);
}

TEST(Screen, WriteDirectRunsIntoTheNextRowAndLeavesTheCursor) {
  Screen s;
  s.locate(10, 10);
  s.write_direct(1, 75, "0123456789", 0x70);
  // Columns 75 to 80 take six characters, and the other four open row 2. Cell (2, 5) keeps its
  // attribute.
  EXPECT_EQ(s.row_text(1).substr(74), "012345");
  EXPECT_EQ(row_start(s, 2, 5), "6789 ");
  EXPECT_EQ(s.cell(2, 4).attr, 0x70);
  EXPECT_EQ(s.cell(2, 5).attr, 7);
  EXPECT_EQ(s.cursor_row(), 10);
  EXPECT_EQ(s.cursor_column(), 10);
}

TEST(Screen, WriteDirectStopsAtTheEndOfRow25) {
  Screen s;
  s.write_direct(25, 78, "ABCDEF", 7);
  // Only ABC fits; the rest is dropped rather than scrolled or wrapped to row 1.
  EXPECT_EQ(s.row_text(25).substr(77), "ABC");
  EXPECT_EQ(row_start(s, 1, 3), "   ");
}

TEST(Screen, EmptyWriteDirectChangesNothing) {
  Screen s;
  const auto before = s.version();
  s.write_direct(3, 3, "", 0x70);
  EXPECT_EQ(s.version(), before);
  EXPECT_EQ(s.cell(3, 3), Cell{});
}

TEST(Screen, VersionCountsChangesToCellsAndCursor) {
  Screen s;
  auto last = s.version();
  // Each call compares with the version seen by the call before and then remembers the new one, so
  // it judges only the step in between. A step may raise the version by any amount.
  const auto changed = [&] {
    const bool bumped = s.version() != last;
    last = s.version();
    return bumped;
  };
  s.print("a");
  EXPECT_TRUE(changed());
  s.locate(2, 2);
  EXPECT_TRUE(changed());
  s.set_cursor_visible(false);
  EXPECT_TRUE(changed());
  // A colour affects only what is printed later, so nothing visible has changed yet.
  s.set_color(1, 0);
  EXPECT_FALSE(changed());
}

}  // namespace
}  // namespace kor9
