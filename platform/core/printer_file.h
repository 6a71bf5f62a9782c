#pragma once
// The file a printer writes (file:, pdf:): its path taken in the folder the
// program started in and opened no farther than its setting may reach. The
// screen shows a refusal as a printer not installed; its reason goes to
// standard error once the screen has ended (at once under KOR9_TRACE=1),
// and the cause of any other failed opening under KOR9_TRACE=1.
#include <sys/types.h>

#include <filesystem>

#include "platform/core/open_beneath.h"
#include "platform/dos_error.h"

namespace kor9 {

struct PrinterFile {
  std::filesystem::path folder;  // the folder the program started in
  std::filesystem::path path;    // the setting's, in folder or absolute
  Reach reach = Reach::beneath;
};

// Opens what (the printer's path, or for a PDF its folder) as open_from
// does from file's folder with file's reach; fd is the descriptor, or the
// DOS printer error is returned (68 for a path that leads out).
[[nodiscard]] DosStatus open_printer_file(const PrinterFile& file, const std::filesystem::path& what,
                                          int flags, mode_t mode, int& fd);

}  // namespace kor9
