// The main menu on the scripted machine: its rows, its keys, the switch to
// the other programs with the reinsert prompt, and the closing screen.
#include "main/main_menu.h"

#include <gtest/gtest.h>

#include "common/menu.h"
#include "platform/scripted_machine.h"

namespace kor9 {
namespace {

// The refusal tone is compared as a whole list, so a missing or extra tone fails a test just as a
// wrong pitch would.
const Tone refusal{222, 9};
// This pair sounds once for each failed attempt to start a program, so a test that fails twice
// expects the pair twice.
const std::vector<Tone> error_tones{{555, 3}, {222, 5}};

// A screen row holding text from column on.
std::string at(int column, std::string_view text) {
  // Columns count from 1, so column 20 puts 19 blanks before the text. The column must be at least
  // 1, because 0 would wrap to a huge length in the cast. The resize below pads to the full width
  // and would also cut a text that runs past it.
  std::string row(static_cast<std::size_t>(column - 1), ' ');
  row += text;
  row.resize(Screen::columns, ' ');
  return row;
}

std::vector<std::string> menu_rows() {
  // Index 0 is screen row 1, so rows[24] is row 25. Rows not set below stay blank and are compared
  // too, so stray text anywhere on the screen fails the test.
  std::vector<std::string> rows(Screen::rows, std::string(Screen::columns, ' '));
  rows[1] = at(20, "KOR9 - Korvane  v2.5 ");
  rows[3] = at(20, "Main Menu");
  rows[5] = at(20, "F1:  This Menu");
  rows[7] = at(20, "F2:  Create/Edit/Print a Print Form or Letter");
  rows[9] = at(20, "F3:  Create New Display Screen");
  rows[11] = at(20, "F4:  Data File Maintenance");
  rows[13] = at(20, "F5:  Sort/Select/Print Data");
  rows[15] = at(20, "F6:  Copy Files");
  rows[17] = at(20, "F7:  Erase Files");
  rows[19] = at(20, "F8:  Set Date/Time/Dial Prefix/Color");
  rows[21] = at(20, "F9:  END PROGRAM");
  // The text starts at column 18 of row 24, which leaves column 17 just before it for the waiting
  // cursor.
  rows[23] = at(18, "Press the function key for the desired action");
  rows[24] = at(6, one_line_notice);
  return rows;
}

std::vector<std::string> screen_rows(const Screen& screen) {
  std::vector<std::string> rows;
  // The screen counts its rows from 1 and the vector from 0. Pushing them in order puts row r at
  // index r - 1, as menu_rows() has them.
  for (int row = 1; row <= Screen::rows; ++row) rows.push_back(screen.row_text(row));
  return rows;
}

class MainMenu : public testing::Test {
 protected:
  ScriptedMachine m;
  // Runs the menu until the script ends; the program must not switch or end.
  void run_until_script_ends() {
    // The program is built here and not as a member, so the files and keys a test gives m are in
    // place before its constructor runs. It is gone again when the test makes its checks, which
    // therefore look at m alone.
    MainProgram program(m);
    EXPECT_THROW(main_menu(program), ScriptEnded);
  }
};

TEST_F(MainMenu, DrawsItsRowsAndWaitsAtRow24) {
  run_until_script_ends();
  EXPECT_EQ(screen_rows(m.screen()), menu_rows());
  EXPECT_EQ(m.screen().cursor_row(), 24);
  EXPECT_EQ(m.screen().cursor_column(), 17);
  EXPECT_TRUE(m.screen().cursor_visible());
}

TEST_F(MainMenu, RefusesKeysThatAreNotOn) {
  // Four keys that the menu does not take: F10, Esc, a letter and an arrow. Each must give one
  // refusal tone, hence the four expected below.
  m.function(10).press(Key(1, esc_key)).type("a").press(extended_key(scan::up));
  run_until_script_ends();
  EXPECT_EQ(m.tones(), std::vector<Tone>(4, refusal));
  EXPECT_EQ(screen_rows(m.screen()), menu_rows());
}

TEST_F(MainMenu, F1DrawsTheMenuAgainAndTheCopyEraseAndSettingsScreensComeBackToIt) {
  m.function(1);
  std::vector<std::string> headings;
  for (int key : {6, 7, 8}) {
    // The callback runs later, while the menu is reading the script. It takes key by value because
    // the loop variable no longer exists by then; headings outlives the run and is taken by
    // reference.
    m.function(key).then([&, key] {
      // The headings stand on different rows: row 5 for F6, row 8 for F7 and row 6 for F8.
      headings.push_back(m.screen().row_text(key == 8 ? 6 : key == 6 ? 5 : 8));
    });
    m.function(1);
  }
  run_until_script_ends();
  EXPECT_TRUE(m.tones().empty());
  // Stops the test here if a callback did not run, since the lines below index the vector.
  ASSERT_EQ(headings.size(), 3u);
  // substr counts from 0, so position 21 is column 22, and 15 is the length of the expected text.
  EXPECT_EQ(headings[0].substr(21, 15), "Copy Files Menu");
  EXPECT_EQ(headings[1].substr(11, 16), "Erase Files Menu");
  EXPECT_EQ(headings[2].substr(11, 15), "Present time - ");
  EXPECT_EQ(screen_rows(m.screen()), menu_rows());
}

TEST_F(MainMenu, DrawsInTheColourOfTheSettingsFile) {
  m.put_file('C', "color.dat", " 3 \r\n");
  run_until_script_ends();
  // One cell of the heading and one of the notice on row 25, so both parts must take the colour.
  EXPECT_EQ(m.screen().cell(4, 20).attr, 3);
  EXPECT_EQ(m.screen().cell(25, 6).attr, 3);
}

TEST_F(MainMenu, StartsTheOtherPrograms) {
  const std::pair<int, const char*> cases[] = {{2, "kor9form.exe"}, {3, "kor9form.exe"}, {5, "kor9sort.exe"}};
  for (const auto& [key, program_file] : cases) {
    // Each key gets its own machine, because a switch leaves main_menu by an exception and ends
    // that run.
    ScriptedMachine machine;
    machine.function(key);
    MainProgram program(machine);
    try {
      main_menu(program);
      // Reached only if main_menu returns normally. Running out of keys throws ScriptEnded, which
      // is not caught here and fails the test by itself.
      ADD_FAILURE() << "F" << key << " came back";
    } catch (const ProgramSwitched& switched) {
      EXPECT_EQ(switched.program, program_file) << "F" << key;
    }
  }
}

TEST_F(MainMenu, MissingProgramAsksForTheDisketteWithoutAMessage) {
  // The installed set holds names without the extension, while the menu asks for kor9sort.exe.
  m.installed.erase("kor9sort");
  m.function(5);
  run_until_script_ends();
  EXPECT_EQ(m.tones(), error_tones);
  // Only row 12 may hold text, so the menu must have been cleared before the prompt.
  std::vector<std::string> rows(Screen::rows, std::string(Screen::columns, ' '));
  rows[11] = at(8, "PLEASE REINSERT THE PROGRAM DISKETTE --Press any key to continue");
  EXPECT_EQ(screen_rows(m.screen()), rows);
}

TEST_F(MainMenu, EscAtTheReinsertPromptGoesBackToTheMenu) {
  m.installed.erase("kor9sort");
  m.function(5).press(Key(1, esc_key));
  run_until_script_ends();
  // One pair of tones shows that Esc made no second attempt.
  EXPECT_EQ(m.tones(), error_tones);
  EXPECT_EQ(screen_rows(m.screen()), menu_rows());
}

TEST_F(MainMenu, AnyOtherKeyAtTheReinsertPromptTriesAgain) {
  m.installed.erase("kor9sort");
  // The x answers the first prompt. The second attempt fails as well, and the script ends at the
  // second prompt.
  m.function(5).type("x");
  MainProgram program(m);
  EXPECT_THROW(main_menu(program), ScriptEnded);
  std::vector<Tone> twice = error_tones;
  twice.insert(twice.end(), error_tones.begin(), error_tones.end());
  EXPECT_EQ(m.tones(), twice);
  EXPECT_EQ(m.screen().row_text(12),
            at(8, "PLEASE REINSERT THE PROGRAM DISKETTE --Press any key to continue"));

  // Once the program file is back, the next attempt starts it.
  m.installed.insert("kor9sort");
  EXPECT_THROW(run_another_program(program, "kor9sort.exe"), ProgramSwitched);
}

// The drive of the program files is not ready at the first attempt: the
// door is closed while the handler's message waits for its key.
class DoorOpenOnce : public ScriptedMachine {
 public:
  int attempts = 0;
  DosStatus run_program(std::string_view file_name) override {
    // The first call fails before it reaches the base class; later calls take the ordinary path,
    // which ends in ProgramSwitched.
    if (++attempts == 1) return fail(dos::disk_not_ready);
    return ScriptedMachine::run_program(file_name);
  }
};

TEST(MainMenuDriveNotReady, ShowsTheMessageThenTriesAgainWithoutTheReinsertPrompt) {
  {
    // Without a key the run stops while the message shows.
    DoorOpenOnce waiting;
    waiting.function(5);
    MainProgram program(waiting);
    EXPECT_THROW(main_menu(program), ScriptEnded);
    EXPECT_EQ(waiting.screen().row_text(25),
              at(1, "Disk door is open or diskette is not in drive -- Press any key to continue"));
  }
  DoorOpenOnce m;
  // The single key answers the handler's message. A reinsert prompt after it would find no key and
  // end in ScriptEnded instead of the switch.
  m.function(5).type("k");
  MainProgram program(m);
  try {
    main_menu(program);
    ADD_FAILURE() << "F5 came back";
  } catch (const ProgramSwitched& switched) {
    EXPECT_EQ(switched.program, "kor9sort.exe");
  }
  EXPECT_EQ(m.attempts, 2);
  // Two attempts but one pair of tones, as only the first attempt failed.
  EXPECT_EQ(m.tones(), error_tones);
  EXPECT_EQ(program.console.last_key, "k");
  // The menu's notice is back on row 25 after the message.
  EXPECT_EQ(m.screen().row_text(25), at(6, one_line_notice));
}

TEST_F(MainMenu, F9ShowsTheClosingScreenAndEndsAfterAKey) {
  m.function(9);
  {
    MainProgram program(m);
    // With no key after F9 the run stops while the closing screen is still up, so its rows can be
    // checked.
    EXPECT_THROW(main_menu(program), ScriptEnded);
  }
  EXPECT_EQ(m.tones(), (std::vector<Tone>{{130, 8}, {196, 8}, {261, 8}}));
  EXPECT_EQ(m.screen().row_text(1), at(1, "Thank you for using KOR9 - Korvane  v2.5 "));
  EXPECT_EQ(m.screen().cell(1, 1).attr, 0x70);
  // The title is 41 characters long with its trailing blank, so columns 1 and 41 are its two ends
  // and both must be inverse.
  EXPECT_EQ(m.screen().cell(1, 41).attr, 0x70);
  EXPECT_EQ(m.screen().row_text(25), at(1, one_line_notice));
  // The notice paragraphs alternate: normal, inverse, normal.
  EXPECT_NE(m.screen().row_text(3), std::string(80, ' '));
  EXPECT_EQ(m.screen().cell(3, 1).attr, 7);
  EXPECT_EQ(m.screen().cell(7, 1).attr, 0x70);
  EXPECT_EQ(m.screen().cell(11, 1).attr, 7);

  ScriptedMachine ending;
  ending.function(9).type("k");
  MainProgram program(ending);
  EXPECT_THROW(main_menu(program), ProgramEnded);
  // The closing screen must have taken the k before the program ended.
  EXPECT_EQ(ending.keys_left(), 0u);
  EXPECT_EQ(ending.screen().cursor_row(), 23);
  EXPECT_EQ(ending.screen().cursor_column(), 1);
}

}  // namespace
}  // namespace kor9
