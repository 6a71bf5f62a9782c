#pragma once
// The machine for tests: a key script in, the same virtual screen, recorded
// tones, a fixed clock and real files in a temporary folder that goes with
// the machine.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/scripted_printer.h"

namespace kor9 {

// Thrown when the program waits for a key after the script has run out.
struct ScriptEnded {};
// Thrown when the program starts another program that is installed.
struct ProgramSwitched {
  std::string program;  // as named, for example "kor9sort.exe"
};
// Thrown when the program ends.
struct ProgramEnded {};

class ScriptedMachine : public Machine {
 public:
  // A temporary current folder holding the folders of drives A, B and C of
  // config (created), with the clock fixed at now.
  explicit ScriptedMachine(Config config = Config{}, DateTime now = DateTime{1985, 3, 15, 9, 5, 0});
  ~ScriptedMachine() override;

  // The key script.
  ScriptedMachine& press(const Key& key);
  ScriptedMachine& press(int times, const Key& key);
  ScriptedMachine& type(std::string_view text);  // one key per character
  ScriptedMachine& function(int n) { return press(function_key(n)); }
  ScriptedMachine& enter() { return press(Key(1, '\r')); }
  // No key waiting when the program next looks for one without waiting (a
  // key poll or a pause), checks times over; a wait for a key passes over it.
  ScriptedMachine& no_key(int checks = 1);
  // Runs action when the program next asks for a key, before it gets one:
  // what the user does meanwhile, such as swapping a diskette.
  ScriptedMachine& then(std::function<void()> action);
  std::size_t keys_left() const { return script_.size() - next_; }
  // Set for a program that polls the keyboard for ever (the demonstration):
  // a poll or a pause after the script has run out ends the run as a wait
  // for a key does.
  bool end_when_polled_out = false;

  // Program file names (lower case, as run_program is given them lower-cased
  // and without ".exe") that run_program finds.
  std::set<std::string> installed{"kor9data", "kor9form", "kor9sort", "kor9demo"};

  // The installed demonstration's folder (none unless a test sets one).
  std::filesystem::path installed_demo_folder;
  std::filesystem::path installed_demo() const override { return installed_demo_folder; }

  // Set to play the monochrome adapter.
  bool monochrome_adapter = false;
  bool monochrome() const override { return monochrome_adapter; }

  // Records what is printed; fail_next makes it fail.
  ScriptedPrinter& printer() override { return printer_; }

  const std::vector<Tone>& tones() const { return tones_; }
  // Every byte the program sent to a serial port, in order.
  const std::string& serial_bytes() const { return serial_bytes_; }
  void clear_tones() { tones_.clear(); }
  // The key checks of every pause and the milliseconds of every idle wait,
  // in their order.
  const std::vector<int>& pauses() const { return pauses_; }
  const std::vector<int>& idles() const { return idles_; }
  std::filesystem::path base() const { return base_; }
  // The host path of a file on a drive (it need not exist).
  std::filesystem::path path(char drive, std::string_view name) const;
  // Writes or reads a whole file on a drive, for fixtures and checks.
  void put_file(char drive, std::string_view name, std::string_view bytes) const;
  std::string file(char drive, std::string_view name) const;

  // While it lives, a write that would take any file of this process past
  // bytes fails as a full diskette does (the host's file-size limit, its
  // signal ignored), so tests can make a write fail half way.
  class FileSizeLimit {
   public:
    explicit FileSizeLimit(std::uint64_t bytes);
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit();

   private:
    std::uint64_t saved_soft_limit_ = 0;
    void (*saved_handler_)(int) = nullptr;
  };

  // File operations that fail on purpose (none until a test plans some).
  FaultPlan faults;

  // Asked at each wait for a key before the script: a key it gives is taken
  // instead, and the script stays where it is. The fault walk answers the
  // error messages its faults bring up this way, so one script serves every
  // run.
  std::function<std::optional<Key>()> answer_wait;

  // The run-time clock: each read moves it on by run_time_per_read_ms, so
  // that by default a print run looks at the keyboard at every line; a test
  // of the pacing sets it (0 holds the clock still) and lets time pass.
  std::int64_t run_time_per_read_ms = key_check_interval_ms;
  void pass_run_time(std::int64_t milliseconds) { run_time_ms_ += milliseconds; }
  std::int64_t run_time_ms() override { return run_time_ms_ += run_time_per_read_ms; }

  Key wait_key() override;
  Key poll_key() override;
  Key pause(int key_checks) override;
  using Machine::tone;
  void tone(int hz, int ticks) override;
  void idle(int milliseconds) override { idles_.push_back(milliseconds); }
  void show() override {}
  DosStatus run_program(std::string_view file_name) override;
  [[noreturn]] void end_program() override;

 protected:
  DosStatus open_serial_device(const std::string& device, const SerialSetup& setup,
                               std::unique_ptr<SerialPort>& port) override;

 private:
  ScriptedMachine(std::filesystem::path base, Config config, DateTime now);
  std::filesystem::path base_;
  // Runs the actions due before script entry next_.
  void run_due_actions();

  std::int64_t run_time_ms_ = 0;
  std::vector<Key> script_;  // an empty key is no_key()
  std::size_t next_ = 0;
  std::multimap<std::size_t, std::function<void()>> actions_;
  std::vector<Tone> tones_;
  std::vector<int> pauses_;
  std::vector<int> idles_;
  std::string serial_bytes_;
  ScriptedPrinter printer_{error_slot()};
};

// A pseudo-terminal standing in for a modem: its device goes into the set-up
// as com1 or com2, and what reached it is read back. It keeps its own end of
// the device open, so the program's closing of the port loses nothing.
class PseudoModem {
 public:
  PseudoModem();
  ~PseudoModem();
  PseudoModem(const PseudoModem&) = delete;
  PseudoModem& operator=(const PseudoModem&) = delete;

  const std::string& device() const { return device_; }
  // What has arrived since the last call.
  std::string received();

 private:
  int controller_ = -1;
  int device_end_ = -1;
  std::string device_;
};

}  // namespace kor9
