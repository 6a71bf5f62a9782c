/*
 * Plays a program's user and surroundings from a script, so that it runs without a terminal.
 * press, type and no_key append to script_, then ties an action to the place reached so far, and
 * wait_key and poll_key read on from next_, running due actions first. Tones, pauses and serial
 * bytes are written down for the test. The end of the program, the end of the script and a switch
 * to another program leave as exceptions, which the test has to catch. The drives are real folders
 * under base_, removed with the machine.
 */
#include "platform/scripted_machine.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "platform/files/folder_entries.h"

namespace kor9 {

namespace {

std::filesystem::path make_temporary_folder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kor9-test-XXXXXX";
  // mkdtemp writes the name it chose over the six X's in pattern's own buffer, so the string
  // returned below is the real folder.
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "cannot make a temporary folder");
  }
  return pattern;
}

}  // namespace

// While this lives, a write past bytes fails with an error instead of killing the process, since
// SIGXFSZ is ignored. Both settings hold for the whole process. Only the soft limit is lowered, so
// the destructor can raise it again without privileges.
ScriptedMachine::FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  saved_soft_limit_ = limit.rlim_cur;
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
    throw std::system_error(errno, std::generic_category(), "cannot limit the file size");
  }
  saved_handler_ = std::signal(SIGXFSZ, SIG_IGN);
}

ScriptedMachine::FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(saved_soft_limit_);
  ::setrlimit(RLIMIT_FSIZE, &limit);
  // Put back after the limit, so that the old handler never meets the lowered limit.
  std::signal(SIGXFSZ, saved_handler_);
}

ScriptedMachine::ScriptedMachine(Config config, DateTime now)
    : ScriptedMachine(make_temporary_folder(), std::move(config), now) {}

// The machine takes base over: its destructor deletes the folder with everything in it, also when
// the caller named it. The clock's source gives the same second at every call, so time does not
// pass by itself during a test.
ScriptedMachine::ScriptedMachine(std::filesystem::path base, Config config, DateTime now)
    : Machine(base, std::move(config), Clock([seconds = local_epoch_seconds(now)] { return seconds; })),
      base_(std::move(base)) {
  disk().set_fault_plan(&faults);
  // Drives A, B and C are ready; a test takes a folder away
  // (std::filesystem::remove_all(m.base() / "A")) to make its drive "not ready".
  for (const char drive : {'A', 'B', 'C'}) {
    if (const auto where = disk().folder(drive); !where.empty()) std::filesystem::create_directories(where);
  }
}

ScriptedMachine::~ScriptedMachine() {
  // A test may have made a folder read-only; give the folders back so that
  // everything can go, also when the tests do not run as root.
  namespace fs = std::filesystem;
  std::error_code ignored;
  // The base comes first, because the walk below cannot list it without permission. Each folder in
  // it is then opened up when the walk reaches it, before increment goes down into it.
  fs::permissions(base_, fs::perms::owner_all, fs::perm_options::add, ignored);
  std::error_code walk;
  for (auto it = fs::recursive_directory_iterator(base_, walk);
       !walk && it != fs::recursive_directory_iterator(); it.increment(walk)) {
    // Links are passed over, since permissions would follow them and change a folder outside
    // base_.
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
  }
  fs::remove_all(base_, ignored);
}

ScriptedMachine& ScriptedMachine::press(const Key& key) {
  script_.push_back(key);
  return *this;
}

ScriptedMachine& ScriptedMachine::press(int times, const Key& key) {
  for (int i = 0; i < times; ++i) script_.push_back(key);
  return *this;
}

ScriptedMachine& ScriptedMachine::type(std::string_view text) {
  for (const char c : text) script_.push_back(Key(1, c));
  return *this;
}

std::filesystem::path ScriptedMachine::path(char drive, std::string_view name) const {
  const auto where = disk().folder(drive);
  if (where.empty()) throw std::invalid_argument(std::string("drive ") + drive + " has no folder");
  // A file already there is used under the name it has on the host; otherwise the name is joined
  // as given, so that put_file can make a new one.
  if (auto existing = find_entry(where, name); !existing.empty()) return existing;
  return where / std::string(name);
}

void ScriptedMachine::put_file(char drive, std::string_view name, std::string_view bytes) const {
  const auto where = path(drive, name);
  std::ofstream out(where, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + where.string());
}

