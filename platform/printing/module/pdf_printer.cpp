/*
 * Prints a run to a PDF file. start_run finds out whether the folder and a font will do, send only
 * feeds the bytes to the page emulation, and end_run has the document drawn in memory and then
 * written into the folder in one go.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/dos_error.h"
#include "platform/files/new_file.h"
#include "platform/printing/module/module_printers.h"
#include "platform/printing/module/pdf_pages.h"

namespace kor9 {

PdfPrinter::PdfPrinter(PrinterFile file, PageSettings pages, FaultPlan* faults, ErrorSink*& errors)
    : Printer(errors), file_(std::move(file)), faults_(faults), run_(std::move(pages)) {}

DosStatus PdfPrinter::open_folder(int& folder) const {
  const std::filesystem::path path = file_.path.parent_path();
  // A bare file name has an empty parent path, which stands for the current folder.
  return open_printer_file(file_, path.empty() ? "." : path, O_RDONLY | O_DIRECTORY, 0, folder);
}

DosStatus PdfPrinter::start_run(std::string_view title) {
  // What would stop the file at the end of the run is told at its start.
  int folder = -1;
  if (const DosStatus error = open_folder(folder); error != dos::ok) return error;
  // errno is kept here because the close that follows may change it.
  const int writable = ::faccessat(folder, ".", W_OK, 0) == 0 ? 0 : errno;
  ::close(folder);
  if (writable != 0) return dos_printer_error_from_errno(writable);
  if (!pdf_font_found()) return dos::device_unavailable;
  run_.start(title, form_lines());
  return dos::ok;
}

DosStatus PdfPrinter::send(std::string_view bytes, std::size_t& sent) {
  run_.feed(bytes);
  sent = bytes.size();
  return dos::ok;
}

DosStatus PdfPrinter::end_run() {
  std::string pdf;
  bool labels_cut = false;
  if (!run_.finish(pdf, labels_cut)) return dos::device_io_error;
  // Cut labels are only told of: the document is still written.
  if (labels_cut) notice(labels_cut_notice);
  int folder = -1;
  // Opened anew, since start_run closed its descriptor after the check.
  if (const DosStatus error = open_folder(folder); error != dos::ok) return error;
  std::filesystem::path written;
  const DosStatus error = write_new_file_in(folder, file_.path, pdf, written, faults_);
  ::close(folder);
  return error;
}

}  // namespace kor9
