#pragma once
// The host machine, handed by reference to everything that needs it. Two
// builds exist: the real one (terminal, files, devices) and the scripted one
// for tests (platform/scripted_machine.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/config.h"
#include "platform/disk.h"
#include "platform/dos_error.h"
#include "platform/keys.h"
#include "platform/printer.h"
#include "platform/scoped_value.h"
#include "platform/screen.h"
#include "platform/serial.h"
#include "platform/tone.h"

namespace kor9 {

class Machine {
 public:
  Machine(std::filesystem::path base, Config config, Clock clock);
  virtual ~Machine() = default;
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Screen& screen() { return screen_; }
  Disk& disk() { return disk_; }
  const Disk& disk() const { return disk_; }
  Clock& clock() { return clock_; }
  const Config& config() const { return config_; }
  // LPT1, where the set-up file's `printer` setting sends it.
  virtual Printer& printer() = 0;

  // Shows the screen, then blocks until a key arrives.
  virtual Key wait_key() = 0;
  // A waiting key, or "" at once when there is none.
  virtual Key poll_key() = 0;
  // Between the lines of a print run: poll_key, but the keyboard is looked
  // at only once key_check_interval_ms of run time have passed since the
  // last look ("" in between), so that short lines do not each cost a
  // system call. A key pressed meanwhile waits at most that long.
  // (Inline: it runs for every printed line.)
  Key poll_key_now_and_then() {
    const std::int64_t now = run_time_ms();
    if (last_key_look_ms_ && now - *last_key_look_ms_ < key_check_interval_ms) {
      key_look_passed_over_ = true;
      return {};
    }
    return look_at_keyboard(now);
  }
  // At the end of a run: poll_key when poll_key_now_and_then has passed a
  // look over since its last one, so that no key pressed during the run is
  // left for the questions after it; "" otherwise.
  Key poll_key_passed_over();
  static constexpr std::int64_t key_check_interval_ms = 10;
  // Milliseconds of a monotonic clock that costs no system call to read.
  virtual std::int64_t run_time_ms() = 0;
  // Blocks for key_checks checks of the keyboard (about 1 ms each) or until a
  // key arrives; returns the key, or "" when the time ran out.
  virtual Key pause(int key_checks) = 0;
  // Shows the screen, then lets milliseconds pass without reading the
  // keyboard: keys pressed meanwhile wait for the next read.
  virtual void idle(int milliseconds) = 0;
  // A tone of hz for ticks of 1/18.2 second; it does not hold the program up.
  virtual void tone(int hz, int ticks) = 0;
  void tone(Tone t) { tone(t.hz, t.ticks); }
  // The tones one after the other.
  void tone(std::span<const Tone> tones) {
    for (const Tone& t : tones) tone(t);
  }
  // During long work: lets the terminal catch up (at most every 20 ms).
  virtual void show() = 0;
  // True on a terminal without colours: the monochrome adapter.
  virtual bool monochrome() const { return false; }
  // The demonstration installed with the programs, played where the folder
  // started in has no section of its own; empty when none is installed.
  virtual std::filesystem::path installed_demo() const { return {}; }

  // Starts another program by file name ("kor9sort.exe") in place of this
  // one. Does not return when it starts; otherwise returns the DOS error
  // (53 when the program file is not there) after the error handler.
  virtual DosStatus run_program(std::string_view file_name) = 0;
  // Ends this program; the terminal is left as it was found.
  [[noreturn]] virtual void end_program() = 0;

  // Sets the date or time through the clock offset; an impossible one is
  // error 5, reported to the error handler.
  DosStatus set_date(int year, int month, int day);
  DosStatus set_time(int hour, int minute, int second);

  // Opens the serial port a modem setup text names ("com1:300,n,8,1,cs,ds,
  // cd5000") on the device kor9.conf gives for it, for output. A text that
  // does not follow the form is 64 (a bad name); the device's own failures
  // as open_serial_device gives them. The error goes to the handler first.
  DosStatus open_serial(std::string_view setup_text, std::unique_ptr<SerialPort>& port);

  // The running program's error handler (none until the program installs
  // one: failures are then silent).
  void set_error_sink(ErrorSink* errors) { errors_ = errors; }
  ErrorSink* error_sink() const { return errors_; }
  // While the guard lives, failures go to errors (nullptr: nowhere).
  ScopedValue<ErrorSink*> errors_to(ErrorSink* errors) { return {errors_, errors}; }
  // Reports error to the handler and returns it.
  DosStatus fail(DosStatus error);
  // The same for a failure the program found itself and only reports (a
  // damaged file, a full one), going on as the handler leaves it.
  void report_failure(DosStatus error);

 protected:
  // The host file of a program named as DOS names it: lower case, without
  // ".exe" ("KOR9SORT.EXE" is "kor9sort").
  static std::string program_file(std::string_view file_name);
  // Opens a port once its setup text has been read.
  virtual DosStatus open_serial_device(const std::string& device, const SerialSetup& setup,
                                       std::unique_ptr<SerialPort>& port);
  // Where the error handler is kept, for the devices a build adds that
  // report to it as the disk does.
  ErrorSink*& error_slot() { return errors_; }

 private:
  // poll_key, the time of the look kept.
  Key look_at_keyboard(std::int64_t now);

  ErrorSink* errors_ = nullptr;
  // poll_key_now_and_then's last look, and whether it has passed one over since.
  std::optional<std::int64_t> last_key_look_ms_;
  bool key_look_passed_over_ = false;
  Config config_;
  Screen screen_;
  Clock clock_;
  Disk disk_;
};

}  // namespace kor9
