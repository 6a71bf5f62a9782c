// Any bytes as a text read as a number: the value is finite and within the
// largest magnitude, the scan ends inside the text, and a value written as a
// text-file number reads back within its 7 significant digits.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/formats/text_number.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const kor9::NumberScan scan = kor9::scan_number(text);
  if (!std::isfinite(scan.value) || std::fabs(scan.value) > 1.8e38 || scan.end > text.size()) std::abort();
  if (!scan.had_digits && scan.value != 0) std::abort();
  const std::string written = kor9::text_file_number(scan.value);
  if (written.size() < 3 || written.back() != ' ' || (written[0] != ' ' && written[0] != '-')) std::abort();
  // Near the smallest magnitude the 7 digits may round below it, where readings become 0.
  const double back = kor9::number_value(written);
  if (std::fabs(scan.value) > 1e-38 && std::fabs(back - scan.value) > std::fabs(scan.value) * 1e-6)
    std::abort();
  return 0;
}
