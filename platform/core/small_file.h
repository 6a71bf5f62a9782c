#pragma once
// The bytes of a small file the host keeps (a process's stat line, the
// system's paper size, the user's folders), read at once, without the C++
// file streams: their locale is what a program would set up for them alone
// before its first screen.
#include <cstddef>
#include <filesystem>
#include <string>

namespace kor9 {

// At most the first `most` bytes of the file; none when it cannot be opened
// or read.
std::string read_small_file(const std::filesystem::path& path, std::size_t most);

}  // namespace kor9
