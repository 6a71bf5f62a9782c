#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/printer.h"
#include "platform/scripted_machine.h"
#include "tests/printed_output.h"
#include "tests/recording_sink.h"

namespace kor9 {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Every byte value, the printer controls included.
std::string all_bytes() {
  std::string bytes;
  for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
  return bytes;
}

using printed::read_file;

// A host printer of each kind in a temporary folder (the scripted machine's),
// reporting to a recording error handler, with a short patience so that a
// time-out shows within a test.
class HostPrinterTest : public ::testing::Test {
 protected:
  std::unique_ptr<Printer> printer(const std::string& setting) {
    config.printer = setting;
    return make_printer(config, folder, errors, 300ms);
  }

  Config config;

  ScriptedMachine m;
  fs::path folder = m.base();
  RecordingSink sink;
  ErrorSink* errors = &sink;
};

TEST(DosPrinterErrorTest, HostFailuresMapOntoThePrinterErrors) {
  const std::pair<int, int> table[] = {
      {ENOENT, 68}, {ENXIO, 68}, {ENODEV, 68},    {EISDIR, 68}, {EACCES, 68}, {EROFS, 68},
      {EAGAIN, 24}, {EBUSY, 24}, {ETIMEDOUT, 24}, {EIO, 25},    {EPIPE, 25},  {ENOSPC, 27},
      {EDQUOT, 27}, {EFBIG, 27}, {EINVAL, 57},    {EBADF, 57},
  };
  for (const auto& [host, dos_error] : table)
    EXPECT_EQ(dos_printer_error_from_errno(host).number(), dos_error) << host;
}

TEST(ScriptedPrinterTest, RecordsEveryRunAndFailsWhenTold) {
  ScriptedMachine m;
  RecordingSink sink;
  m.set_error_sink(&sink);
  ScriptedPrinter& p = m.printer();

  EXPECT_EQ(p.write("x"), dos::device_io_error);  // not open
  EXPECT_EQ(p.open("Letters", 66), dos::ok);
  EXPECT_EQ(p.write(all_bytes()), dos::ok);
  p.fail_next(ScriptedPrinter::Step::write, dos::out_of_paper, 2);
  EXPECT_EQ(p.write("line\r"), dos::out_of_paper);
  EXPECT_EQ(p.write("line\r"), dos::out_of_paper);
  EXPECT_EQ(p.write("line\r"), dos::ok);
  p.fail_next(ScriptedPrinter::Step::close, dos::device_fault);
  EXPECT_EQ(p.close(), dos::device_fault);
  EXPECT_FALSE(p.is_open());
  EXPECT_EQ(p.close(), dos::ok);  // already closed: nothing more to tell

  p.fail_next(ScriptedPrinter::Step::open, dos::device_unavailable);
  EXPECT_EQ(p.open(), dos::device_unavailable);
  EXPECT_FALSE(p.is_open());
  EXPECT_EQ(p.open(), dos::ok);
  EXPECT_EQ(p.write("two"), dos::ok);
  EXPECT_EQ(p.open(), dos::ok);  // a second open ends the first run

  EXPECT_EQ(p.runs(), (std::vector<std::string>{all_bytes() + "line\r", "two", ""}));
  EXPECT_EQ(p.titles(), (std::vector<std::string>{"Letters", "", ""}));
  EXPECT_EQ(p.run_form_lines(), (std::vector<int>{66, 0, 0}));
  EXPECT_EQ(p.bytes(), all_bytes() + "line\rtwo");
  EXPECT_EQ(sink.errors, (std::vector<int>{57, 27, 27, 25, 68}));
}

TEST_F(HostPrinterTest, FileRunsAreAppendedByteForByte) {
  std::ofstream(folder / "LPT1.PRN") << "earlier print\r";
  const auto p = printer("file:LPT1.PRN");
  for (const std::string& run : {all_bytes(), std::string("second run\r\n\f")}) {
    ASSERT_EQ(p->open(), dos::ok);
    EXPECT_EQ(p->write(run.substr(0, run.size() / 2)), dos::ok);
    EXPECT_EQ(p->write(run.substr(run.size() / 2)), dos::ok);
    EXPECT_EQ(p->close(), dos::ok);
  }
  EXPECT_EQ(read_file(folder / "LPT1.PRN"), "earlier print\r" + all_bytes() + "second run\r\n\f");

  // An absolute name is used as it stands.
  const auto absolute = printer("file:" + (folder / "B" / "OUT.PRN").string());
  ASSERT_EQ(absolute->open(), dos::ok);
  EXPECT_EQ(absolute->write("x"), dos::ok);
  EXPECT_EQ(absolute->close(), dos::ok);
  EXPECT_EQ(read_file(folder / "B" / "OUT.PRN"), "x");
  EXPECT_TRUE(sink.errors.empty());
}

// A folder received from someone else may carry LPT1.PRN -> ~/.bash_aliases.
TEST_F(HostPrinterTest, AFileReachedThroughALinkOutOfTheFolderIsRefusedUnlessTheUserStandsBehindIt) {
  const fs::path outside = folder / "outside";  // stands for a folder elsewhere
  const fs::path start = folder / "start";
  fs::create_directories(outside);
  fs::create_directories(start / "sub");
  std::ofstream(outside / "aliases") << "alias ls='ls -F'\n";
  fs::create_symlink(outside / "aliases", start / "LPT1.PRN");
  fs::create_symlink("../../outside", start / "sub" / "up");
  fs::create_symlink("sub/INSIDE.PRN", start / "INSIDE.PRN");
  const auto print = [&](const std::string& setting, bool may_leave) {
    config.printer = setting;
    config.printer_may_leave_folder = may_leave;
    const auto p = make_printer(config, start, errors, 300ms);
    const DosStatus opened = p->open();
    if (opened == dos::ok) {
      EXPECT_EQ(p->write("printed\r"), dos::ok);
      EXPECT_EQ(p->close(), dos::ok);
    }
    return opened.number();
  };
  const struct {
    std::string setting;
    int beneath;  // the DOS error for the default or a folder's own setting
  } cases[] = {
      {"file:LPT1.PRN", 68},           {"file:sub/up/aliases", 68},
      {"file:../outside/aliases", 68}, {"file:" + (outside / "aliases").string(), 68},
      {"file:INSIDE.PRN", 0},  // a link that stays inside
      {"file:sub/../OWN.PRN", 0},
  };
  for (const auto& c : cases) {
    sink.errors.clear();
    EXPECT_EQ(print(c.setting, false), c.beneath) << c.setting;
    EXPECT_EQ(read_file(outside / "aliases"), "alias ls='ls -F'\n") << c.setting;
    EXPECT_EQ(sink.errors, c.beneath == 0 ? std::vector<int>{} : std::vector<int>{c.beneath}) << c.setting;
  }
  EXPECT_EQ(read_file(start / "sub" / "INSIDE.PRN"), "printed\r");
  EXPECT_EQ(read_file(start / "OWN.PRN"), "printed\r");
  EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
  // The reason, for a user's report.
  ::setenv("KOR9_TRACE", "1", 1);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(print("file:LPT1.PRN", false), 68);
  const std::string trace = ::testing::internal::GetCapturedStderr();
  ::unsetenv("KOR9_TRACE");
  EXPECT_NE(trace.find("kor9: DOS error 68: open " + (start / "LPT1.PRN").string() + ": it leads out of " +
                       start.string()),
            std::string::npos)
      << trace;
  // Named in the user's own kor9.conf, or in one the user trusted: any path.
  EXPECT_EQ(print("file:LPT1.PRN", true), 0);
  EXPECT_EQ(read_file(outside / "aliases"), "alias ls='ls -F'\nprinted\r");
}

TEST_F(HostPrinterTest, AFileThatCannotBeMadeIsAPortNotInstalled) {
  const auto p = printer("file:gone/LPT1.PRN");
  EXPECT_EQ(p->open(), dos::device_unavailable);
  EXPECT_FALSE(p->is_open());
  EXPECT_EQ(p->write("x"), dos::device_io_error);
  EXPECT_EQ(sink.errors, (std::vector<int>{68, 57}));
}

// The recording script: each run's input in a file of its own, named by the
// script's process id, so the runs can be counted.
class PipePrinterTest : public HostPrinterTest {
 protected:
  void SetUp() override {
    std::ofstream(folder / "record.sh") << "#!/bin/sh\ncat > \"$1/run-$$.bin\"\n";
    fs::permissions(folder / "record.sh", fs::perms::owner_all);
    fs::create_directory(folder / "runs");
  }

