// make_printer stands apart from the printers' common steps: only the
// programs that print link it, and with it the loader of the print module.
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/printer.h"
#include "platform/printing/host_printers.h"
#include "platform/printing/module_printer.h"

namespace kor9 {

namespace {

// A request to the print module with the page settings both its printers take.
ModulePrinterRequest module_request(ModulePrinterRequest::Kind kind, const Config& config) {
  // Sets only what both kinds share; the caller adds the file's place and faults for a PDF, or the
  // queue and raw for a print queue.
  ModulePrinterRequest request;
  request.kind = kind;
  request.pages = config.page;
  return request;
}

}  // namespace

std::unique_ptr<Printer> make_printer(const Config& config, const std::filesystem::path& base,
                                      ErrorSink*& errors, std::chrono::milliseconds patience,
                                      FaultPlan* faults) {
  const std::optional<PrinterSetting> setting = printer_setting(config.printer);
  // Refused before anything is built, so a caller never gets a null printer for an unknown
  // setting.
  if (!setting) throw std::invalid_argument("no printer of the kind " + config.printer);
  // Unless the set-up allows leaving the folder, file, device and PDF printers are all given the
  // narrower reach.
  const Reach reach = config.printer_may_leave_folder ? Reach::anywhere : Reach::beneath;
  // A relative name lands under base, but an absolute one replaces base altogether, as the path
  // operator / works; reach is therefore passed along with the name. The pipe and cups cases take
  // the setting's rest as plain text instead.
  const std::filesystem::path named = base / std::string(setting->rest);
  switch (setting->kind) {
    case PrinterSetting::Kind::file:
      return std::make_unique<DescriptorPrinter>(PrinterFile{base, named, reach},
                                                 DescriptorPrinter::Kind::file, patience, errors);
    case PrinterSetting::Kind::device:
      return std::make_unique<DescriptorPrinter>(PrinterFile{base, named, reach},
                                                 DescriptorPrinter::Kind::device, patience, errors);
    case PrinterSetting::Kind::pipe:
      return std::make_unique<PipePrinter>(std::string(setting->rest), patience, errors);
    case PrinterSetting::Kind::pdf: {
      ModulePrinterRequest pdf = module_request(ModulePrinterRequest::Kind::pdf, config);
      pdf.path = named;
      pdf.folder = base;
      pdf.reach = reach;
      pdf.faults = faults;
      return std::make_unique<ModulePrinter>(std::move(pdf), errors);
    }
    case PrinterSetting::Kind::cups: {
      ModulePrinterRequest queue = module_request(ModulePrinterRequest::Kind::cups, config);
      // May be empty: CupsPrinter then asks for the default queue at each run.
      queue.queue = std::string(setting->rest);
      queue.raw = config.printer_raw;
      return std::make_unique<ModulePrinter>(std::move(queue), errors);
    }
  }
  // Every case above returns, so only a kind the switch does not list gets here.
  throw std::invalid_argument("no printer of the kind " + config.printer);
}

}  // namespace kor9
