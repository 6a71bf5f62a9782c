#pragma once
// What the host says of a path, asked alike by the drive table and the
// whole-file replace.
#include <filesystem>

#include "platform/dos_error.h"
#include "platform/file_failures.h"

namespace kor9 {

bool folder_exists(const std::filesystem::path& path);

// Whether the file or folder may be written: the permission bits as well as
// access(), for a process running as root is let through by access(), but a
// folder or file nobody may write is the write-protected diskette, for root
// too. A missing file may: it is created, and its folder decides.
bool writable(const std::filesystem::path& path);

// The write-protected diskette (70) at path.
DosStatus write_protected(const std::filesystem::path& path, FileFailures& failures);

}  // namespace kor9
