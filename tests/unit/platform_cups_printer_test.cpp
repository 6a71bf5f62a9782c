#include <cups/cups.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/notes_after_screen.h"
#include "platform/printer.h"
#include "platform/scripted_machine.h"
#include "tests/printed_output.h"

namespace kor9 {
namespace {

namespace fs = std::filesystem;

using printed::read_file;

// A print service of the test's own with its queues (tests/fixtures/cups),
// started for each test and stopped after it.
class CupsPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string script = std::string(KOR9_FIXTURES_DIR) + "/cups/start-test-cupsd.sh";
    // The quotes keep paths with spaces together, as popen hands the line to a shell.
    FILE* started = ::popen(("'" + script + "' '" + service.string() + "'").c_str(), "r");
    ASSERT_NE(started, nullptr);
    char line[64] = {};
    const bool got = std::fgets(line, sizeof line, started) != nullptr;
    const int status = ::pclose(started);
    // Exit code 77 is the script's way of saying that no server can run on this machine, which
    // skips the test instead of failing it.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
      GTEST_SKIP() << "no print service can run here (see the message above); the print queue is untested";
    }
    ASSERT_TRUE(got && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the test print service did not start";
    pid_ = std::stoi(line);
    cupsSetServer((service / "cups.sock").c_str());
  }

  void TearDown() override {
    // TearDown also runs after a skipped or failed SetUp, with pid_ still -1. Without the test,
    // kill(-1) would signal every process this user may signal.
    if (pid_ > 0) ::kill(pid_, SIGTERM);
    cupsSetServer(nullptr);
  }

  DosStatus print(const std::string& setting, const std::string& bytes, int form_lines = 0) {
    config.printer = setting;
    const auto p = make_printer(config, m.base(), errors);
    if (const DosStatus error = p->open("SAMPLE", form_lines); error != dos::ok) return error;
    if (const DosStatus error = p->write(bytes); error != dos::ok) return error;
    return p->close();
  }

  // The bytes the queue's device received, once the job has been done.
  std::string job_bytes() {
    const fs::path out = service / "out" / "record.prn";
    // Waits at most 200 times 50 ms, 10 seconds. The file can exist before the job is complete,
    // hence the second wait below; after a timeout the caller's comparison fails.
    for (int tries = 0; tries < 200 && !fs::exists(out); ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The job is done when the queue has no job left to do.
    for (int tries = 0; tries < 200; ++tries) {
      cups_job_t* jobs = nullptr;
      const int active = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "record", 0, CUPS_WHICHJOBS_ACTIVE);
      cupsFreeJobs(active, jobs);
      if (active == 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return read_file(out);
  }

  std::string last_job_title() {
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "record", 0, CUPS_WHICHJOBS_ALL);
    // The title is copied before cupsFreeJobs releases the array it points into.
    std::string title = n > 0 ? jobs[n - 1].title : "";
    cupsFreeJobs(n, jobs);
    return title;
  }

  ScriptedMachine m;
  fs::path service = m.base() / "print-service";
  Config config;
  ErrorSink* errors = nullptr;
  int pid_ = -1;
};

TEST_F(CupsPrinterTest, ARunIsAPdfJobTitledWithThePrintForm) {
  // Byte 0x81 is the ü of code page 437 and must come out as that letter; the form feed starts the
  // second page.
  ASSERT_EQ(print("cups:record", "Dear Mr. M\x81ller,\r\n\fsecond page\r\n"), dos::ok);
  const std::string job = job_bytes();
  ASSERT_EQ(job.substr(0, 5), "%PDF-");
  const fs::path pdf = m.base() / "job.pdf";
  std::ofstream(pdf, std::ios::binary) << job;
  EXPECT_EQ(printed::text_of(pdf), "Dear Mr. Müller,\fsecond page");
  EXPECT_EQ(last_job_title(), "Korvane: SAMPLE");
}

// Labels of a 3-line form onto A4 sheets of 3 x 7 labels: the second one
// beside the first, at its true place (63.5 x 38.1 mm labels, the first
// 7.2 mm from the left and 15.15 mm from the top, 66 mm apart across).
TEST_F(CupsPrinterTest, LabelsGoOntoTheSheetOfLabels) {
  config.page.labels =
      LabelSheet{"a4-21", Paper::a4, 3, 7, 2.5, 1.5, 7.2 / 25.4, 15.15 / 25.4, 66 / 25.4, 1.5};
  ASSERT_EQ(print("cups:record", "one\r\n\r\n\r\ntwo\r\n", 3), dos::ok);
  const fs::path pdf = m.base() / "job.pdf";
  std::ofstream(pdf, std::ios::binary) << job_bytes();
  const auto sheets = printed::pdf_pages(pdf);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_NEAR(sheets[0].width, 595.28, 0.01);
  ASSERT_EQ(sheets[0].words.size(), 2u);
  constexpr double mm = 72 / 25.4;
  EXPECT_EQ(sheets[0].words[0].text, "one");
  EXPECT_NEAR(sheets[0].words[0].x_min, 7.2 * mm, 0.01);
  EXPECT_EQ(sheets[0].words[1].text, "two");
  EXPECT_NEAR(sheets[0].words[1].x_min, (7.2 + 66) * mm, 0.01);
  EXPECT_NEAR(sheets[0].words[1].y_min, sheets[0].words[0].y_min, 0.01);
  EXPECT_GE(sheets[0].words[0].y_min, 15.15 * mm);
  EXPECT_LE(sheets[0].words[0].y_max, 15.15 * mm + 12);
}

TEST_F(CupsPrinterTest, RawRunsGoToTheDefaultQueueByteForByte) {
  config.printer_raw = true;
  std::string bytes;
  // All 256 byte values, so any translation, end-of-file mark or cut at a NUL would show.
  for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
  ASSERT_EQ(print("cups:", bytes), dos::ok);
  EXPECT_EQ(job_bytes(), bytes);
}

TEST_F(CupsPrinterTest, AQueueThatIsNotThereOrRefusesIsAPrinterError) {
  // Traced, the reasons are written at once and not kept as told: a later
  // test of this process hears the same reason as news.
  ::setenv("KOR9_TRACE", "1", 1);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(print("cups:no-such-queue", "x"), dos::device_unavailable);
  EXPECT_EQ(print("cups:refusing", "x"), dos::device_fault);
  ::testing::internal::GetCapturedStderr();
  ::unsetenv("KOR9_TRACE");
}

// The print service's reason goes to standard error: after the screen
// (when the program ends), or at once under KOR9_TRACE=1.
TEST_F(CupsPrinterTest, TheReasonTheQueueGaveIsWrittenAfterTheScreenOrAtOnce) {
  const std::string said = "kor9: DOS error 25: the print queue: ";
  // Earlier tests' notes are not this one's.
  ::testing::internal::CaptureStderr();
  write_notes_after_screen();
  ::testing::internal::GetCapturedStderr();
  for (const bool traced : {false, true}) {
    if (traced) ::setenv("KOR9_TRACE", "1", 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(print("cups:refusing", "x"), dos::device_fault);
    const std::string at_once = ::testing::internal::GetCapturedStderr();
    ::testing::internal::CaptureStderr();
    write_notes_after_screen();
    const std::string after = ::testing::internal::GetCapturedStderr();
    ::unsetenv("KOR9_TRACE");
    const std::string& reason = traced ? at_once : after;
    EXPECT_EQ(reason.rfind(said, 0), 0u) << reason;
    EXPECT_GT(reason.size(), said.size() + 5) << reason;
    EXPECT_EQ((traced ? after : at_once), "");
  }
}

}  // namespace
}  // namespace kor9
