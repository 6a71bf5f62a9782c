// The settings, copy and erase screens on the real terminal: the colour is
// changed and saved, the sample data file and its display screen are copied
// from drive A to drive B, the copy is reviewed on B and then erased there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"

namespace kor9::e2e {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FileUtilitiesJourney : public ::testing::Test {
 protected:
  FileUtilitiesJourney() { fs::copy(KOR9_SAMPLES_DIR, folder_.path(), fs::copy_options::recursive); }

  void step(const std::string& keys, const std::string& expected) {
    terminal_->send(keys);
    ASSERT_TRUE(terminal_->wait_for_text(expected)) << expected << "\n" << terminal_->screen_text();
  }
  // Copies A:name.extension to drive B from the copy menu.
  void copy_to_b(int kind_key, const std::string& name, const std::string& heading) {
    step(function_key_bytes(kind_key), "On what drive is the file to copy?");
    step("a\r", heading);
    step(name + "\r", "To what drive is the copy to go to?");
    step("b\r", "Copy completed - Press any key to continue");
    step("x", "Copy Files Menu");
  }

  TempFolder folder_;
  std::optional<PtyTerminal> terminal_;
};

TEST_F(FileUtilitiesJourney, SaveAColourCopyReviewAndEraseOnDriveB) {
  terminal_.emplace(PtyOptions{program_path("kor9data"), folder_.path(), {}});
  ASSERT_TRUE(terminal_->wait_for_text(main_menu_prompt));

  // The colour: the field holds 7; it is rubbed out and 3 typed.
  step(function_key_bytes(8), "Present modem setup - com1:300,n,8,1,cs,ds,cd5000");
  step(
      "\r\r\x7f"
      "3\r\r\r\r\r\r",
      "Is this correct? y/n");
  step("y\r", "Save this to disk? y/n");
  step("y\r", main_menu_prompt);
  EXPECT_EQ(read_file(folder_.path() / "color.dat"),
            " 3 \r\nATDT \r\nATH  \r\ncom1:300,n,8,1,cs,ds,cd5000\r\n\r\n\r\n\x1a");

  step(function_key_bytes(6), "Copy Files Menu");
  copy_to_b(3, "CONTACTS", "Screen Display Files on drive A:");
  copy_to_b(2, "CONTACTS", "Data Files on drive A:");
  step(function_key_bytes(1), main_menu_prompt);
  const std::string original = read_file(folder_.path() / "A" / "CONTACTS.ADA");
  EXPECT_EQ(read_file(folder_.path() / "B" / "CONTACTS.ADA"), original);

  // The copy is a data file like the original: reviewed on B.
  step(function_key_bytes(4), "Data File Maintenance Menu");
  step(function_key_bytes(2), "On what drive is the Data File?");
  step("B\r", "Data Files on drive B:");
  step("CONTACTS\r", "SEARCH BY WHAT FIELD?");
  step("City\r", "SEARCH FOR WHAT?");
  step("Saltmere\r", " B: 2 ");
  EXPECT_EQ(terminal_->row_text(4).substr(4, 24), "Name: Boris Quillfeather");
  step(function_key_bytes(1), "ARE YOU REALLY DONE?  y/n");
  step("y\r", "SEARCH BY WHAT FIELD?");
  step(function_key_bytes(1), "REVIEW DATA FILES");
  step(function_key_bytes(1), "Data File Maintenance Menu");
  step(function_key_bytes(1), main_menu_prompt);

  step(function_key_bytes(7), "Erase Files Menu");
  step(function_key_bytes(2), "On what drive is the file to erase?");
  step("b\r", "Data Files on drive b:");
  step("CONTACTS\r", "Are you sure you want to erase the file? y/n");
  step("y\r", "Erase Files Menu");
  step(function_key_bytes(1), main_menu_prompt);
  EXPECT_FALSE(fs::exists(folder_.path() / "B" / "CONTACTS.ADA"));
  EXPECT_TRUE(fs::exists(folder_.path() / "B" / "CONTACTS.DSP"));
  EXPECT_EQ(read_file(folder_.path() / "A" / "CONTACTS.ADA"), original);
}

}  // namespace
}  // namespace kor9::e2e
