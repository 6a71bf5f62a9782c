#pragma once
// The printer on LPT1: one byte stream per print run that passes every byte
// unchanged (no line feed added after a carriage return, no line wrapped).
// Where the bytes go is the set-up file's `printer` setting; the machine
// owns the printer (Machine::printer()). Every failing step is reported to
// the running program's error handler and answered with its DOS error
// number: 24 time-out, 25 fault (not on line), 27 out of paper, 57 an
// input/output error, 68 not installed.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos_error.h"

namespace kor9 {

class ErrorSink;
class FaultPlan;
struct Config;

class Printer {
 public:
  explicit Printer(ErrorSink*& errors) : errors_(errors) {}
  virtual ~Printer() = default;
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Starts a print run. title names the run where the printer can show it
  // (a print queue's job title); byte streams ignore it. form_lines is the
  // page length in lines of the form the run prints (0: not told), by which
  // a printer that puts the pages onto a sheet of labels cuts the printed
  // strip into labels. A run still open is ended first.
  DosStatus open(std::string_view title = {}, int form_lines = 0);
  // Sends bytes unchanged. When a write fails part way, sending the same
  // bytes again (the retry after the error message) sends only the part that
  // had not gone out; any other bytes are sent whole.
  DosStatus write(std::string_view bytes);
  // Ends the run: everything written is delivered (flushed, the job ended).
  // The printer is closed afterwards whatever the answer. Closing a closed
  // printer does nothing.
  DosStatus close();
  bool is_open() const { return open_; }

 protected:
  int form_lines() const { return form_lines_; }
  // Keeps text to tell the user once the screen has ended (labels cut at
  // their foot, the reason a print queue gave for a failure): a printer of
  // the print module cannot reach the program's notes after the screen, the
  // module's loader hands them on.
  void notice(std::string text) { notices_.push_back(std::move(text)); }

  // What each kind of printer does; each answers a DOS error number and
  // reports nothing (the base class reports).
  virtual DosStatus start_run(std::string_view title) = 0;
  // Sends bytes; sent is how many went out, also when it fails.
  virtual DosStatus send(std::string_view bytes, std::size_t& sent) = 0;
  virtual DosStatus end_run() = 0;

 private:
  // It hands each step on to a printer the print module made.
  friend class ModulePrinter;

  DosStatus fail(DosStatus error);

  ErrorSink*& errors_;
  bool open_ = false;
  int form_lines_ = 0;
  std::vector<std::string> notices_;
  // The last write failed: its bytes, and how many of them went out.
  bool retry_pending_ = false;
  std::string failed_write_;
  std::size_t failed_sent_ = 0;
};

// How long the printer may make no progress (take no byte, or not finish a
// job once its stream is closed) before that is a time-out (24).
inline constexpr std::chrono::milliseconds printer_patience{30000};

// The printer the set-up's `printer` setting names (with its printer.page,
// printer.margin, printer.autolf and printer.raw), its relative file names
// taken from base (the folder the program started in):
//   file:NAME     each run appended to the file, flushed at its end;
//   pipe:COMMAND  one shell command per run reading the run on its input;
//   device:PATH   the run written to a device (or any existing file);
//   pdf:NAME      each run's pages as a PDF file of its own (NAME, else the
//                 first free of NAME-2.EXT, NAME-3.EXT, ...);
//   cups:QUEUE    each run a job on the print queue (cups: the default
//                 queue), titled "Korvane: " and the run's title: its pages
//                 as a PDF, or its bytes unchanged with printer.raw.
// faults (tests) fails the planned file operations of the PDF file.
// The set-up file's reader lets only these kinds through (printer_setting,
// platform/config.h); any other setting is a fault of the caller:
// std::invalid_argument.
std::unique_ptr<Printer> make_printer(const Config& config, const std::filesystem::path& base,
                                      ErrorSink*& errors,
                                      std::chrono::milliseconds patience = printer_patience,
                                      FaultPlan* faults = nullptr);

}  // namespace kor9