std::string ScriptedMachine::file(char drive, std::string_view name) const {
  const auto where = path(drive, name);
  std::ifstream in(where, std::ios::binary);
  if (!in) throw std::runtime_error("no file " + where.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ScriptedMachine& ScriptedMachine::no_key(int checks) {
  // An empty key holds a place in the script: poll_key returns it as "no key", while wait_key
  // skips it.
  for (int i = 0; i < checks; ++i) press(Key{});
  return *this;
}

ScriptedMachine& ScriptedMachine::then(std::function<void()> action) {
  // After two keys the action is kept under 2, so it runs at the read that finds next_ at 2,
  // before a third key is taken or the script is found to be at its end.
  actions_.emplace(script_.size(), std::move(action));
  return *this;
}

void ScriptedMachine::run_due_actions() {
  for (auto due = actions_.find(next_); due != actions_.end() && due->first == next_;
       due = actions_.find(next_)) {
    // Taken out of actions_ before it runs, so the action may itself call then or press without
    // disturbing the entry in use.
    const std::function<void()> action = std::move(due->second);
    actions_.erase(due);
    action();
  }
}

Key ScriptedMachine::wait_key() {
  // A key given here leaves the script where it is and runs no actions; without one, the script
  // answers.
  if (answer_wait) {
    if (std::optional<Key> key = answer_wait()) return *key;
  }
  for (;;) {
    run_due_actions();
    // Checked after the actions, which may have added keys. A real wait would block for ever here,
    // so the test is ended instead.
    if (next_ >= script_.size()) throw ScriptEnded{};
    Key key = script_[next_++];
    if (!key.empty()) return key;
  }
}

Key ScriptedMachine::poll_key() {
  run_due_actions();
  if (next_ < script_.size()) return script_[next_++];
  // Without this flag a used-up script looks like a keyboard nobody touches, and polling can go on
  // endlessly.
  if (end_when_polled_out) throw ScriptEnded{};
  return Key{};
}

Key ScriptedMachine::pause(int key_checks) {
  // No time passes: a pause of any length takes one script entry, so no_key(3) covers three
  // pauses, not three checks of one pause.
  pauses_.push_back(key_checks);
  return poll_key();
}

void ScriptedMachine::tone(int hz, int ticks) { tones_.push_back(Tone{hz, ticks}); }

DosStatus ScriptedMachine::run_program(std::string_view file_name) {
  // Starting a program must not return to the caller, hence the exception. The names in installed
  // have to be in program_file's form, lower case without ".exe".
  if (installed.count(program_file(file_name)) != 0) throw ProgramSwitched{std::string(file_name)};
  return fail(dos::file_not_found);
}

void ScriptedMachine::end_program() { throw ProgramEnded{}; }

namespace {

// The real port, with every byte that it took written down as well.
class RecordedPort : public SerialPort {
 public:
  RecordedPort(std::unique_ptr<SerialPort> port, std::string& record)
      : port_(std::move(port)), record_(record) {}
  DosStatus write(std::string_view bytes) override {
    const DosStatus error = port_->write(bytes);
    // Bytes of a failed write are left out of the record altogether.
    if (error == dos::ok) record_ += bytes;
    return error;
  }

 private:
  std::unique_ptr<SerialPort> port_;
  // Refers to the machine's own string, so the port must not be used after the machine is gone.
  std::string& record_;
};

}  // namespace

DosStatus ScriptedMachine::open_serial_device(const std::string& device, const SerialSetup& setup,
                                              std::unique_ptr<SerialPort>& port) {
  std::unique_ptr<SerialPort> opened;
  const DosStatus error = Machine::open_serial_device(device, setup, opened);
  // On failure port is not touched here; open_serial has already emptied it.
  if (error == dos::ok) port = std::make_unique<RecordedPort>(std::move(opened), serial_bytes_);
  return error;
}

PseudoModem::PseudoModem() {
  controller_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (controller_ < 0 || ::grantpt(controller_) != 0 || ::unlockpt(controller_) != 0) {
    throw std::system_error(errno, std::generic_category(), "cannot make a pseudo-terminal");
  }
  char name[128];
  if (::ptsname_r(controller_, name, sizeof name) != 0) {
    throw std::system_error(errno, std::generic_category(), "cannot name the pseudo-terminal");
  }
  device_ = name;
  // The device end is held open too, so that the controller does not see a hang-up when the
  // program closes its port.
  device_end_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (device_end_ < 0) throw std::system_error(errno, std::generic_category(), "cannot open " + device_);
}

PseudoModem::~PseudoModem() {
  if (device_end_ >= 0) ::close(device_end_);
  if (controller_ >= 0) ::close(controller_);
}

std::string PseudoModem::received() {
  std::string bytes;
  pollfd p{controller_, POLLIN, 0};
  // A timeout of 0 takes only what is waiting now and never blocks. 600 waiting bytes need at
  // least three reads of the 256-byte buffer.
  while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0) {
    char buffer[256];
    const ssize_t n = ::read(controller_, buffer, sizeof buffer);
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

}  // namespace kor9
