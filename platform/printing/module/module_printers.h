#pragma once
// The printers that draw pages (cairo, fontconfig) or reach print queues
// (libcups). They live in the print module, which a program loads the first
// time a run prints to one, so that programs that never do are spared those
// libraries.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/page_settings.h"
#include "platform/printer.h"
#include "platform/printing/module/pdf_run.h"
#include "platform/printing/printer_file.h"

namespace kor9 {

class FaultPlan;

// Each run's pages as a PDF file of its own: the name given, or the first
// free one of NAME-2.EXT, NAME-3.EXT, ..., in the file's folder as reached
// from the start folder.
class PdfPrinter final : public Printer {
 public:
  PdfPrinter(PrinterFile file, PageSettings pages, FaultPlan* faults, ErrorSink*& errors);

 protected:
  DosStatus start_run(std::string_view title) override;
  DosStatus send(std::string_view bytes, std::size_t& sent) override;
  DosStatus end_run() override;

 private:
  // The file's folder, opened for reading (a descriptor, or -1 with the
  // error as the answer).
  DosStatus open_folder(int& folder) const;

  PrinterFile file_;
  FaultPlan* faults_;
  PdfRun run_;
};

// Each run a job on a print queue (the default one when queue is empty):
// its pages as a PDF, or with raw its bytes unchanged.
class CupsPrinter final : public Printer {
 public:
  CupsPrinter(std::string queue, bool raw, PageSettings pages, ErrorSink*& errors);

 protected:
  DosStatus start_run(std::string_view title) override;
  DosStatus send(std::string_view bytes, std::size_t& sent) override;
  DosStatus end_run() override;

 private:
  // error, the print service's reason for it noticed when it is one.
  DosStatus refused(DosStatus error);

  std::string queue_;
  bool raw_;
  PdfRun run_;  // its title also a raw job's
  std::string bytes_;
};

// The print service's default queue; empty when it has none or does not
// answer.
std::string default_queue_name();

}  // namespace kor9
