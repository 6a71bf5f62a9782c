#include "platform/files/folder_entries.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

namespace kor9 {

namespace {
bool regular_file(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool same_name(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::filesystem::path find_entry(const std::filesystem::path& folder, std::string_view name) {
  if (auto exact = folder / std::string(name); regular_file(exact)) return exact;
  // Several host names can differ only in case; take the first in name
  // order so the choice does not depend on the directory's order.
  std::string best;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string candidate = it->path().filename().string();
    if (same_name(candidate, name) && (best.empty() || candidate < best) && regular_file(it->path())) {
      best = candidate;
    }
  }
  return best.empty() ? std::filesystem::path{} : folder / best;
}

}  // namespace kor9
