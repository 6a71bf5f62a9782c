#pragma once
// A path taken from a file or a setting (a printer's file, a PDF's name) is
// opened inside the folder it is taken in: a symbolic link, a ".." or an
// absolute path that leads out of that folder is refused at the opening
// itself, so that a link put in place after any check is refused too. Only a
// path the user stands behind (named in the user's own set-up, or in a
// set-up the user trusted) may lead anywhere.
#include <sys/types.h>

#include <filesystem>

namespace kor9 {

enum class Reach {
  beneath,   // inside the folder only, through links that stay inside
  anywhere,  // wherever the path and its links lead
};

// open(2) of path, relative to folder or absolute, with flags and mode; the
// descriptor is closed in programs started from here, and an opening a
// signal interrupts is tried again. Reach::beneath resolves it inside
// folder (openat2 RESOLVE_BENEATH): a path that leads out is EXDEV. Where
// the kernel has no openat2 (or a sandbox refuses it), no link at all is
// followed (ELOOP), which refuses a link inside the folder too. Returns the descriptor, or -1 with
// errno set.
int open_from(const std::filesystem::path& folder, const std::filesystem::path& path, int flags, mode_t mode,
              Reach reach);

// Whether path, taken in folder, leads out of it (as open_from with
// Reach::beneath would refuse it): an absolute path elsewhere, a "..", or a
// link that points out. A path whose folders are missing leads nowhere yet.
bool leads_out_of(const std::filesystem::path& folder, const std::filesystem::path& path);

// The way open_from takes without openat2: each folder of path opened in
// turn, none of them through a link, and the file itself not through one
// either. Only the tests call it directly, to try the way a kernel without
// openat2 takes.
int open_beneath_by_components(const std::filesystem::path& folder, const std::filesystem::path& path,
                               int flags, mode_t mode);

}  // namespace kor9
