#pragma once
// The files installed with the programs (share/korvane): the sample data
// folder and the demonstration. A program looks for them beside its own
// folder first (../share/korvane), as an installed, unpacked or moved copy
// lays them out, then where they were installed.
#include <filesystem>
#include <string_view>

namespace kor9 {

// The folder of the running executable; empty when it cannot be told.
std::filesystem::path executable_folder();

// The installed folder of that name ("samples", "demo"), the first of the
// places above that holds it; empty when none does.
std::filesystem::path installed_folder(std::string_view name);

}  // namespace kor9
