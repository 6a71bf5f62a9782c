// Dialling from the review screen and the record form, with a
// pseudo-terminal standing in for the modem on COM1.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/formats/display_screen_file.h"
#include "main/add_records.h"
#include "main/review_records.h"
#include "platform/scripted_machine.h"
#include "tests/scenario/data_file_bytes.h"

namespace kor9::testing {
namespace {

// Two telephone fields of 12 bytes after a name of 10.
const std::vector<ScreenField> phone_form = {
    {"NAME:", 2, 1, 10}, {"Phone #*", 3, 1, 12}, {"Fax #*", 4, 1, 12}};
const std::vector<ScreenField> plain_form = {{"NAME:", 2, 1, 10}, {"CITY:", 3, 1, 12}};

// COM1 is given the pseudo-terminal's device, so what the program sends to the port arrives in
// modem and can be read back with received().
Config modem_on_com1(const PseudoModem& modem) {
  Config config;
  config.com1 = modem.device();
  return config;
}

// A test queues its key presses on the machine first and then calls run, which plays them. Nothing
// happens in the program while the script is being built, so files and settings only have to be in
// place before run.
class DiallingTest : public ::testing::Test {
 protected:
  void put_clients(const std::vector<ScreenField>& form) {
    machine.put_file('A', "CLIENTS.DSP", write_display_screen(form));
    // The record is as long as its fields together but at least 32 bytes: phone_form gives 10 + 12
    // + 12 = 34, while plain_form gives 22 and is raised to 32.
    const int record_length = std::max(sum_of_widths(std::vector<ScreenField>(form.begin(), form.end())), 32);
    machine.put_file('A', "CLIENTS.ADA",
                     data_file_bytes("CLIENTS", record_length, {"Ann       555-1234    555-9876"}));
  }
  // Chooses CLIENTS for review and shows its first record.
  void first_record() {
    machine.type("A").enter().type("CLIENTS").enter();
    machine.function(10).enter();
  }
  // True when the screen returned by itself, false when it asked for another key after the script
  // had run out. A test whose script stops inside the review therefore expects false.
  bool run(void (*screen)(MainProgram&)) {
    try {
      screen(program);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }
  static void review(MainProgram& p) { review_records(p, false); }
  std::string row(int r) { return machine.screen().row_text(r); }
  // Where the cursor stands when the program next asks for a key.
  void note_cursor(std::vector<std::pair<int, int>>& at) {
    // The callback holds a reference to at and runs later, inside run, so the vector must outlive
    // that call.
    machine.then(
        [this, &at] { at.emplace_back(machine.screen().cursor_row(), machine.screen().cursor_column()); });
  }

  // The order of these members matters: the machine is built from the modem's device and the
  // program from the machine.
  PseudoModem modem;
  ScriptedMachine machine{modem_on_com1(modem)};
  MainProgram program{machine};
};

TEST_F(DiallingTest, ReviewDialsTheNumberWithItsBlanksAndF1HangsUpAndActs) {
  put_clients(phone_form);
  first_record();
  machine.function(6).function(6).function(1);
  std::string asked;
  machine.then([&] { asked = row(25).substr(0, 27); });
  EXPECT_FALSE(run(review));
  EXPECT_EQ(modem.received(), "ATDT 555-1234    ;\rATH  \r");
  EXPECT_EQ(machine.serial_bytes(), "ATDT 555-1234    ;\rATH  \r");
  EXPECT_EQ(asked, "  ARE YOU REALLY DONE?  y/n");  // F1 as if pressed on the record
  EXPECT_FALSE(program.console.key_on(7) || program.console.key_on(8) || program.console.key_on(10));
}

TEST_F(DiallingTest, F7AndF8SendThePrenumberAndTheDialCodeAndLfAddsLineFeeds) {
  put_clients(phone_form);
  program.settings.dial_prenumber = "9,";
  program.settings.dial_code = "*70";
  program.settings.modem_setup = "com1:1200,n,8,1,lf";
  first_record();
  machine.function(6).function(7).function(8).function(3);
  EXPECT_FALSE(run(review));
  EXPECT_EQ(modem.received(), "ATDT 9,;\r\nATDT *70;\r\nATH  \r\n");
}

TEST_F(DiallingTest, F10MovesToTheNextTelephoneFieldAndBackToTheFirst) {
  put_clients(phone_form);
  first_record();
  std::vector<std::pair<int, int>> at;
  machine.function(6);
  note_cursor(at);
  machine.function(10);
  note_cursor(at);
  machine.function(10);
  note_cursor(at);
  machine.function(6).function(2);
  EXPECT_FALSE(run(review));
  // The cursor stands just behind the label: "Phone #*" has 8 characters from column 1, giving
  // column 9, and "Fax #*" has 6, giving column 7. The third position shows the second F10
  // wrapping round.
  EXPECT_EQ(at, (std::vector<std::pair<int, int>>{{3, 9}, {4, 7}, {3, 9}}));
  // Nothing goes out for a move; the port is opened again each time.
  EXPECT_EQ(modem.received(), "ATDT 555-1234    ;\rATH  \r");
}

TEST_F(DiallingTest, AFormWithoutATelephoneFieldAnswersWithOneTone) {
  put_clients(plain_form);
  first_record();
  machine.function(6);
  EXPECT_FALSE(run(review));
  EXPECT_EQ(machine.tones(), (std::vector<Tone>{{222, 9}}));
  EXPECT_EQ(machine.serial_bytes(), "");
}

TEST_F(DiallingTest, ASetupTextThatDoesNotFollowTheFormIsTheSerialPortsMessage) {
  put_clients(phone_form);
  program.settings.modem_setup = "com3:300,n,8,1";
  first_record();
  std::string message;
  machine.function(6).then([&] { message = row(25).substr(0, 69); }).press("x");
  // Back at the record: F6 tries again.
  machine.function(6).press("x");
  EXPECT_FALSE(run(review));
  EXPECT_EQ(message, "Com: device not present or invalid setup -- Press any key to continue");
  EXPECT_EQ(machine.serial_bytes(), "");
}

TEST_F(DiallingTest, OnTheRecordFormF9HangsUpAndTheSameFieldGoesOn) {
  put_clients(phone_form);
  // Replaces the file from put_clients with one that holds no client, so the added record comes
  // straight after the 34-byte header.
  machine.put_file('A', "CLIENTS.ADA", data_file_bytes("CLIENTS", 34, {}));
  machine.type("a").enter().type("CLIENTS").enter();
  machine.type("Bo").enter().type("555-77");
  machine.function(6).function(6).function(9);
  // Still the telephone field: the typing goes on there.
  machine.type("88").enter().enter();
  machine.type("n").enter();
  machine.function(1).type("y").enter();
  EXPECT_TRUE(run(add_records));
  EXPECT_EQ(modem.received(), "ATDT 555-77;\rATH  \r");
  const std::string bytes = machine.file('A', "CLIENTS.ADA");
  // Record 1 is the header, so Bo's record starts at offset 34: ten bytes of name, then the first
  // ten of the telephone field, where 555-77 and the later 88 have joined.
  EXPECT_EQ(bytes.substr(34, 20), "Bo        555-7788  ");
}

}  // namespace
}  // namespace kor9::testing
