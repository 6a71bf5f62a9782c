#include "platform/printer.h"

#include "platform/dos_error.h"

namespace kor9 {

DosStatus Printer::fail(DosStatus error) { return report(errors_, error); }

DosStatus Printer::open(std::string_view title, int form_lines) {
  // A run left open ends first; a failure ending it was reported, and the
  // new run is started either way.
  ignore_failure(close());
  form_lines_ = form_lines;
  if (const DosStatus error = start_run(title); error != dos::ok) return fail(error);
  open_ = true;
  return dos::ok;
}

DosStatus Printer::write(std::string_view bytes) {
  // Like writing to a channel that was never opened.
  if (!open_) return fail(dos::device_io_error);
  const std::size_t already_sent = retry_pending_ && bytes == failed_write_ ? failed_sent_ : 0;
  retry_pending_ = false;
  std::size_t sent = 0;
  const DosStatus error = send(bytes.substr(already_sent), sent);
  if (error == dos::ok) return dos::ok;
  retry_pending_ = true;
  failed_write_ = bytes;
  failed_sent_ = already_sent + sent;
  return fail(error);
}

DosStatus Printer::close() {
  if (!open_) return dos::ok;
  open_ = false;
  retry_pending_ = false;
  if (const DosStatus error = end_run(); error != dos::ok) return fail(error);
  return dos::ok;
}

}  // namespace kor9
