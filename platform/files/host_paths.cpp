/*
 * Judges host paths by a fresh stat, which follows links, and turns a refused write into a
 * DosStatus through the caller's FileFailures.
 */
#include "platform/files/host_paths.h"

#include <sys/stat.h>
#include <unistd.h>

namespace kor9 {

bool folder_exists(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writable(const std::filesystem::path& path) {
  struct stat st {};
  // Any stat failure passes as writable, not only a missing file, so the caller's later open must
  // still be checked.
  if (::stat(path.c_str(), &st) != 0) return true;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
}

DosStatus write_protected(const std::filesystem::path& path, FileFailures& failures) {
  return failures.found(dos::write_protected, "open", path, "nobody may write the file or its folder");
}

}  // namespace kor9
