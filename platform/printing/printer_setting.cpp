#include "platform/printing/printer_setting.h"

#include "platform/printer.h"

namespace kor9 {

namespace printer_kinds {

std::optional<std::string_view> after(std::string_view setting, std::string_view prefix) {
  if (setting.size() <= prefix.size() || !setting.starts_with(prefix)) return std::nullopt;
  return setting.substr(prefix.size());
}

}  // namespace printer_kinds

bool is_printer_setting(std::string_view setting) {
  using printer_kinds::after;
  // cups: alone is the default queue.
  return after(setting, "file:") || after(setting, "device:") || after(setting, "pipe:") ||
         after(setting, "pdf:") || setting.starts_with("cups:");
}

}  // namespace kor9
