// The erase menu and the copy menu's questions on the scripted machine.
#include <gtest/gtest.h>

#include <string>

#include "main/copy_menu.h"
#include "main/erase_menu.h"
#include "platform/scripted_machine.h"
#include "tests/scenario/data_file_bytes.h"

namespace kor9::testing {
namespace {

// The machine starts with empty drives, so a test puts its own files there, queues keys and
// callbacks, and then has run play them. Row and column numbers are those of the screen, counted
// from 1.
class FileMenusTest : public ::testing::Test {
 protected:
  // True means the menu was left by its own key. The tests here end their scripts with F1 and
  // assert true, so a script that falls out of step with the questions and runs dry fails at once.
  bool run(void (*menu)(MainProgram&)) {
    try {
      menu(program);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }
  std::string row(int r) { return machine.screen().row_text(r); }
  // Columns count from 1 and string positions from 0, hence the subtraction: column 10 is read
  // from position 9.
  std::string text_at(int r, int column, std::size_t length) {
    return row(r).substr(static_cast<std::size_t>(column - 1), length);
  }

  ScriptedMachine machine;
  MainProgram program{machine};
};

TEST_F(FileMenusTest, ErasingAScreenDisplayFileKeepsTheDriveAsTyped) {
  machine.put_file('B', "FORM.DSP", "screen");
  machine.put_file('B', "OTHER.DSP", "other");
  std::string heading;
  std::string list;
  machine.function(3).type("b").enter();
  // Queued between the drive and the name, so it reads the screen while the program waits for the
  // name and the list is still showing.
  machine.then([&] {
    heading = text_at(2, 10, 32);
    list = row(3);
  });
  machine.type("form").enter().type("y").enter();
  std::string menu_after;
  machine.then([&] { menu_after = text_at(8, 12, 16); }).function(1);
  ASSERT_TRUE(run(erase_files_menu));
  EXPECT_EQ(heading, "Screen Display Files on drive b:");
  EXPECT_EQ(list.substr(0, 25), "FORM    .DSP OTHER   .DSP");
  EXPECT_FALSE(machine.disk().exists('B', "FORM.DSP"));
  EXPECT_TRUE(machine.disk().exists('B', "OTHER.DSP"));
  EXPECT_EQ(menu_after, "Erase Files Menu");  // at once, without a message
  EXPECT_TRUE(machine.tones().empty());
}

TEST_F(FileMenusTest, ErasingADataFileLeavesItsDisplayScreenAndAnswerNKeepsIt) {
  machine.put_file('A', "PEOPLE.ADA", data_file_bytes("PEOPLE", 32, {"x"}));
  machine.put_file('A', "PEOPLE.DSP", "screen");
  // F5 is no key of this menu; "q" is no answer; N is n.
  machine.function(5)
      .function(2)
      .type("a")
      .enter()
      .type("PEOPLE")
      .enter()
      .type("q")
      .enter()
      .type("N")
      .enter();
  // The same file is chosen a second time, now with Y, so one script covers both the refusal and
  // the erasing.
  machine.function(2).type("A").enter().type("PEOPLE").enter().type("Y").enter();
  machine.function(1);
  ASSERT_TRUE(run(erase_files_menu));
  // The tones are compared in the order they sounded: the first belongs to F5, the second to the
  // answer "q".
  EXPECT_EQ(machine.tones(), (std::vector<Tone>{{222, 9}, {222, 8}}));
  EXPECT_FALSE(machine.disk().exists('A', "PEOPLE.ADA"));
  EXPECT_TRUE(machine.disk().exists('A', "PEOPLE.DSP"));
}

TEST_F(FileMenusTest, ErasingANameThatIsNotThereIsReported) {
  machine.put_file('A', "FORM.FRM", "form");
  std::string message;
  // The confirmation is answered even though NONE does not exist; the message comes only after the
  // "y".
  machine.function(4).type("a").enter().type("NONE").enter().type("y").enter();
  machine.then([&] { message = row(25).substr(0, 38); }).press("x").function(1);
  ASSERT_TRUE(run(erase_files_menu));
  EXPECT_EQ(message, "File(s) not found on this diskette -- ");
  EXPECT_TRUE(machine.disk().exists('A', "FORM.FRM"));
}

TEST_F(FileMenusTest, CopyMenuTakesLowerCaseDrivesAndShowsThemInCapitals) {
  const std::string file = data_file_bytes("PEOPLE", 40, {"one", "two", "three"});
  machine.put_file('A', "PEOPLE.ADA", file);
  std::string heading;
  machine.function(2).type("a").enter();
  machine.then([&] { heading = text_at(1, 10, 22); });
  machine.type("people").enter().type("b").enter();
  // These stand for two moments at which the program looks for a key during the copy and finds
  // none.
  machine.no_key().no_key();
  std::string done;
  machine.then([&] { done = text_at(24, 10, 42); }).press("x").function(1);
  ASSERT_TRUE(run(copy_files_menu));
  EXPECT_EQ(heading, "Data Files on drive A:");
  EXPECT_EQ(done, "Copy completed - Press any key to continue");
  EXPECT_EQ(machine.file('B', "PEOPLE.ADA"), file);
}

TEST_F(FileMenusTest, CopyMenuAnEmptyAnswerGoesBackToTheMenu) {
  machine.put_file('A', "FORM.DSP", "screen");
  // Each attempt gets one question further before the empty answer. The F3 that opens the next
  // attempt is understood only if the menu has come back.
  machine.function(3).enter();                                         // no source drive
  machine.function(3).type("a").enter().enter();                       // no name
  machine.function(3).type("a").enter().type("FORM").enter().enter();  // no destination
  machine.function(1);
  ASSERT_TRUE(run(copy_files_menu));
  EXPECT_FALSE(machine.disk().exists('B', "FORM.DSP"));
  EXPECT_TRUE(machine.tones().empty());
}

}  // namespace
}  // namespace kor9::testing
