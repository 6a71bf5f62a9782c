// The sort program's screens up to the criteria: the data file screen and the
// hand-over to the main program, the action menu, the print form question with
// its checks, the display screen step, and the program's error handler.
#include <algorithm>
#include <string>
#include <vector>

#include "common/formats/print_form_file.h"
#include "sort/print_form_question.h"
#include "tests/scenario/sort_fixture.h"

namespace kor9::testing {
namespace {

// Drives the sort program with a keyboard script and judges it by what is left on the screen, in
// the tones and on the disk. A scenario puts its files and queues its keys first, then calls
// run(), since the program can only take keys already waiting. The result of run() is the name of
// the program started next, or nullopt when the keys run out while the sort program still waits
// for an answer. The last checks leave the screens aside and call the message and set-up text
// functions directly.
const std::vector<std::string> two_people = {person("SMITH", "Boston", "250"),
                                             person("JONES", "Austin", "90")};

using SortScreensTest = SortTest;

TEST_F(SortScreensTest, StartsAtTheDataFileScreen) {
  // With no key queued the program gets no further than its first question, so the screen still
  // shows the start.
  run();
  EXPECT_EQ(text_at(1, 10), "KOR9 - Korvane v2.5");
  EXPECT_EQ(text_at(14, 10), "SORTING/SELECTING MENU");
  EXPECT_EQ(text_at(16, 10), "What drive is the Data file Stored?  .:");
  EXPECT_EQ(row(25).substr(0, 13), "F1:Main Menu ");
}

TEST_F(SortScreensTest, EmptyDriveAnswerOrF1StartsTheMainProgram) {
  machine.enter();
  EXPECT_EQ(run(), "KOR9DATA.exe");
  machine.function(1);
  EXPECT_EQ(run(), "KOR9DATA.exe");
}

TEST_F(SortScreensTest, ALetterNotADriveIsRefused) {
  machine.type("Q").enter();
  run();
  EXPECT_TRUE(heard(222, 8));
}

TEST_F(SortScreensTest, AMissingNameIsReportedAndNoFileIsLeft) {
  put_people(two_people);
  machine.type("A").enter().type("NOPE").enter();
  run();
  EXPECT_EQ(text_at(23, 1), "NOPE IS NOT A PRESENT DATA FILE Press any key to continue");
  // Looking for a data file must not create one, so a mistyped name leaves nothing behind on the
  // disk.
  EXPECT_FALSE(machine.disk().exists('A', "NOPE.ADA"));
}

TEST_F(SortScreensTest, AFileThatIsNoDataFileIsReportedAndLeftAlone) {
  put_people(two_people);
  machine.put_file('A', "JUNK.ADA", "not a data file at all, just some bytes");
  machine.type("A").enter().type("JUNK").enter();
  run();
  EXPECT_EQ(text_at(23, 10), "JUNK is not a valid data file - Press any key to continue");
  // The bytes are compared whole: a file refused for its contents must not have been written to
  // while it was examined.
  EXPECT_EQ(machine.file('A', "JUNK.ADA"), "not a data file at all, just some bytes");
}

TEST_F(SortScreensTest, F1WithTheNameEmptiedShowsTheDataFileScreenAgain) {
  // Both runs press F1 at the same prompt and differ only in Ctrl-End, which clears the offered
  // name. Emptied, the program stays in its own screens until the keys run out, hence nullopt;
  // with PEOPLE still there, it hands over.
  put_people(two_people);
  // The name prompt starts from the name typed last: emptied, F1 goes back.
  choose_people(1).type("A").enter().press(extended_key(scan::ctrl_end)).function(1);
  EXPECT_EQ(run(), std::nullopt);
  EXPECT_EQ(text_at(14, 10), "SORTING/SELECTING MENU");
  // With a name, F1 leaves for the main program.
  choose_people(1).type("A").enter().function(1);
  EXPECT_EQ(run(), "KOR9DATA.exe");
}

TEST_F(SortScreensTest, ActionMenuNamesTheFileAndTheFourActions) {
  put_people(two_people);
  machine.type("A").enter().type("PEOPLE").enter();
  run();
  EXPECT_EQ(text_at(4, 10), "Sorting/Selecting on Data File  A:PEOPLE.ada");
  EXPECT_EQ(text_at(10, 10), "F2: Print All the Data using a Print Form to the Printer");
  EXPECT_EQ(text_at(19, 10), "F5: Print Selected/Sorted Data Records to a Data File");
  EXPECT_EQ(text_at(23, 10), "Press the function key for the desired action");
  // The cursor waits on the row of the prompt, two columns to the left of its text.
  EXPECT_EQ(machine.screen().cursor_row(), 23);
  EXPECT_EQ(machine.screen().cursor_column(), 8);
}

// Builds the smallest useful form: the header line made from the settings, one line of text with a
// field between @ signs, and the DOS end-of-text mark 1A. Settings not passed in keep their
// defaults.
std::string form_with(int width, int length, int lines_per_inch) {
  PrintFormSettings settings;
  settings.page_width = width;
  settings.page_length = length;
  settings.lines_per_inch = lines_per_inch;
  return print_form_header_line(settings) + "Dear @NAME@,\r\n\x1a";
}

TEST_F(SortScreensTest, PrintFormsOutsideTheirPageLimitsAreRefused) {
  // Each refused case breaks one limit: 79 x 0 fails by its length, 3 x 66 and 300 x 66 by their
  // width. The accepted cases 4 x 1 and 255 x 99 hold the smallest and largest values tried.
  struct Case {
    int width, length;
    bool accepted;
  } cases[] = {{79, 0, false},  {3, 66, false}, {300, 66, false},
               {200, 66, true}, {4, 1, true},   {255, 99, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.length));
    put_people(two_people);
    machine.put_file('A', "LETTER.FRM", form_with(c.width, c.length, 6));
    // The machine is kept from case to case, so without this the tone of an earlier refusal would
    // satisfy heard() for a later one.
    machine.clear_tones();
    // The form's name prompt already holds the data file's name; Ctrl-End clears it so that LETTER
    // is the whole answer.
    choose_people(3).type("A").enter().press(extended_key(scan::ctrl_end)).type("LETTER").enter();
    run();
    if (c.accepted) {
      // The criteria entry of the print run follows.
      EXPECT_EQ(row(25).substr(1, 38), "F1:menu   WHICH DATA FIELD TO SORT ON?");
    } else {
      EXPECT_EQ(text_at(20, 10), "LETTER.FRM is an invalid print form!");
      EXPECT_TRUE(heard(222, 8));
    }
  }
}

TEST(PrintFormHeaderCheck, EightLinesPerInchMakeThePrinterSetUpText) {
  PrintFormHeader header{"@", 79, 66, 8};
  // The literal is in two pieces because a hex escape takes every hex digit that follows: written
  // together, the 0 would become part of the escape instead of a character of its own.
  EXPECT_EQ(printer_setup_text(header),
            "\x1b"
            "0");
  for (const int lpi : {6, 0, 10}) {
    header.lines_per_inch = lpi;
    EXPECT_EQ(printer_setup_text(header), "");
  }
}

TEST_F(SortScreensTest, PrintFormNamePromptStartsFromTheDataFileName) {
  put_people(two_people);
  machine.put_file('A', "LETTER.FRM", form_with(79, 66, 6));
  choose_people(2).type("A").enter();
  run();
  // The answer field is eight characters wide, so the six letters of PEOPLE are followed by two
  // dots. LETTER.FRM being on the disk does not change the name offered.
  EXPECT_EQ(text_at(18, 10), "Name of Print Form File   PEOPLE..  .FRM");
}

TEST_F(SortScreensTest, DisplayScreenOnlyOnTheCurrentDriveIsUsedWithoutAMessage) {
  put_people(two_people);
  machine.put_file('C', "PEOPLE.DSP", machine.file('A', "PEOPLE.dsp"));
  // The removal comes after the copy, which reads this file. From here the data file's own drive
  // has no display screen and only drive C can supply it.
  std::filesystem::remove(machine.path('A', "PEOPLE.dsp"));
  // F5 to a new file, then the criteria entry shows the display screen.
  choose_people(5).type("A").enter().type("NEW").enter();
  run();
  EXPECT_EQ(text_at(3, 5), "NAME....................");
  EXPECT_EQ(text_at(25, 2), "F1:menu   WHICH DATA FIELD TO SORT ON?....................");
}

TEST_F(SortScreensTest, DisplayScreenOnNeitherDriveIsReportedOnRow25) {
  put_people(two_people);
  std::filesystem::remove(machine.path('A', "PEOPLE.dsp"));
  choose_people(5).type("A").enter().type("NEW").enter();
  run();
  EXPECT_EQ(text_at(25, 1), "Display Screen File not found - Press any key to continue");
}

TEST_F(SortScreensTest, TheMainProgramMissingAsksForTheDisketteWithoutAMessage) {
  machine.installed.erase("kor9data");
  // An empty drive answer asks for the main program, which can no longer be started.
  machine.enter();
  run();
  EXPECT_EQ(text_at(12, 8), "PLEASE REINSERT PROGRAM DISKETTE -- Press any key to continue");
  EXPECT_TRUE(heard(555, 3));
  // Every key, Esc too, tries again; there is no way back into the program.
  machine.clear_tones();
  machine.enter().type("\x1b");
  run();
  EXPECT_EQ(text_at(12, 8), "PLEASE REINSERT PROGRAM DISKETTE -- Press any key to continue");
  // The tones of the first run were cleared, so the count belongs to the two keys: Enter and Esc
  // each lead to one failed start, and each failure sounds 555 once.
  EXPECT_EQ(std::count(machine.tones().begin(), machine.tones().end(), Tone{555, 3}), 2);
}

TEST(SortErrorMessages, EachErrorHasItsMessageAndSixIsSilent) {
  struct Case {
    int error;
    const char* message;
  } cases[] = {{53, "File(s) not found on this diskette - "},
               {70, "Check disk for write protect tab -- "},
               {71, "Disk door is open or diskette is not in drive - "},
               {72, "Diskette is probably bad - "},
               {27, "Printer is off or out of paper. Please correct and "},
               {61, "The diskette is full. "},
               {67, "The diskette is full. "},
               {68, "Printer Port LPT1 not installed - "},
               {24, "Printer Timeout - "},
               {25, "Printer is not on line. Please correct and "}};
  for (const Case& c : cases) {
    EXPECT_EQ(sort_error_message(DosStatus::from_number(c.error)), c.message) << c.error;
  }
  // A status with no message gives nullopt rather than an empty text.
  EXPECT_EQ(sort_error_message(dos::bad_file_name), std::nullopt);

  ScriptedMachine machine;
  // The program is never run: constructing it is enough to put its error handler on the machine,
  // where report_failure reaches it.
  SortProgram program(machine);
  machine.report_failure(dos::overflow);
  EXPECT_TRUE(machine.tones().empty());
  // The handler is there: an error without a message only sounds its tones.
  machine.report_failure(dos::bad_file_name);
  // The whole list is compared, so it also shows that overflow added no tone before these two and
  // that they sound in this order.
  EXPECT_EQ(machine.tones(), (std::vector<Tone>{{555, 3}, {222, 5}}));
}

}  // namespace
}  // namespace kor9::testing
