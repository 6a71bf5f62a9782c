// The print controls on the real kor9sort in a pseudo-terminal: F2, F1 and
// F3 pressed while a long run prints are obeyed during the run. The printer
// is a command that reads nothing for its first second, so the run is still
// printing when the keys come.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "common/formats/data_file_format.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"

namespace kor9::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string erase_name(8, '\x7f');  // the name a prompt starts from

class PrintControlsJourney : public ::testing::Test {
 protected:
  static constexpr int records = 3000;

  PrintControlsJourney() {
    fs::copy(KOR9_SAMPLES_DIR, folder_.path(), fs::copy_options::recursive);
    std::ofstream(folder_.path() / "kor9.conf", std::ios::app) << "printer = pipe:sleep 1; cat >/dev/null\n";
    // MANY: the sample contacts over and over, on their display screen.
    std::ifstream in(folder_.path() / "A" / "CONTACTS.ADA", std::ios::binary);
    const std::string contacts((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DataFileHeader header = parse_data_file_header(contacts);
    const auto length = static_cast<std::size_t>(header.record_length);
    const std::string own =
        contacts.substr(length, (nearest_record_number(header.last_record_number) - 1) * length);
    header.last_record_number = records + 1;
    std::string many = header_record(encode_data_file_header(header), header.record_length);
    while (many.size() < (records + 1) * length) many += own;
    many.resize((records + 1) * length);
    std::ofstream(folder_.path() / "A" / "MANY.ADA", std::ios::binary) << many;
  }

  void step(const std::string& keys, const std::string& expected) {
    terminal_->send(keys);
    ASSERT_TRUE(terminal_->wait_for_text(expected, 10s)) << expected << "\n" << terminal_->screen_text();
  }

  // From the start to the key that starts printing every record of MANY
  // through the sample letter.
  void up_to_the_start() {
    step("a\r", "Name of Data File?");
    step(erase_name + "MANY\r", "Press the function key for the desired action");
    step(function_key_bytes(2), "On what drive is the Print Form Stored?");
    step("a\r", "Name of Print Form File");
    terminal_->wait_quiet();
    step(erase_name + "LETTER\r", "Linefeed? y/n");
    step("\r", "Pause at the end of each page? y/n");
    step("\r", "Press any key when you are ready to start printing.");
  }

  TempFolder folder_;
  TempFolder state_;  // $XDG_STATE_HOME, where trusted files are listed
  std::unique_ptr<PtyTerminal> terminal_;
};

TEST_F(PrintControlsJourney, F2F1AndF3AreObeyedDuringARun) {
  terminal_ = std::make_unique<PtyTerminal>(
      PtyOptions{program_path("kor9sort"), folder_.path(), {"XDG_STATE_HOME=" + state_.path().string()}});
  // The printer runs a command: the folder's kor9.conf is trusted first.
  ASSERT_TRUE(terminal_->wait_for_text("Trust this kor9.conf? y/n")) << terminal_->screen_text();
  terminal_->send("y\r");
  ASSERT_TRUE(terminal_->wait_for_text("What drive is the Data file Stored?")) << terminal_->screen_text();
  terminal_->wait_quiet();

  up_to_the_start();
  terminal_->send("x");
  std::this_thread::sleep_for(300ms);  // the run waits on the printer meanwhile
  step(function_key_bytes(2), "PAUSE IN PRINTING");
  // F1 already waiting when the run goes on.
  step("x" + function_key_bytes(1), "Cancel Printing? y/n");
  step("y\r", "What drive is the Data file Stored?");

  terminal_->wait_quiet();
  up_to_the_start();
  terminal_->send("x");
  std::this_thread::sleep_for(300ms);
  step(function_key_bytes(3), "RESTART PRINTING");
  step("x", "Linefeed? y/n");
  step("\r", "Pause at the end of each page? y/n");
  step("\r", "Press any key when you are ready to start printing.");
  step(function_key_bytes(1), "What drive is the Data file Stored?");
}

}  // namespace
}  // namespace kor9::e2e
