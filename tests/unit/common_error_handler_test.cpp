// The error handler with the main program's messages: what row 25 shows,
// the tones, and the row put back after the key.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/error_handler.h"
#include "main/main_program.h"
#include "platform/scripted_machine.h"

namespace kor9 {
namespace {

// Sounded for an error with a message and for one without; only a silenced error makes no sound.
const std::vector<Tone> two_tones{{555, 3}, {222, 5}};
// Column 80 is not the handler's: it neither blanks nor restores it.
const std::string status_row = "F1: Return to Main Menu    the row before the error";
constexpr char column_80 = '#';

// A row 25 holding text, blanks after it and the mark in column 80.
std::string padded(std::string text) {
  // Fills or cuts the text to 79 columns, so that with the mark the result has the 80 characters
  // of a whole row.
  text.resize(Screen::columns - 1, ' ');
  return text + column_80;
}

void show_status_row(Screen& screen) {
  screen.locate(25, 1);
  screen.print(status_row);
  screen.write_direct(25, Screen::columns, std::string(1, column_80), 7);
}

struct MessageCase {
  int error;
  const char* message;  // nullptr: none
};

const MessageCase message_cases[] = {
    {5, nullptr},
    {6, "Maximum records -- "},
    {7, nullptr},
    {24, "Com: device not present or invalid setup -- "},
    {25, nullptr},
    {27, "Printer is off or out of paper. Please correct and "},
    {53, "File(s) not found on this diskette -- "},
    {57, "Com: device not present or invalid setup -- "},
    {61, "The diskette is full. "},
    {62, nullptr},
    {64, nullptr},
    {67, "The diskette is full. "},
    {68, "Com: device not present or invalid setup -- "},
    {70, "Check disk for write protect tab -- "},
    {71, "Disk door is open or diskette is not in drive -- "},
    {72, "Diskette is probably bad -- "},
};

// GoogleTest finds this function by its name and uses it to print a parameter; otherwise a failure
// would show the bytes of the struct.
void PrintTo(const MessageCase& c, std::ostream* out) { *out << "error " << c.error; }

class MainErrorMessages : public testing::TestWithParam<MessageCase> {
 protected:
  // The main program's handler on a screen whose row 25 holds a status text.
  struct Run {
    ScriptedMachine m;
    // Must stay behind m: members are built in the order they are declared and destroyed in
    // reverse, so the machine is there for as long as the program uses it.
    MainProgram program{m};
    Run() {
      // Written after the program has started, because its start clears the screen.
      show_status_row(m.screen());
      m.screen().locate(3, 3);
    }
  };
};

TEST_P(MainErrorMessages, ShowsWaitsAndPutsTheRowBack) {
  const MessageCase& c = GetParam();
  {
    // Without a key the handler is caught waiting, with its message showing.
    Run run;
    if (c.message != nullptr) {
      // The script holds no key, so the wait throws and the screen stays as it was at that moment.
      EXPECT_THROW(run.m.report_failure(DosStatus::from_number(c.error)), ScriptEnded);
      EXPECT_EQ(run.m.screen().row_text(25), padded(std::string(c.message) + "Press any key to continue"));
    } else {
      // An error without a message does not wait, so the call returns although there is no key.
      EXPECT_EQ(run.m.fail(DosStatus::from_number(c.error)).number(), c.error);
    }
    EXPECT_EQ(run.m.tones(), two_tones);
  }
  // Starts afresh, since the first run may have broken off in the middle of the handler, before
  // the row was put back.
  Run run;
  run.m.type("x");
  EXPECT_EQ(run.m.fail(DosStatus::from_number(c.error)).number(), c.error);
  EXPECT_EQ(run.m.screen().row_text(25), padded(status_row));
  // A handler that shows nothing must leave the key for whoever reads next: the x is still in the
  // queue and last_key is empty.
  EXPECT_EQ(run.m.keys_left(), c.message != nullptr ? 0u : 1u);
  EXPECT_EQ(run.program.console.last_key, c.message != nullptr ? "x" : "");
}

INSTANTIATE_TEST_SUITE_P(EveryError, MainErrorMessages, testing::ValuesIn(message_cases),
                         [](const testing::TestParamInfo<MessageCase>& info) {
                           // Only letters, digits and underscores are allowed in a test name, so
                           // the number gets a word in front.
                           return "Error" + std::to_string(info.param.error);
                         });

TEST(MainErrorMessage, OpeningTheSerialPortMakesAnyErrorTheComMessage) {
  ScriptedMachine m;
  MainProgram program(m);
  {
    // With the flag off this error has a message of its own, the one about files not found, so the
    // text checked below can only come from the flag.
    const ScopedValue opening(program.opening_serial_port, true);
    EXPECT_THROW(m.report_failure(dos::file_not_found), ScriptEnded);
    // The message is 44 characters long; the request to press a key follows it.
    EXPECT_EQ(m.screen().row_text(25).substr(0, 44), "Com: device not present or invalid setup -- ");
  }
  // The last test that matches decides: a disk error keeps its own message.
  EXPECT_EQ(main_error_message(dos::disk_not_ready, true),
            "Disk door is open or diskette is not in drive -- ");
  EXPECT_EQ(main_error_message(dos::file_not_found, true), "Com: device not present or invalid setup -- ");
  EXPECT_EQ(main_error_message(dos::too_many_files, true), "The diskette is full. ");
  // The flag goes back to its old value at the end of the guard's scope.
  EXPECT_FALSE(program.opening_serial_port);
}

TEST(ErrorHandlerSilence, PassesTheErrorOnWithoutAWord) {
  ScriptedMachine m;
  MainProgram program(m);
  show_status_row(m.screen());
  {
    // Silences just the one error it is given, and only while it lives.
    const ErrorHandler::Silence lookup(program.errors, dos::file_not_found);
    EXPECT_EQ(m.fail(dos::file_not_found), dos::file_not_found);
    EXPECT_TRUE(m.tones().empty());
    // Another error is not silenced.
    m.report_failure(dos::bad_file_name);
    // The script has no key and the call still came back, so this error sounds its tones without a
    // message to wait on.
    EXPECT_EQ(m.tones(), two_tones);
  }
  EXPECT_EQ(m.screen().row_text(25), padded(status_row));
  // The guard is gone with its scope.
  EXPECT_THROW(m.report_failure(dos::file_not_found), ScriptEnded);
}

TEST(ErrorHandlerToneOnly, LeavesRow25Blank) {
  ScriptedMachine m;
  MainProgram program(m);
  show_status_row(m.screen());
  {
    const ErrorHandler::ToneOnly starting(program.errors, dos::file_not_found);
    // Returns without a key in the script: the tones sound, but nothing is shown and nothing is
    // waited for.
    EXPECT_EQ(m.fail(dos::file_not_found), dos::file_not_found);
  }
  EXPECT_EQ(m.tones(), two_tones);
  // The row was blanked up to column 79 and, unlike after a message, the status text does not come
  // back. The mark in column 80 stays.
  EXPECT_EQ(m.screen().row_text(25), padded(""));
}

TEST(ErrorHandler, RowComesBackInItsOwnColours) {
  ScriptedMachine m;
  m.type("k");
  Console console(m);
  ErrorHandler errors(console, [](DosStatus) { return std::optional<std::string>("Oops -- "); });
  // Black on white differs from the normal colour, so a row put back as text alone would fail the
  // check of the attribute.
  m.screen().write_direct(25, 10, "INVERSE", 0x70);
  m.report_failure(dos::disk_media_error);
  EXPECT_EQ(m.screen().cell(25, 10).attr, 0x70);
  EXPECT_EQ(m.screen().row_text(25).substr(9, 7), "INVERSE");
}

TEST(ErrorHandler, UninstallsItselfWhenItGoes) {
  ScriptedMachine m;
  Console console(m);
  {
    // No message function is needed, because no error is reported while this handler is installed.
    ErrorHandler errors(console, nullptr);
    EXPECT_EQ(m.error_sink(), &errors);
  }
  EXPECT_EQ(m.error_sink(), nullptr);
  // Without a handler the caller still gets the status, but there is no tone and no wait.
  EXPECT_EQ(m.fail(dos::disk_not_ready), dos::disk_not_ready);
  EXPECT_TRUE(m.tones().empty());
}

}  // namespace
}  // namespace kor9
