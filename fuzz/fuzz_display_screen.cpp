// Any bytes as a display screen file: read them (both ways of taking N above
// 100), and when accepted write the fields and read them back unchanged; and
// read them as the record form does.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/formats/display_screen_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const bool cap : {false, true}) {
    const auto read = kor9::read_display_screen(bytes, {.cap_fields_at_100 = cap});
    if (!read) {
      if (read.reason.empty()) std::abort();
      continue;
    }
    if (read->fields.empty() || read->fields.size() > kor9::kMaxScreenFields) std::abort();
    const auto again = kor9::read_display_screen(kor9::write_display_screen(read->fields));
    if (!again || again->fields != read->fields || !again->total_matches()) std::abort();
  }
  // As the record form takes it: never a field on the status row, and the
  // total agrees unless more than 100 fields were cut to 100.
  if (const auto form = kor9::read_form_screen(bytes)) {
    for (const kor9::ScreenField& field : form->fields)
      if (field.row > 24) std::abort();
    if (!form->total_matches() && form->header_field_count <= static_cast<int>(form->fields.size()))
      std::abort();
  }
  return 0;
}
