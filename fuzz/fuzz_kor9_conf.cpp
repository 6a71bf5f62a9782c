// Any bytes as a kor9.conf: the settings read stay in their ranges (a sheet
// of labels on its paper), and the messages about the lines stay few, short
// and free of control bytes, since they are shown on the terminal before
// the screen starts; the printer setting as the trust question shows it is
// short and plain ASCII, its two ends in it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/config.h"
#include "platform/config_trust.h"
#include "platform/cp437.h"

namespace {

// Well-formed UTF-8 without a C0 or C1 control or DEL.
bool safe_on_a_terminal(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto [code_point, length] = kor9::utf8_code_point(text, at);
    if (length == 0 || code_point < 0x20 || (code_point >= 0x7f && code_point < 0xa0)) return false;
    at += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> messages;
  const kor9::Config config = kor9::Config::parse(text, messages);
  if (config.diskettes < 1 || config.diskettes > 4) std::abort();
  if (config.current < 'A' || config.current > 'J') std::abort();
  if (const auto& s = config.printer_labels) {
    // A sheet read is one whose labels lie apart on its paper.
    const double paper_width = s->paper == kor9::Paper::a4 ? 210 / 25.4 : 8.5;
    const double paper_height = s->paper == kor9::Paper::a4 ? 297 / 25.4 : 11;
    if (s->across < 1 || s->down < 1 || !(s->width > 0) || !(s->height > 0)) std::abort();
    if (!(s->left + (s->across - 1) * s->pitch_across + s->width <= paper_width + 1e-3)) std::abort();
    if (!(s->top + (s->down - 1) * s->pitch_down + s->height <= paper_height + 1e-3)) std::abort();
  }
  for (const double offset : {config.labels_offset_right, config.labels_offset_down}) {
    if (!(offset >= -1.001 && offset <= 1.001)) std::abort();
  }
  if (messages.size() > 22) std::abort();
  for (const std::string& message : messages) {
    if (message.size() > 500 || !safe_on_a_terminal(message)) std::abort();
  }
  const std::string shown = kor9::shown_in_question(config.printer);
  if (shown.size() > 540) std::abort();
  for (const char c : shown) {
    if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) > '~') std::abort();
  }
  const std::string_view printer = config.printer;
  if (!printer.empty() && printer.front() != ' ' && shown.front() != printer.front()) std::abort();
  if (!printer.empty() && printer.back() > ' ' && printer.back() < '~' && printer.back() != '\\' &&
      shown.back() != printer.back())
    std::abort();
  return 0;
}
