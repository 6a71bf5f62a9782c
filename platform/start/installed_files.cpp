/*
 * Looks for a shared folder first relative to the running executable, then at the fixed installed
 * place.
 */
#include "platform/installed_files.h"

#include <system_error>

namespace kor9 {

std::filesystem::path executable_folder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

std::filesystem::path installed_folder(std::string_view name) {
  const std::filesystem::path beside = executable_folder();
  for (const std::filesystem::path& shared :
       {beside.empty() ? beside : beside / KOR9_SHARED_FILES_FROM_PROGRAMS,
        std::filesystem::path(KOR9_SHARED_FILES_INSTALLED)}) {
    // An empty path joined with name would be looked up in the current folder.
    if (shared.empty()) continue;
    const std::filesystem::path folder = (shared / name).lexically_normal();
    std::error_code error;
    // With error passed, a candidate that cannot be examined counts as absent instead of throwing.
    if (std::filesystem::is_directory(folder, error)) return folder;
  }
  return {};
}

}  // namespace kor9
