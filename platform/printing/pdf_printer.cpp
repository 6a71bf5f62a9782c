/*
 * Prints a run into a PDF file by way of pages kept in memory. Starting a run checks the folder
 * and the font, sending only feeds the page emulation, and ending the run draws the pages and
 * writes the file in one go. The folder is opened once for the check and again for the writing, so
 * no descriptor is held while the program prints.
 */
#include <fcntl.h>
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

PageEmulation run_pages(const PageLayout& layout, bool auto_line_feed, int form_lines) {
  // With labels and form_lines 6, the sixth line feed starts the next label; 0 lets pages end by
  // the distance moved down the form.
  return PageEmulation(auto_line_feed, layout.labels ? form_lines : 0);
}

PdfPrinter::PdfPrinter(PrinterFile file, PageLayout layout, bool auto_line_feed, FaultPlan* faults,
                       ErrorSink*& errors)
    : Printer(errors),
      file_(std::move(file)),
      layout_(std::move(layout)),
      auto_line_feed_(auto_line_feed),
      faults_(faults) {}

DosStatus PdfPrinter::open_folder(int& folder) const {
  const std::filesystem::path path = file_.path.parent_path();
  return open_printer_file(file_, path.empty() ? "." : path, O_RDONLY | O_DIRECTORY, 0, folder);
}

DosStatus PdfPrinter::start_run(std::string_view title) {
  // What would stop the file at the end of the run is told at its start.
  int folder = -1;
  if (const DosStatus error = open_folder(folder); error != dos::ok) return error;
  // errno is kept before close, which could change it.
  const int writable = ::faccessat(folder, ".", W_OK, 0) == 0 ? 0 : errno;
  ::close(folder);
  if (writable != 0) return dos_printer_error_from_errno(writable);
  if (!pdf_font_found()) return dos::device_unavailable;
  pages_ = run_pages(layout_, auto_line_feed_, form_lines());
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
  bool labels_cut = false;
  if (!make_pdf(pages_.pages(), layout_, title_, pdf, labels_cut)) return dos::device_io_error;
  // Dropped once drawn, so the pages are gone even when the writing below fails.
  pages_ = PageEmulation();
  if (labels_cut) notice(labels_cut_notice);
  int folder = -1;
  if (const DosStatus error = open_folder(folder); error != dos::ok) return error;
  std::filesystem::path written;
  const DosStatus error = write_new_file_in(folder, file_.path, pdf, written, faults_);
  ::close(folder);
  return error;
}

}  // namespace kor9
