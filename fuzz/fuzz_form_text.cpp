// Any bytes as a text file opened in the print form editor: read into slots
// with a text space budget the first byte chooses, then lines inserted and
// deleted where the next bytes say, then saved and read back. The slots keep
// their number and width, the separators stay, a refused insert changes
// nothing, and what is saved reads back as it was.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "designer/form_text.h"

namespace {

void check_shape(const kor9::FormText& text) {
  if (text.slots.size() != static_cast<std::size_t>(text.capacity) + 1) std::abort();
  for (const auto& slot : text.slots) {
    if (slot.size() > static_cast<std::size_t>(text.width())) std::abort();
  }
}

void check_separators(const kor9::FormText& text) {
  for (int n = 1; n <= text.capacity; n += text.length()) {
    if (text.slot(n) != std::string(static_cast<std::size_t>(text.width()), kor9::kSeparatorCharacter))
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  // From just over the reserve to more than a full form needs.
  const int budget = kor9::kLowTextSpace + data[0] * 512;
  const auto mode = (data[1] & 1) != 0 ? kor9::EditMode::other_file : kor9::EditMode::print_form;
  const int edits = data[2] % 8;
  const int step = data[3];
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 4, size - 4);

  const auto loaded = kor9::load_form_text(bytes, mode, budget);
  if (!loaded) return 0;
  kor9::FormText text = loaded->text;
  check_shape(text);
  text.mark_separators();
  for (int k = 0; k < edits; ++k) {
    int current = 2 + (step * (k + 1) * 37) % (text.capacity - 1);
    if (text.is_separator(current)) ++current;
    if (k % 2 == 0) {
      const kor9::FormText before = text;
      if (!text.insert_line(current) && text.slots != before.slots) std::abort();
    } else {
      text.delete_line(current);
    }
    check_shape(text);
    check_separators(text);
  }

  const auto saved = kor9::form_file_bytes(text, mode);
  if (!saved) return 0;
  const auto again = kor9::load_form_text(*saved, mode);
  if (!again) std::abort();
  if (mode == kor9::EditMode::other_file) return 0;  // read back without a header, its capacity may differ
  const int last = kor9::last_text_slot(text.slots, text.length());
  for (int n = 1; n <= last; ++n) {
    if (again->text.slot(n) != text.slot(n)) std::abort();
  }
  return 0;
}
