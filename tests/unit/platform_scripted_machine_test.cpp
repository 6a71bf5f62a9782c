#include <gtest/gtest.h>

#include <vector>

#include "platform/scripted_machine.h"

namespace kor9 {
namespace {

TEST(ScriptedMachine, KeysComeInScriptOrderThenTheScriptEnds) {
  ScriptedMachine m;
  m.type("ab").function(3).enter();
  EXPECT_EQ(m.keys_left(), 4u);
  EXPECT_EQ(m.wait_key(), "a");
  EXPECT_EQ(m.poll_key(), "b");
  EXPECT_EQ(m.pause(100), function_key(3));
  EXPECT_EQ(m.wait_key(), "\r");
  EXPECT_EQ(m.poll_key(), "");
  EXPECT_EQ(m.pause(5), "");
  EXPECT_THROW(m.wait_key(), ScriptEnded);
}

TEST(ScriptedMachine, NoKeyAnswersAPollAndActionsRunBeforeTheNextKey) {
  ScriptedMachine m;
  int swaps = 0;
  m.no_key().press("a").then([&] { ++swaps; }).press("b");
  EXPECT_EQ(m.poll_key(), "");
  EXPECT_EQ(m.poll_key(), "a");
  EXPECT_EQ(swaps, 0);
  EXPECT_EQ(m.wait_key(), "b");
  EXPECT_EQ(swaps, 1);
  m.no_key().press("c");
  EXPECT_EQ(m.wait_key(), "c");  // a wait passes over the empty poll
}

// The keyboard is looked at during a run once the check interval of run
// time has passed since the last look; the end of the run looks when one
// was passed over since.
TEST(ScriptedMachine, KeyLooksDuringARunComeEveryIntervalOfRunTime) {
  ScriptedMachine m;
  m.run_time_per_read_ms = 0;  // the test moves the clock
  m.type("abc");
  EXPECT_EQ(m.poll_key_now_and_then(), "a");  // the first look is at once
  EXPECT_EQ(m.poll_key_now_and_then(), "");
  m.pass_run_time(Machine::key_check_interval_ms - 1);
  EXPECT_EQ(m.poll_key_now_and_then(), "");
  EXPECT_EQ(m.poll_key_passed_over(), "b");  // the end of a run takes it
  EXPECT_EQ(m.poll_key_passed_over(), "");   // nothing passed over since
  m.pass_run_time(Machine::key_check_interval_ms);
  EXPECT_EQ(m.poll_key_now_and_then(), "c");
  EXPECT_EQ(m.poll_key_passed_over(), "");
  EXPECT_EQ(m.keys_left(), 0u);
}

TEST(ScriptedMachine, RunProgramSwitchesToAnInstalledProgram) {
  ScriptedMachine m;
  try {
    ignore_failure(m.run_program("KOR9SORT.EXE"));  // the switch ends it
    FAIL() << "no switch";
  } catch (const ProgramSwitched& s) {
    EXPECT_EQ(s.program, "KOR9SORT.EXE");
  }
  struct Sink : ErrorSink {
    void on_error(DosStatus error) override { errors.push_back(error.number()); }
    std::vector<int> errors;
  } sink;
  m.set_error_sink(&sink);
  m.installed.erase("kor9form");
  EXPECT_EQ(m.run_program("kor9form.exe"), dos::file_not_found);
  EXPECT_EQ(sink.errors, std::vector<int>{53});
  EXPECT_THROW(m.end_program(), ProgramEnded);
}

TEST(ScriptedMachine, RecordsTonesAndKeepsFilesInItsOwnFolder) {
  std::filesystem::path base;
  {
    ScriptedMachine m;
    base = m.base();
    m.tone(800, 2);
    m.tone(400, 9);
    EXPECT_EQ(m.tones(), (std::vector<Tone>{{800, 2}, {400, 9}}));
    EXPECT_TRUE(std::filesystem::is_directory(base / "A"));
    m.put_file('B', "x.dsp", "bytes");
    EXPECT_EQ(m.file('b', "X.DSP"), "bytes");
    EXPECT_EQ(m.path('B', "X.DSP"), base / "B" / "x.dsp");
  }
  EXPECT_FALSE(std::filesystem::exists(base));
}

}  // namespace
}  // namespace kor9
