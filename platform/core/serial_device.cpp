// A serial port on a terminal device, set up through termios.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/dos_error.h"
#include "platform/serial.h"

namespace kor9 {

namespace {

// How long a byte may wait for the device to take it.
constexpr int write_wait_ms = 5000;
// How often the modem lines are looked at while waiting for one.
constexpr int line_check_ms = 10;

bool speed_constant(int speed, speed_t& out) {
  struct Speed {
    int bits;
    speed_t constant;
  };
  static constexpr Speed speeds[] = {
      {50, B50},     {75, B75},       {110, B110},     {134, B134},     {150, B150},       {200, B200},
      {300, B300},   {600, B600},     {1200, B1200},   {1800, B1800},   {2400, B2400},     {4800, B4800},
      {9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}, {230400, B230400},
  };
  for (const Speed& s : speeds) {
    if (s.bits == speed) {
      out = s.constant;
      return true;
    }
  }
  return false;
}

bool character_size(int data_bits, tcflag_t& out) {
  switch (data_bits) {
    case 5:
      out = CS5;
      return true;
    case 6:
      out = CS6;
      return true;
    case 7:
      out = CS7;
      return true;
    case 8:
      out = CS8;
      return true;
    default:
      return false;  // a UART of today has no 4-bit characters
  }
}

tcflag_t parity_flags(char parity) {
  switch (parity) {
    case 'E':
      return PARENB;
    case 'O':
      return PARENB | PARODD;
    case 'M':
      return PARENB | PARODD | CMSPAR;
    case 'S':
      return PARENB | CMSPAR;
    default:
      return 0;
  }
}

// Raw output: every byte leaves as it is; the modem lines are watched by the
// waits below, not by the driver, so an open never blocks on them.
DosStatus set_line(int fd, const SerialSetup& setup) {
  termios t{};
  if (::tcgetattr(fd, &t) != 0) return dos::device_unavailable;  // no terminal device
  speed_t speed{};
  tcflag_t size{};
  if (!speed_constant(setup.speed, speed) || !character_size(setup.data_bits, size)) {
    return dos::device_unavailable;
  }
  t.c_iflag = setup.parity_check ? INPCK : IGNPAR;
  t.c_oflag = 0;
  t.c_lflag = 0;
  t.c_cflag = size | CREAD | CLOCAL | parity_flags(setup.parity) | (setup.stop_bits == 2 ? CSTOPB : 0);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (::cfsetospeed(&t, speed) != 0 || ::cfsetispeed(&t, speed) != 0) return dos::device_unavailable;
  if (::tcsetattr(fd, TCSANOW, &t) != 0) return dos::device_unavailable;
  return dos::ok;
}

// Waits up to ms for a modem line; false when it did not come.
bool wait_for_line(int fd, int line, int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    int lines = 0;
    if (::ioctl(fd, TIOCMGET, &lines) != 0) return false;
    if ((lines & line) != 0) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    ::poll(nullptr, 0, line_check_ms);
  }
}

// Raises the lines the modem listens to and waits for its answers, on a
// device that has modem lines at all.
DosStatus modem_handshake(int fd, const SerialSetup& setup) {
  int lines = 0;
  if (::ioctl(fd, TIOCMGET, &lines) != 0) return dos::ok;  // a pseudo-terminal: no lines to wait for
  int raise = TIOCM_DTR;
  if (!setup.suppress_request_to_send) raise |= TIOCM_RTS;
  ::ioctl(fd, TIOCMBIS, &raise);
  if (setup.suppress_request_to_send) {
    int drop = TIOCM_RTS;
    ::ioctl(fd, TIOCMBIC, &drop);
  }
  const struct {
    int line;
    int ms;
  } waits[] = {{TIOCM_CTS, setup.clear_to_send_ms},
               {TIOCM_DSR, setup.data_set_ready_ms},
               {TIOCM_CD, setup.carrier_detect_ms}};
  for (const auto& wait : waits) {
    if (wait.ms > 0 && !wait_for_line(fd, wait.line, wait.ms)) return dos::device_timeout;
  }
  return dos::ok;
}

class DevicePort : public SerialPort {
 public:
  DevicePort(int fd, bool line_feeds, ErrorSink* errors)
      : fd_(fd), line_feeds_(line_feeds), errors_(errors) {}
  DevicePort(const DevicePort&) = delete;
  DevicePort& operator=(const DevicePort&) = delete;
  ~DevicePort() override { ::close(fd_); }

  DosStatus write(std::string_view bytes) override {
    if (!line_feeds_) return report(errors_, send(bytes));
    std::string expanded;
    for (const char c : bytes) {
      expanded += c;
      if (c == '\r') expanded += '\n';
    }
    return report(errors_, send(expanded));
  }

 private:
  DosStatus send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN) return dos::device_io_error;
      pollfd p{fd_, POLLOUT, 0};
      const int ready = ::poll(&p, 1, write_wait_ms);
      if (ready == 0) return dos::device_timeout;
      if (ready < 0 && errno != EINTR) return dos::device_io_error;
      if (ready > 0 && (p.revents & (POLLERR | POLLHUP)) != 0) return dos::device_io_error;
    }
    return dos::ok;
  }

  int fd_;
  bool line_feeds_;
  ErrorSink* errors_;
};

DosStatus open_device(const std::string& device, const SerialSetup& setup, ErrorSink* errors,
                      std::unique_ptr<SerialPort>& port) {
  int fd = -1;
  do {
    fd = ::open(device.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return dos::device_unavailable;
  auto opened = std::make_unique<DevicePort>(fd, setup.line_feed_after_return, errors);
  if (const DosStatus error = set_line(fd, setup); error != dos::ok) return error;
  if (const DosStatus error = modem_handshake(fd, setup); error != dos::ok) return error;
  port = std::move(opened);
  return dos::ok;
}

}  // namespace

DosStatus open_serial_device(const std::string& device, const SerialSetup& setup, ErrorSink* errors,
                             std::unique_ptr<SerialPort>& port) {
  port.reset();
  return report(errors, open_device(device, setup, errors, port));
}

}  // namespace kor9
