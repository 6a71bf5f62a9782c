// Any bytes as a print form file, through the header reader, the printing
// reader and the editing reader in both modes; a form read for editing is
// written and read back, and must give the same settings and text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/formats/print_form_file.h"

namespace {

void check_round_trip(const kor9::EditedForm& form) {
  const auto bytes = kor9::write_print_form(form.settings, form.slots, kor9::EditMode::print_form);
  if (!bytes) {
    if (kor9::last_text_slot(form.slots, form.settings.page_length) != 0) std::abort();
    return;
  }
  const auto again = kor9::read_print_form_for_editing(*bytes, kor9::EditMode::print_form);
  if (!again || !again->had_header) std::abort();
  kor9::PrintFormSettings expected = form.settings;
  if (!kor9::marker_reads_back(expected.marker)) expected.marker = again->settings.marker;
  if (again->settings != expected) std::abort();
  // Blank slots after the last text are not written; a file read without a header may have had the
  // smaller capacity. Up to the last text the slots must agree, after it the new ones are empty.
  const auto last = static_cast<std::size_t>(kor9::last_text_slot(form.slots, form.settings.page_length));
  if (again->slots.size() < last) std::abort();
  for (std::size_t i = 0; i < again->slots.size(); ++i) {
    if (i < last ? again->slots[i] != form.slots[i] : !again->slots[i].empty()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto header = kor9::read_print_form_header(bytes);
  const auto printable = kor9::read_print_form_for_printing(bytes);
  if (printable && !header) std::abort();
  for (const auto mode : {kor9::EditMode::print_form, kor9::EditMode::other_file}) {
    const auto form = kor9::read_print_form_for_editing(bytes, mode);
    if (static_cast<bool>(form) != static_cast<bool>(header)) std::abort();
    if (!form) continue;
    const auto& s = form->settings;
    if (s.marker.empty() || s.marker.size() > 3 || s.page_width < 4 || s.page_width > 79) std::abort();
    if (form->slots.size() != static_cast<std::size_t>(form->capacity) + 1) std::abort();
    for (const auto& slot : form->slots) {
      if (slot.size() > static_cast<std::size_t>(s.page_width)) std::abort();
    }
    if (mode == kor9::EditMode::print_form) check_round_trip(*form);
  }
  return 0;
}
