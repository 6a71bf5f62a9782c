// A new user's first data file on the real program: from the sample display
// screen a new data file is created, two records are keyed in on the record
// form, and they are on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"

namespace kor9::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int record_length = 186;
// A line of the Data File Maintenance Menu that no other screen shows.
constexpr const char* menu_line = "F5: Create a New Data File";  // the widths of the sample CONTACTS screen

class MaintenanceJourney : public ::testing::Test {
 protected:
  MaintenanceJourney() {
    const fs::path samples = KOR9_SAMPLES_DIR;
    fs::create_directories(folder_.path() / "A");
    fs::create_directories(folder_.path() / "B");
    fs::copy_file(samples / "kor9.conf", folder_.path() / "kor9.conf");
    fs::copy_file(samples / "A" / "CONTACTS.dsp", folder_.path() / "A" / "CONTACTS.dsp");
  }

  // Types text and waits until the screen shows expected.
  void step(const std::string& keys, const std::string& expected) {
    terminal_->send(keys);
    ASSERT_TRUE(terminal_->wait_for_text(expected)) << expected << "\n" << terminal_->screen_text();
  }

  // One record: a value per field (the heading label is skipped), then no
  // changes.
  void key_in(const std::vector<std::string>& values, int record_number) {
    ASSERT_TRUE(terminal_->wait_for_text("RECORD NUMBER: " + std::to_string(record_number)))
        << terminal_->screen_text();
    for (const std::string& value : values) terminal_->send(value + "\r");
    ASSERT_TRUE(terminal_->wait_for_text(" ANY CHANGES? y/n")) << terminal_->screen_text();
    terminal_->send("n\r");
  }

  TempFolder folder_;
  std::unique_ptr<PtyTerminal> terminal_;
};

TEST_F(MaintenanceJourney, CreateADataFileAndAddTwoRecords) {
  terminal_ = std::make_unique<PtyTerminal>(PtyOptions{program_path("kor9data"), folder_.path(), {}});
  ASSERT_TRUE(terminal_->wait_for_text("Press the function key for the desired action"));
  terminal_->wait_quiet();

  step(function_key_bytes(4), menu_line);
  step(function_key_bytes(5), "On what drive is the Screen Display File?");
  step("a\r", "Screen Display Files on drive a:");
  EXPECT_NE(terminal_->row_text(3).find("CONTACTS.DSP"), std::string::npos) << terminal_->row_text(3);
  step("CONTACTS\r", "On what drive is the New Data File to go?");
  step("a\r", "What is the name of the New Data File?");
  step("PEOPLE\r", menu_line);

  const std::string created = read_file(folder_.path() / "A" / "PEOPLE.ADA");
  ASSERT_EQ(created.size(), 32u);
  EXPECT_EQ(created.substr(0, 8), "CONTACTS");

  step(function_key_bytes(4), "ADD TO A DATA FILE");
  step("a\r", "Data Files on drive a:");
  step("PEOPLE\r", "SAMPLE CONTACTS");
  key_in({"Mira Stonecrop", "Stonecrop Pottery", "4 Kiln Lane", "Fernhollow", "40116", "555-0177",
          "Glazes on Thursdays"},
         1);
  key_in({"Nils Fairweather", "", "", "Saltmere", "", "", ""}, 2);
  ASSERT_TRUE(terminal_->wait_for_text("RECORD NUMBER: 3")) << terminal_->screen_text();
  step(function_key_bytes(1), "ARE YOU REALLY DONE? y/n");
  step("y\r", menu_line);

  const std::string bytes = read_file(folder_.path() / "A" / "PEOPLE.ADA");
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(3 * record_length));
  EXPECT_EQ(bytes.substr(11, 4), std::string("\x00\x00\x40\x82", 4));  // last record number 3
  EXPECT_EQ(bytes.substr(record_length, 14), "Mira Stonecrop");
  EXPECT_EQ(bytes.substr(2 * record_length, 16), "Nils Fairweather");
  EXPECT_EQ(bytes.substr(2 * record_length + 90, 8), "Saltmere");

  // Finding one again by search: the second record, by its city.
  step(function_key_bytes(2), "REVIEW DATA FILES");
  step("a\r", "Data Files on drive a:");
  step("PEOPLE\r", "SEARCH BY WHAT FIELD?");
  step("City\r", "SEARCH FOR WHAT?");
  step("Saltmere\r", " a: 2 ");
  EXPECT_EQ(terminal_->row_text(4).substr(4, 22), "Name: Nils Fairweather");
  step(function_key_bytes(1), "ARE YOU REALLY DONE?  y/n");
  step("y\r", "SEARCH BY WHAT FIELD?");
  step(function_key_bytes(1), "REVIEW DATA FILES");
  step(function_key_bytes(1), menu_line);

  terminal_->send(function_key_bytes(1));
  ASSERT_TRUE(terminal_->wait_for_text("F9:  END PROGRAM"));
}

}  // namespace
}  // namespace kor9::e2e
