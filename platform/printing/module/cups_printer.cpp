#include <cups/cups.h>

#include <string>
#include <utility>

#include "platform/dos_error.h"
#include "platform/printing/module/module_printers.h"
#include "platform/printing/module/pdf_pages.h"
#include "platform/shown_text.h"

namespace kor9 {

namespace {

// What a print queue's refusal is to the programs.
DosStatus dos_error_from_queue(ipp_status_t status) {
  switch (status) {
    case IPP_STATUS_ERROR_NOT_FOUND:
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:  // no print service to reach
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_POSSIBLE:
      return dos::device_unavailable;
    case IPP_STATUS_ERROR_TIMEOUT:
      return dos::device_timeout;
    default:  // not accepting jobs, stopped, busy, refused the document
      return dos::device_fault;
  }
}

// The queue's name (the default queue's when name is empty), or empty when
// there is no such queue.
std::string queue_name(const std::string& name) {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.empty() ? nullptr : name.c_str(), nullptr);
  if (dest == nullptr) return {};
  std::string found = dest->name;
  cupsFreeDests(1, dest);
  return found;
}

// Submits document as one job; ok or a DOS error.
DosStatus submit(const std::string& queue, const std::string& title, const char* format,
                 const std::string& document) {
  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), 0, nullptr);
  if (job == 0) return dos_error_from_queue(cupsLastError());
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, title.c_str(), format, 1) !=
          HTTP_STATUS_CONTINUE ||
      cupsWriteRequestData(CUPS_HTTP_DEFAULT, document.data(), document.size()) != HTTP_STATUS_CONTINUE) {
    const DosStatus error = dos_error_from_queue(cupsLastError());
    cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
    return error == dos::ok ? dos::device_fault : error;
  }
  const ipp_status_t status = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
  return status <= IPP_STATUS_OK_EVENTS_COMPLETE ? dos::ok : dos_error_from_queue(status);
}

}  // namespace

std::string default_queue_name() { return queue_name({}); }

CupsPrinter::CupsPrinter(std::string queue, bool raw, PageSettings pages, ErrorSink*& errors)
    : Printer(errors), queue_(std::move(queue)), raw_(raw), run_(std::move(pages)) {}

DosStatus CupsPrinter::start_run(std::string_view title) {
  // A queue that is not there is a port not installed, told before the run.
  if (queue_name(queue_).empty()) return refused(dos_error_from_queue(cupsLastError()));
  if (!raw_ && !pdf_font_found()) return dos::device_unavailable;
  run_.start(title, form_lines());
  bytes_.clear();
  return dos::ok;
}

DosStatus CupsPrinter::refused(DosStatus error) {
  if (error == dos::ok) return error;
  const std::string reason = cupsLastErrorString();
  if (!reason.empty())
    notice("DOS error " + std::to_string(error.number()) + ": the print queue: " + shown_text(reason));
  return error;
}

DosStatus CupsPrinter::send(std::string_view bytes, std::size_t& sent) {
  if (raw_) {
    bytes_ += bytes;
  } else {
    run_.feed(bytes);
  }
  sent = bytes.size();
  return dos::ok;
}

DosStatus CupsPrinter::end_run() {
  const std::string queue = queue_name(queue_);
  if (queue.empty()) return refused(dos_error_from_queue(cupsLastError()));
  if (raw_) return refused(submit(queue, run_.title(), CUPS_FORMAT_RAW, std::exchange(bytes_, {})));
  std::string pdf;
  bool labels_cut = false;
  if (!run_.finish(pdf, labels_cut)) return dos::device_io_error;
  if (labels_cut) notice(labels_cut_notice);
  return refused(submit(queue, run_.title(), CUPS_FORMAT_PDF, pdf));
}

}  // namespace kor9
