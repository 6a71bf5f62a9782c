#pragma once
// Giving a finished temporary file a name that was free, in one step that
// fails where another program has taken the name meanwhile, so that its
// file is never written over.
#include <filesystem>

namespace kor9 {

// Renames temporary to target unless target exists. Answers 0, or the
// host's errno: EEXIST when the name is taken, and then both files are as
// they were. Where the file system cannot refuse a taken name in a rename,
// the name is given by a link.
int rename_without_replacing(const std::filesystem::path& temporary, const std::filesystem::path& target);

// The same by a hard link to target and the temporary name removed; where
// the file system has no links either, a rename onto a name found free.
int link_without_replacing(const std::filesystem::path& temporary, const std::filesystem::path& target);

// rename_without_replacing with both names in the folder open as folder
// (a descriptor; AT_FDCWD for the current folder), so that nothing leads the
// names elsewhere once the folder is open.
int rename_without_replacing_in(int folder, const std::filesystem::path& temporary,
                                const std::filesystem::path& target);

}  // namespace kor9
