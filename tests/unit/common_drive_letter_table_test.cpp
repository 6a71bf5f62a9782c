// The drive letter table from the drive counts, and the start-up that
// builds it from the machine's drives.
#include <gtest/gtest.h>

#include "common/drive_letter_table.h"
#include "main/main_program.h"
#include "platform/scripted_machine.h"

namespace kor9 {
namespace {

TEST(DriveLetterTable, FromTheDriveCounts) {
  struct Case {
    // The logical count includes B even when a single diskette drive leaves that letter out of the
    // table: 1 and 3 give A and C, and 1 and 2 give only A. The table ends at J, so a count of 12
    // gives no more letters than 10.
    int diskettes, logical;
    const char* table;
  } cases[] = {
      {2, 3, "aAbBcC"},
      {1, 3, "aAcC"},
      {1, 2, "aA"},
      {2, 5, "aAbBcCdDeE"},
      {2, 2, "aAbB"},
      {1, 1, "aA"},
      {2, 12, "aAbBcCdDeEfFgGhHiIjJ"},
      {1, 10, "aAcCdDeEfFgGhHiIjJ"},
      {3, 5, "aAbBcCdDeE"},  // fixed drives follow the third diskette drive
      {0, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(drive_letter_table(c.diskettes, c.logical), c.table) << c.diskettes << " " << c.logical;
  }
}

TEST(StartUp, OneDisketteDriveLeavesOutThePhantomB) {
  Config config;
  config.diskettes = 1;
  ScriptedMachine m(config);
  // The b is refused with the one tone checked below, and c is the answer.
  m.type("b").enter().type("c").enter();
  MainProgram program(m);
  EXPECT_EQ(program.console.drive_letters, "aAcC");
  EXPECT_EQ(program.console.drive_prompt(16, 42), 'c');
  EXPECT_EQ(m.tones(), (std::vector<Tone>{{222, 8}}));
}

class MonochromeMachine : public ScriptedMachine {
 public:
  bool monochrome() const override { return true; }
};

TEST(StartUp, AdapterGivesTheCursorBottomLine) {
  ScriptedMachine colour;
  // Lines count from 0: a character is 8 lines high on the colour adapter and 14 on the monochrome
  // one.
  EXPECT_EQ(MainProgram(colour).console.cursor_bottom_line, 7);
  MonochromeMachine mono;
  EXPECT_EQ(MainProgram(mono).console.cursor_bottom_line, 13);
}

TEST(StartUp, ScreenInTheColourOnBlackAndHandlerInstalled) {
  ScriptedMachine m;
  // Has to be on the disk before the program starts. The blanks around the number must not matter.
  m.put_file('C', "color.dat", " 2 \r\n");
  m.screen().print("left over");
  MainProgram program(m);
  EXPECT_EQ(m.screen().row_text(1), std::string(80, ' '));
  EXPECT_EQ(m.screen().cell(1, 1).attr, 2);
  EXPECT_EQ(m.error_sink(), &program.errors);
}

}  // namespace
}  // namespace kor9
