// The entries of the print module (kor9-print.so), loaded by a program the
// first time a run prints to a PDF file or a print queue, and by the first
// start to learn the default print queue.
#include "platform/printing/print_module.h"

#include <type_traits>

#include "platform/printing/module_printers.h"

extern "C" __attribute__((visibility("default"))) kor9::Printer* kor9_make_module_printer(
    const kor9::ModulePrinterRequest& request, kor9::ErrorSink*& errors) {
  using Kind = kor9::ModulePrinterRequest::Kind;
  const kor9::PageLayout layout{request.paper, request.margin, request.labels};
  if (request.kind == Kind::pdf) {
    return new kor9::PdfPrinter({request.folder, request.path, request.reach}, layout, request.auto_line_feed,
                                request.faults, errors);
  }
  return new kor9::CupsPrinter(request.queue, request.raw, layout, request.auto_line_feed, errors);
}

extern "C" __attribute__((visibility("default"))) bool kor9_default_print_queue(std::string& queue) {
  queue = kor9::default_queue_name();
  return !queue.empty();
}

// The programs call them through these types.
static_assert(std::is_same_v<decltype(&kor9_make_module_printer), kor9::MakeModulePrinter>);
static_assert(std::is_same_v<decltype(&kor9_default_print_queue), kor9::DefaultPrintQueue>);
