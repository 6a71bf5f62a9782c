// Writes the sample data folder and its demonstration (demo/):
// kor9_make_samples [folder] (default: the current folder).
#include <filesystem>
#include <fstream>
#include <iostream>

#include "samples/demo_data.h"
#include "samples/sample_data.h"

// Builds both sets of files in memory before writing the first, so an exception while building
// them leaves no half-written set. Binary mode keeps line ends and end marks as they were made. A
// file that cannot be opened ends the run with 1; those already written stay.
int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
  std::vector<kor9::samples::SampleFile> files = kor9::samples::make_sample_files();
  for (kor9::samples::SampleFile& file : kor9::samples::make_demo_files()) files.push_back(std::move(file));
  for (const kor9::samples::SampleFile& file : files) {
    const std::filesystem::path where = folder / file.path;
    std::filesystem::create_directories(where.parent_path());
    std::ofstream out(where, std::ios::binary | std::ios::trunc);
    out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    if (!out) {
      std::cerr << "cannot write " << where << "\n";
      return 1;
    }
  }
  return 0;
}
