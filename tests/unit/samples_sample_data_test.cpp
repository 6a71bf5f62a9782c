// The committed sample folder is what the generator makes today: the screen
// creator, the new data file and the add activity still key it in the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "samples/demo_data.h"
#include "samples/sample_data.h"

namespace kor9 {
namespace {

TEST(Samples, CommittedFilesEqualAFreshGeneration) {
  const std::filesystem::path folder = std::filesystem::path(KOR9_SAMPLES_DIR);
  std::vector<samples::SampleFile> files = samples::make_sample_files();
  for (samples::SampleFile& file : samples::make_demo_files()) files.push_back(std::move(file));
  for (const samples::SampleFile& file : files) {
    std::ifstream in(folder / file.path, std::ios::binary);
    ASSERT_TRUE(in) << file.path;
    const std::string committed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(committed, file.bytes) << file.path;
  }
}

}  // namespace
}  // namespace kor9
