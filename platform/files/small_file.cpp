#include "platform/files/small_file.h"

#include <fcntl.h>

#include "platform/file.h"
#include "platform/file_failures.h"
#include "platform/files/open_retrying.h"

namespace kor9 {

std::string read_small_file(const std::filesystem::path& path, std::size_t most) {
  const int fd = open_retrying(path.c_str(), O_RDONLY);
  if (fd < 0) return {};
  // Nobody is told of a failure: the file is then as good as missing.
  ErrorSink* nobody = nullptr;
  FileFailures failures(nobody, nullptr);
  File file(fd, &failures, path);
  std::string bytes;
  if (file.read_all(bytes, most) != dos::ok) return {};
  return bytes;
}

}  // namespace kor9
