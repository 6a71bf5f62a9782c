/*
 * Splits a printer setting into its kind and the text after the kind's prefix: "pdf:out.pdf" gives
 * Kind::pdf and "out.pdf", while "pdf:" alone gives nothing.
 */
#include <array>
#include <utility>

#include "platform/config.h"

namespace kor9 {

std::optional<PrinterSetting> printer_setting(std::string_view setting) {
  using Kind = PrinterSetting::Kind;
  static constexpr std::array<std::pair<std::string_view, Kind>, 5> kinds{{{"file:", Kind::file},
                                                                           {"device:", Kind::device},
                                                                           {"pipe:", Kind::pipe},
                                                                           {"pdf:", Kind::pdf},
                                                                           {"cups:", Kind::cups}}};
  for (const auto& [word, kind] : kinds) {
    // The prefix must match exactly from the first character, so "PDF:out.pdf" or a leading blank
    // matches no kind and ends in nullopt.
    if (!setting.starts_with(word)) continue;
    const std::string_view rest = setting.substr(word.size());
    // cups: alone is the default queue; every other kind names something.
    if (rest.empty() && kind != Kind::cups) return std::nullopt;
    return PrinterSetting{kind, rest};
  }
  return std::nullopt;
}

}  // namespace kor9
