#pragma once
// A whole file written as a new file beside the ones already there, never
// over one of them and never seen half written.
#include <filesystem>
#include <string_view>

#include "platform/dos_error.h"

namespace kor9 {

class FaultPlan;

// What a new file does when its name is taken: it takes the next free
// numbered name, or it is not written at all.
enum class WhenTaken { next_free_name, leave };

// Writes bytes to a new file at path or, when that name is taken, at the
// first free one of NAME-2.EXT, NAME-3.EXT and so on: the bytes go to a
// temporary file in the same folder, are flushed, and the file is then given
// the free name (a name that appeared meanwhile is stepped past, not written
// over) and the folder flushed. written is the path given. Returns ok or the
// printer's DOS error for the failure; when the bytes could not be written
// or named, no file is left. faults (tests) fails its planned operations.
// With WhenTaken::leave only path itself is tried: when it is taken, nothing
// is written, written is empty and ok is returned.
DosStatus write_new_file(const std::filesystem::path& path, std::string_view bytes,
                         std::filesystem::path& written, FaultPlan* faults = nullptr,
                         WhenTaken when_taken = WhenTaken::next_free_name);
// The same in the folder open as folder (a descriptor opened for reading):
// the file is named path's file name there, wherever path's folder leads by
// now, and written is that name in path's folder.
DosStatus write_new_file_in(int folder, const std::filesystem::path& path, std::string_view bytes,
                            std::filesystem::path& written, FaultPlan* faults = nullptr,
                            WhenTaken when_taken = WhenTaken::next_free_name);

// The name NAME-n.EXT for path NAME.EXT (NAME-n without an extension).
std::filesystem::path numbered_name(const std::filesystem::path& path, int n);

}  // namespace kor9