  std::multiset<std::string> recorded_runs() {
    std::multiset<std::string> runs;
    for (const auto& entry : fs::directory_iterator(folder / "runs")) runs.insert(read_file(entry.path()));
    return runs;
  }

  std::string recorder() {
    return "pipe:" + (folder / "record.sh").string() + " " + (folder / "runs").string();
  }
};

TEST_F(PipePrinterTest, EachRunIsOneCommandReadingEveryByte) {
  const auto p = printer(recorder());
  const std::string big(200000, 'x');  // more than a pipe holds at once
  ASSERT_EQ(p->open("ignored by a pipe"), dos::ok);
  EXPECT_EQ(p->write(all_bytes()), dos::ok);
  EXPECT_EQ(p->write(big), dos::ok);
  EXPECT_EQ(p->close(), dos::ok);
  ASSERT_EQ(p->open(), dos::ok);
  EXPECT_EQ(p->write("second\r"), dos::ok);
  EXPECT_EQ(p->close(), dos::ok);
  EXPECT_EQ(recorded_runs(), (std::multiset<std::string>{all_bytes() + big, "second\r"}));
  EXPECT_TRUE(sink.errors.empty());
}

TEST_F(PipePrinterTest, ACommandThatCannotBeStartedIsAPortNotInstalled) {
  const std::string settings[] = {"pipe:no-such-printer-command -o raw", "pipe:/no/such/filter",
                                  "pipe:   ", "pipe:" + (folder / "runs").string()};  // a folder
  for (const std::string& setting : settings) {
    sink.errors.clear();
    const auto p = printer(setting);
    EXPECT_EQ(p->open(), dos::device_unavailable) << setting;
    EXPECT_FALSE(p->is_open()) << setting;
    EXPECT_EQ(sink.errors, (std::vector<int>{68})) << setting;
  }
}

TEST_F(PipePrinterTest, ACommandThatFailsIsReportedOnceAtTheEndOfTheRun) {
  const auto p = printer("pipe:cat > /dev/null; exit 3");
  ASSERT_EQ(p->open(), dos::ok);
  EXPECT_EQ(p->write("letter\r"), dos::ok);
  EXPECT_EQ(p->close(), dos::device_fault);
  EXPECT_FALSE(p->is_open());
  EXPECT_EQ(sink.errors, (std::vector<int>{25}));
}

TEST_F(PipePrinterTest, ACommandThatStoppedReadingIsAFaultAtEveryWriteNeverTheEndOfTheProgram) {
  // It reads one byte and fails; the writes after that meet a broken pipe,
  // which must answer 25 rather than kill this test with SIGPIPE.
  const auto p = printer("pipe:head -c 1 > /dev/null; exit 2");
  ASSERT_EQ(p->open(), dos::ok);
  const std::string line(100000, 'y');
  DosStatus error = dos::ok;
  for (int i = 0; i < 5 && error == dos::ok; ++i) error = p->write(line);
  EXPECT_EQ(error, dos::device_fault);
  EXPECT_EQ(p->write(line), dos::device_fault);  // the retry of the line meets the same
  // The user has been told at each write; the failed exit is not told again.
  EXPECT_EQ(p->close(), dos::ok);
  EXPECT_EQ(sink.errors, (std::vector<int>{25, 25}));
}

TEST_F(PipePrinterTest, ACommandThatNeitherReadsNorEndsIsATimeOut) {
  const auto p = printer("pipe:exec sleep 5");
  ASSERT_EQ(p->open(), dos::ok);
  const std::string more_than_a_pipe_holds(1 << 20, 'z');
  EXPECT_EQ(p->write(more_than_a_pipe_holds), dos::device_timeout);
  EXPECT_EQ(p->close(), dos::device_timeout);
  EXPECT_FALSE(p->is_open());
  EXPECT_EQ(sink.errors, (std::vector<int>{24, 24}));
}

// A named pipe stands for a device: a reader this test controls.
class DevicePrinterTest : public HostPrinterTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(::mkfifo((folder / "lp0").c_str(), 0600), 0);
    // A device is named in the user's own kor9.conf or a trusted one.
    config.printer_may_leave_folder = true;
  }
  int open_reader() { return ::open((folder / "lp0").c_str(), O_RDONLY | O_NONBLOCK); }
  std::string drain(int fd) {
    std::string got;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
      got.append(buffer, static_cast<std::size_t>(n));
    return got;
  }
};

