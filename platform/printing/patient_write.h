#pragma once
// Writing to a printer's descriptor without ever hanging or dying of a
// broken pipe.
#include <chrono>
#include <cstddef>
#include <string_view>

namespace kor9 {

// Writes bytes to fd (opened non-blocking), waiting in poll while it takes
// nothing, for at most patience without progress. SIGPIPE is held back while
// it writes, so a reader that went away is the answer EPIPE, never the end
// of the program. Returns 0 or the errno of the failure (ETIMEDOUT when
// patience ran out); sent is how many bytes went out.
int write_patiently(int fd, std::string_view bytes, std::chrono::milliseconds patience, std::size_t& sent);

// Waits in poll until fd is readable (for a process descriptor: the process
// has ended), for at most patience. Returns 0, ETIMEDOUT or the errno of the
// failure.
int wait_readable(int fd, std::chrono::milliseconds patience);

}  // namespace kor9
