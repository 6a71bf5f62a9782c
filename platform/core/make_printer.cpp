// make_printer stands apart from the printers' common steps: only the
// programs that print link it, and with it the loader of the print module.
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/core/host_printers.h"
#include "platform/core/module_printer.h"
#include "platform/core/printer_setting.h"
#include "platform/printer.h"

namespace kor9 {

namespace {

using printer_kinds::after;

// A request to the print module with the page settings both its printers take.
ModulePrinterRequest module_request(ModulePrinterRequest::Kind kind, const Config& config) {
  ModulePrinterRequest request;
  // Only the shared settings are filled in here; make_printer adds path, folder, reach and faults
  // for a PDF, or queue and raw for CUPS.
  request.kind = kind;
  request.paper = config.printer_page;
  request.margin = config.printer_margin;
  request.auto_line_feed = config.printer_autolf;
  request.labels = config.printer_labels;
  if (request.labels) {
    // The offsets shift the labels' start: a left of 5 with labels_offset_right 2 becomes 7.
    request.labels->left += config.labels_offset_right;
    request.labels->top += config.labels_offset_down;
  }
  return request;
}

}  // namespace

// Chooses the printer by the prefix of config.printer and gives it the rest of the setting.
// patience goes only to the file, device and pipe printers, and faults only to the PDF printer.
std::unique_ptr<Printer> make_printer(const Config& config, const std::filesystem::path& base,
                                      ErrorSink*& errors, std::chrono::milliseconds patience,
                                      FaultPlan* faults) {
  const std::string_view setting = config.printer;
  const Reach reach = config.printer_may_leave_folder ? Reach::anywhere : Reach::beneath;
  if (const auto name = after(setting, "file:")) {
    // Joining with base keeps a relative name inside it, but an absolute name replaces base: with
    // base /a, out.txt becomes /a/out.txt while /b/out.txt stays as it is. So reach has to go
    // along, to decide at the opening whether the path may leave base.
    return std::make_unique<DescriptorPrinter>(PrinterFile{base, base / std::string(*name), reach},
                                               DescriptorPrinter::Kind::file, patience, errors);
  }
  if (const auto path = after(setting, "device:")) {
    return std::make_unique<DescriptorPrinter>(PrinterFile{base, base / std::string(*path), reach},
                                               DescriptorPrinter::Kind::device, patience, errors);
  }
  if (const auto command = after(setting, "pipe:")) {
    return std::make_unique<PipePrinter>(std::string(*command), patience, errors);
  }
  if (const auto name = after(setting, "pdf:")) {
    ModulePrinterRequest pdf = module_request(ModulePrinterRequest::Kind::pdf, config);
    pdf.path = base / std::string(*name);
    pdf.folder = base;
    pdf.reach = reach;
    pdf.faults = faults;
    return std::make_unique<ModulePrinter>(std::move(pdf), errors);
  }
  if (setting.starts_with("cups:")) {
    ModulePrinterRequest queue = module_request(ModulePrinterRequest::Kind::cups, config);
    // 5 is the length of "cups:", so cups:office names the queue office.
    queue.queue = std::string(setting.substr(5));
    queue.raw = config.printer_raw;
    return std::make_unique<ModulePrinter>(std::move(queue), errors);
  }
  // A setting with none of these prefixes is thrown as an exception, not returned as a DOS error,
  // since there is no printer to hand back.
  throw std::invalid_argument("no printer of the kind " + std::string(setting));
}

}  // namespace kor9
