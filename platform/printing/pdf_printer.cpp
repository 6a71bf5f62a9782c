/*
 * Gathers a run's bytes as emulated pages in memory and turns them into one PDF file only when the
 * run ends. start_run checks what it can and begins with empty pages, send only feeds them, and
 * end_run draws the document and writes it.
 */
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/core/new_file.h"
#include "platform/dos_error.h"
#include "platform/printing/module_printers.h"
#include "platform/printing/pdf_pages.h"

namespace kor9 {

std::string document_title(std::string_view title) {
  return title.empty() ? std::string("Korvane") : "Korvane: " + std::string(title);
}

PdfPrinter::PdfPrinter(std::filesystem::path path, Paper paper, double margin, bool auto_line_feed,
                       FaultPlan* faults, ErrorSink*& errors)
    : Printer(errors),
      path_(std::move(path)),
      paper_(paper),
      margin_(margin),
      auto_line_feed_(auto_line_feed),
      faults_(faults) {}

DosStatus PdfPrinter::start_run(std::string_view title) {
  // What would stop the file at the end of the run is told at its start.
  const std::filesystem::path folder = path_.parent_path().empty() ? "." : path_.parent_path();
  // A bare file name has an empty parent, and access fails on an empty path, so the current folder
  // stands in for it.
  if (::access(folder.c_str(), W_OK) != 0) return dos_printer_error_from_errno(errno);
  if (!pdf_font_found()) return dos::device_unavailable;
  pages_ = PageEmulation(auto_line_feed_);
  title_ = document_title(title);
  return dos::ok;
}

DosStatus PdfPrinter::send(std::string_view bytes, std::size_t& sent) {
  pages_.feed(bytes);
  sent = bytes.size();
  return dos::ok;
}

DosStatus PdfPrinter::end_run() {
  std::string pdf;
  if (!make_pdf(pages_.pages(), paper_, margin_, title_, pdf)) return dos::device_io_error;
  // The whole document is in pdf by now, so the pages can go before the file is written.
  pages_ = PageEmulation(auto_line_feed_);
  std::filesystem::path written;
  return write_new_file(path_, pdf, written, faults_);
}

}  // namespace kor9