TEST_F(DevicePrinterTest, TheDeviceErrorsMapOntoThePrinterErrors) {
  struct Case {
    std::string setting;
    int open, write;
  } cases[] = {
      {"device:/dev/full", 0, 27},       // refuses every write: out of paper
      {"device:no-such-device", 68, 0},  // never created
      {"device:B", 68, 0},               // a folder
      {"device:lp0", 68, 0},             // nothing reads it: not installed
  };
  for (const Case& c : cases) {
    sink.errors.clear();
    const auto p = printer(c.setting);
    EXPECT_EQ(p->open().number(), c.open) << c.setting;
    if (c.open == 0) {
      EXPECT_EQ(p->write("line\r").number(), c.write) << c.setting;
    }
    // A run that was never open has nothing to end.
    EXPECT_EQ(p->close(), dos::ok) << c.setting;
    EXPECT_EQ(sink.errors, (std::vector<int>{c.open != 0 ? c.open : c.write})) << c.setting;
  }
  EXPECT_FALSE(fs::exists(folder / "no-such-device"));
}

TEST_F(DevicePrinterTest, ADeviceThatGoesAwayIsAFault) {
  const int reader = open_reader();
  ASSERT_GE(reader, 0);
  const auto p = printer("device:lp0");
  ASSERT_EQ(p->open(), dos::ok);
  EXPECT_EQ(p->write("first\r"), dos::ok);
  EXPECT_EQ(drain(reader), "first\r");
  ::close(reader);
  EXPECT_EQ(p->write("second\r"), dos::device_fault);
  EXPECT_EQ(sink.errors, (std::vector<int>{25}));
}

TEST_F(DevicePrinterTest, ARetryAfterATimeOutSendsOnlyWhatHadNotGoneOut) {
  const int reader = open_reader();
  ASSERT_GE(reader, 0);
  const auto p = printer("device:lp0");
  ASSERT_EQ(p->open(), dos::ok);
  std::string line;
  for (int i = 0; i < 300000; ++i) line += static_cast<char>('a' + i % 26);
  // The reader takes nothing: part of the line goes into the pipe, then the
  // printer times out.
  EXPECT_EQ(p->write(line), dos::device_timeout);
  std::string got = drain(reader);
  EXPECT_GT(got.size(), 0u);
  EXPECT_LT(got.size(), line.size());
  // The reader drains as the retry goes on, until the whole line is there once.
  DosStatus error = dos::device_timeout;
  for (int tries = 0; tries < 20 && error == dos::device_timeout; ++tries) {
    error = p->write(line);
    got += drain(reader);
  }
  EXPECT_EQ(error, dos::ok);
  EXPECT_EQ(p->write("next\r"), dos::ok);
  EXPECT_EQ(p->close(), dos::ok);
  got += drain(reader);
  EXPECT_EQ(got, line + "next\r");
  ::close(reader);
}

}  // namespace
}  // namespace kor9
