/*
 * Runs a printer as a series of print runs and picks the printer a setting asks for. open ends any
 * run still open and starts the next, write passes its bytes to send, and close ends the run;
 * failures of these go through fail to the error sink. A failed write is remembered, so the same
 * text written again goes on where it stopped. make_printer tells the kinds apart by the prefix of
 * the setting.
 */
#include "platform/printer.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/core/host_printers.h"
#include "platform/core/module_printer.h"
#include "platform/core/printer_setting.h"
#include "platform/dos_error.h"

namespace kor9 {

DosStatus Printer::fail(DosStatus error) { return report(errors_, error); }

DosStatus Printer::open(std::string_view title) {
  // A run left open ends first; a failure ending it was reported, and the
  // new run is started either way.
  ignore_failure(close());
  if (const DosStatus error = start_run(title); error != dos::ok) return fail(error);
  open_ = true;
  return dos::ok;
}

DosStatus Printer::write(std::string_view bytes) {
  // Like writing to a channel that was never opened.
  if (!open_) return fail(dos::device_io_error);
  // If 4 of 10 bytes went out before the failure, the same 10 bytes written again start at offset
  // 4, so nothing prints twice. Different bytes are sent whole.
  const std::size_t already_sent = retry_pending_ && bytes == failed_write_ ? failed_sent_ : 0;
  retry_pending_ = false;
  std::size_t sent = 0;
  const DosStatus error = send(bytes.substr(already_sent), sent);
  if (error == dos::ok) return dos::ok;
  retry_pending_ = true;
  failed_write_ = bytes;
  // Counted from the start of the whole text, not of this attempt: 4 sent earlier and 3 now make
  // 7.
  failed_sent_ = already_sent + sent;
  return fail(error);
}

DosStatus Printer::close() {
  if (!open_) return dos::ok;
  // Cleared before end_run, so a run whose end fails still counts as closed and a second close
  // does nothing.
  open_ = false;
  retry_pending_ = false;
  if (const DosStatus error = end_run(); error != dos::ok) return fail(error);
  return dos::ok;
}

namespace {

using printer_kinds::after;

}  // namespace

std::unique_ptr<Printer> make_printer(const Config& config, const std::filesystem::path& base,
                                      ErrorSink*& errors, std::chrono::milliseconds patience,
                                      FaultPlan* faults) {
  const std::string_view setting = config.printer;
  if (const auto name = after(setting, "file:")) {
    // An absolute name replaces base, as joining paths with / does.
    return std::make_unique<DescriptorPrinter>(base / std::string(*name), DescriptorPrinter::Kind::file,
                                               patience, errors);
  }
  if (const auto path = after(setting, "device:")) {
    return std::make_unique<DescriptorPrinter>(base / std::string(*path), DescriptorPrinter::Kind::device,
                                               patience, errors);
  }
  if (const auto command = after(setting, "pipe:")) {
    return std::make_unique<PipePrinter>(std::string(*command), patience, errors);
  }
  if (const auto name = after(setting, "pdf:")) {
    ModulePrinterRequest pdf;
    pdf.kind = ModulePrinterRequest::Kind::pdf;
    pdf.path = base / std::string(*name);
    pdf.paper = config.printer_page;
    pdf.margin = config.printer_margin;
    pdf.auto_line_feed = config.printer_autolf;
    pdf.faults = faults;
    return std::make_unique<ModulePrinter>(std::move(pdf), errors);
  }
  if (setting.starts_with("cups:")) {
    ModulePrinterRequest queue;
    queue.kind = ModulePrinterRequest::Kind::cups;
    // The 5 skips the prefix cups: itself.
    queue.queue = std::string(setting.substr(5));
    queue.raw = config.printer_raw;
    queue.paper = config.printer_page;
    queue.margin = config.printer_margin;
    queue.auto_line_feed = config.printer_autolf;
    return std::make_unique<ModulePrinter>(std::move(queue), errors);
  }
  throw std::invalid_argument("no printer of the kind " + std::string(setting));
}

}  // namespace kor9
