// Any bytes as a kor9.conf: the settings read stay in their ranges (a sheet
// of labels on its paper), and the
// messages about the lines stay few, short and printable, since they are
// shown on the terminal before the screen starts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/config.h"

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
    if (message.size() > 300) std::abort();
    for (const char c : message) {
      if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) > '~') std::abort();
    }
  }
  return 0;
}
