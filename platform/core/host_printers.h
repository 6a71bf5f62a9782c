#pragma once
// The kinds of printer the set-up file can name (make_printer chooses one).
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/config.h"
#include "platform/core/printer_file.h"
#include "platform/printer.h"

namespace kor9 {

// A file, appended to by every run, or a device; both written through one
// descriptor per run, opened no farther than the setting may reach.
class DescriptorPrinter final : public Printer {
 public:
  enum class Kind {
    file,    // created when missing, flushed to disk at the end of each run
    device,  // must exist; never created
  };
  DescriptorPrinter(PrinterFile file, Kind kind, std::chrono::milliseconds patience, ErrorSink*& errors);
  ~DescriptorPrinter() override;

 protected:
  DosStatus start_run(std::string_view title) override;
  DosStatus send(std::string_view bytes, std::size_t& sent) override;
  DosStatus end_run() override;

 private:
  PrinterFile file_;
  Kind kind_;
  std::chrono::milliseconds patience_;
  int fd_ = -1;
};

// A shell command per run, its standard input the run's bytes.
class PipePrinter final : public Printer {
 public:
  PipePrinter(std::string command, std::chrono::milliseconds patience, ErrorSink*& errors);
  ~PipePrinter() override;

 protected:
  DosStatus start_run(std::string_view title) override;
  DosStatus send(std::string_view bytes, std::size_t& sent) override;
  DosStatus end_run() override;

 private:
  // Gives up the command of this run without waiting for it.
  void let_go();

  std::string command_;
  std::chrono::milliseconds patience_;
  int input_ = -1;  // the command's standard input, our end
  pid_t pid_ = -1;  // the command of this run
  int pidfd_ = -1;  // waits for its end in poll
  // A write found the command gone; that has been reported.
  bool ended_early_ = false;
};

}  // namespace kor9
