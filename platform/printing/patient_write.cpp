#include "platform/printing/patient_write.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace kor9 {

namespace {

// While it lives SIGPIPE is blocked; a SIGPIPE that a write raised in that
// time is taken off again, so it is never delivered once it is unblocked.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    pending_before_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &saved_);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;
  ~SigpipeHeld() {
    if (!pending_before_) {
      const timespec at_once{};
      while (sigtimedwait(&pipe_, nullptr, &at_once) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
  }

 private:
  sigset_t pipe_;
  sigset_t saved_;
  bool pending_before_ = false;
};

int poll_for(int fd, short events, std::chrono::milliseconds patience) {
  pollfd p{fd, events, 0};
  for (;;) {
    const int n = ::poll(&p, 1, static_cast<int>(patience.count()));
    if (n > 0) return 0;
    if (n == 0) return ETIMEDOUT;
    if (errno != EINTR) return errno;
  }
}

}  // namespace

int write_patiently(int fd, std::string_view bytes, std::chrono::milliseconds patience, std::size_t& sent) {
  sent = 0;
  const SigpipeHeld held;
  while (sent < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + sent, bytes.size() - sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return errno;
    // Full (a pipe its reader does not empty, a busy device): wait for room.
    // POLLERR and POLLHUP end the wait too; the next write says what they are.
    if (const int error = poll_for(fd, POLLOUT, patience); error != 0) return error;
  }
  return 0;
}

int wait_readable(int fd, std::chrono::milliseconds patience) { return poll_for(fd, POLLIN, patience); }

}  // namespace kor9
