#pragma once
// The kinds of printer the set-up file can name (make_printer chooses one).
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/config.h"
#include "platform/printed_pages.h"
#include "platform/printer.h"

namespace kor9 {

class FaultPlan;

// A file, appended to by every run, or a device; both written through one
// descriptor per run.
class DescriptorPrinter final : public Printer {
 public:
  enum class Kind {
    file,    // created when missing, flushed to disk at the end of each run
    device,  // must exist; never created
  };
  DescriptorPrinter(std::filesystem::path path, Kind kind, std::chrono::milliseconds patience,
                    ErrorSink*& errors);
  ~DescriptorPrinter() override;

 protected:
  DosStatus start_run(std::string_view title) override;
  DosStatus send(std::string_view bytes, std::size_t& sent) override;
  DosStatus end_run() override;

 private:
  std::filesystem::path path_;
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

// Each run's pages as a PDF file of its own: the name given, or the first
// free one of NAME-2.EXT, NAME-3.EXT, ...
class PdfPrinter final : public Printer {
 public:
  PdfPrinter(std::filesystem::path path, Paper paper, double margin, bool auto_line_feed, FaultPlan* faults,
             ErrorSink*& errors);

 protected:
  DosStatus start_run(std::string_view title) override;
  DosStatus send(std::string_view bytes, std::size_t& sent) override;
  DosStatus end_run() override;

 private:
  std::filesystem::path path_;
  Paper paper_;
  double margin_;
  bool auto_line_feed_;
  FaultPlan* faults_;
  PageEmulation pages_;
  std::string title_;
};

// Each run a job on a print queue (the default one when queue is empty):
// its pages as a PDF, or with raw its bytes unchanged.
class CupsPrinter final : public Printer {
 public:
  CupsPrinter(std::string queue, bool raw, Paper paper, double margin, bool auto_line_feed,
              ErrorSink*& errors);

 protected:
  DosStatus start_run(std::string_view title) override;
  DosStatus send(std::string_view bytes, std::size_t& sent) override;
  DosStatus end_run() override;

 private:
  std::string queue_;
  bool raw_;
  Paper paper_;
  double margin_;
  bool auto_line_feed_;
  PageEmulation pages_;
  std::string bytes_;
  std::string title_;
};

// The title of a run's document or job: "Korvane: " and the run's title.
std::string document_title(std::string_view title);

}  // namespace kor9
