#pragma once
// Finding a file in a host folder by an 8.3 name without regard to letter
// case; shared by the disk and the scripted machine's test helpers.
#include <filesystem>
#include <string_view>

namespace kor9 {

// The existing regular file in folder named name (exact name first, then any
// entry equal without regard to case), or an empty path.
std::filesystem::path find_entry(const std::filesystem::path& folder, std::string_view name);

}  // namespace kor9
