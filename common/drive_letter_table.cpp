#include "common/drive_letter_table.h"

#include <algorithm>
#include <string_view>

namespace kor9 {

namespace {

constexpr std::string_view all_drives = "aAbBcCdDeEfFgGhHiIjJ";
constexpr std::size_t drive_c = 4;

std::string_view part(std::size_t from, int count) {
  if (count <= 0 || from >= all_drives.size()) return {};
  return all_drives.substr(from, static_cast<std::size_t>(count));
}

}  // namespace

std::string drive_letter_table(int diskettes, int logical) {
  const int fixed = 2 * (logical - diskettes) - (diskettes > 1 ? 0 : 2);
  // The fixed drives follow the diskette drives: from C with one or two of
  // them, right after the last one with more (else C and D would be listed
  // twice and the last fixed drives left out).
  const std::size_t first_fixed =
      std::max<std::size_t>(drive_c, 2 * static_cast<std::size_t>(std::max(diskettes, 0)));
  return std::string(part(0, 2 * diskettes)) + std::string(part(first_fixed, fixed));
}

}  // namespace kor9
