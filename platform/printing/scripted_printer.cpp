/*
 * Keeps print runs in memory and fails on demand: each step first asks planned for a failure
 * queued by fail_next, and does its own work only when there is none.
 */
#include "platform/scripted_printer.h"

#include <algorithm>

#include "platform/dos_error.h"

namespace kor9 {

void ScriptedPrinter::fail_next(Step step, DosStatus error, int times) {
  for (int i = 0; i < times; ++i) failures_.push_back(Failure{step, error});
}

std::string ScriptedPrinter::bytes() const {
  std::string all;
  for (const std::string& run : runs_) all += run;
  return all;
}

DosStatus ScriptedPrinter::planned(Step step) {
  // Takes the oldest failure for this step and leaves those of other steps queued. Two failures
  // queued for Step::write fail two writes, and the third goes through.
  const auto it =
      std::find_if(failures_.begin(), failures_.end(), [&](const Failure& f) { return f.step == step; });
  if (it == failures_.end()) return dos::ok;
  const DosStatus error = it->error;
  failures_.erase(it);
  return error;
}

DosStatus ScriptedPrinter::start_run(std::string_view title) {
  // A failed start records nothing, so runs, titles and form lengths stay in step.
  if (const DosStatus error = planned(Step::open); error != dos::ok) return error;
  runs_.emplace_back();
  titles_.emplace_back(title);
  form_lines_.push_back(form_lines());
  return dos::ok;
}

DosStatus ScriptedPrinter::send(std::string_view bytes, std::size_t& sent) {
  sent = 0;
  if (const DosStatus error = planned(Step::write); error != dos::ok) return error;
  runs_.back() += bytes;
  sent = bytes.size();
  return dos::ok;
}

DosStatus ScriptedPrinter::end_run() { return planned(Step::close); }

}  // namespace kor9
