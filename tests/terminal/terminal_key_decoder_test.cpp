// The keys real terminals send (xterm-256color, the Linux console, and the
// common sequences of terminals whose description lacks them), read by
// ncurses from a pseudo-terminal and decoded, against the DOS key texts the
// programs switch on.
#include <curses.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace kor9 {
namespace {

using namespace std::chrono_literals;

// A terminal of type term on a pseudo-terminal: the bytes typed at its far
// end are read by ncurses and the decoder, as the real terminal reads them.
class TypedTerminal {
 public:
  explicit TypedTerminal(const char* term, int esc_wait_ms = 20) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    EXPECT_EQ(openpty(&far_end_, &near_end_, nullptr, nullptr, nullptr), 0);
    in_ = fdopen(near_end_, "r");
    out_ = fdopen(dup(near_end_), "w");
    curses_ = newterm(term, out_, in_);
    EXPECT_NE(curses_, nullptr) << term;
    set_term(curses_);
    raw();
    noecho();
    nonl();
    decoder_.emplace(shifted_function_keys(term), esc_wait_ms);
  }
  ~TypedTerminal() {
    decoder_.reset();
    endwin();
    delscreen(curses_);
    std::fclose(out_);
    std::fclose(in_);
    close(far_end_);
  }
  TypedTerminal(const TypedTerminal&) = delete;
  TypedTerminal& operator=(const TypedTerminal&) = delete;

  // Types bytes and waits until the first of them can be read.
  void type(const std::string& bytes) {
    EXPECT_EQ(write(far_end_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    pollfd near{near_end_, POLLIN, 0};
    EXPECT_EQ(poll(&near, 1, 1000), 1);
  }
  // Types bytes later, from another thread, while the decoder reads.
  std::thread type_after(std::chrono::milliseconds pause, std::string bytes) {
    return std::thread([this, pause, bytes] {
      std::this_thread::sleep_for(pause);
      EXPECT_EQ(write(far_end_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    });
  }
  // Every key there is to read now.
  std::vector<Key> keys() {
    std::vector<Key> keys;
    while (std::optional<Key> key = decoder_->next()) keys.push_back(*key);
    return keys;
  }

 private:
  int far_end_ = -1;
  int near_end_ = -1;
  std::FILE* in_ = nullptr;
  std::FILE* out_ = nullptr;
  SCREEN* curses_ = nullptr;
  std::optional<KeyDecoder> decoder_;
};

// Every key that bytes decode to; a lone Esc comes out once the wait time
// has passed.
std::vector<Key> decode_bytes(const std::string& bytes, const char* term = "xterm-256color") {
  TypedTerminal terminal(term);
  terminal.type(bytes);
  return terminal.keys();
}

struct KeyCase {
  const char* name;
  std::string bytes;
  Key expected;
};

Key ext(int scan_code) { return extended_key(scan_code); }
Key chr(int c) { return Key(1, static_cast<char>(c)); }

std::vector<KeyCase> key_table() {
  std::vector<KeyCase> cases = {
      {"F1", "\x1bOP", ext(59)},
      {"F2", "\x1bOQ", ext(60)},
      {"F3", "\x1bOR", ext(61)},
      {"F4", "\x1bOS", ext(62)},
      {"F5", "\x1b[15~", ext(63)},
      {"F6", "\x1b[17~", ext(64)},
      {"F7", "\x1b[18~", ext(65)},
      {"F8", "\x1b[19~", ext(66)},
      {"F9", "\x1b[20~", ext(67)},
      {"F10", "\x1b[21~", ext(68)},
      {"Shift-F1", "\x1b[1;2P", ext(84)},
      {"Shift-F4", "\x1b[1;2S", ext(87)},
      {"Shift-F5", "\x1b[15;2~", ext(88)},
      {"Shift-F10", "\x1b[21;2~", ext(93)},
      {"Alt-F1", "\x1b[1;3P", ext(104)},
      {"Alt-F5", "\x1b[15;3~", ext(108)},
      {"Alt-F10", "\x1b[21;3~", ext(113)},
      {"Up", "\x1bOA", ext(72)},
      {"Down", "\x1bOB", ext(80)},
      {"Right", "\x1bOC", ext(77)},
      {"Left", "\x1bOD", ext(75)},
      {"Up, normal cursor mode", "\x1b[A", ext(72)},
      {"Home", "\x1bOH", ext(71)},
      {"End", "\x1bOF", ext(79)},
      {"PgUp", "\x1b[5~", ext(73)},
      {"PgDn", "\x1b[6~", ext(81)},
      {"Ins", "\x1b[2~", ext(82)},
      {"Del", "\x1b[3~", ext(83)},
      {"Ctrl-Left", "\x1b[1;5D", ext(115)},
      {"Ctrl-Right", "\x1b[1;5C", ext(116)},
      {"Ctrl-End", "\x1b[1;5F", ext(117)},
      {"Ctrl-Home", "\x1b[1;5H", ext(119)},
      {"Shift-Tab", "\x1b[Z", ext(15)},
      {"Enter", "\r", chr(13)},
      {"Keypad Enter", "\x1bOM", chr(13)},
      {"Backspace (DEL)", "\x7f", chr(8)},
      {"Backspace (BS)", "\x08", chr(8)},
      {"Tab", "\t", chr(9)},
      {"Esc alone", "\x1b", chr(27)},
      {"Space", " ", chr(' ')},
      {"Ctrl-A", "\x01", chr(1)},
      {"Ctrl-C", "\x03", chr(3)},
      {"Ctrl-Z", "\x1a", chr(26)},
      {"Alt-1",
       "\x1b"
       "1",
       ext(120)},
      {"Alt-9",
       "\x1b"
       "9",
       ext(128)},
      {"Alt-0",
       "\x1b"
       "0",
       ext(129)},
      {"Alt-minus", "\x1b-", ext(130)},
      {"Alt-equals", "\x1b=", ext(131)},
      {"Alt-T capital", "\x1bT", ext(20)},
      {"Keypad 7", "\x1bOw", chr('7')},
      {"Keypad plus", "\x1bOk", chr('+')},
      {"Letter", "a", chr('a')},
      {"Capital", "Z", chr('Z')},
      {"e acute", "\xc3\xa9", chr(130)},
      {"Box corner", "\xe2\x95\x94", chr(201)},
      {"Light horizontal", "\xe2\x94\x80", chr(196)},
      {"Pound sign", "\xc2\xa3", chr(156)},
  };
  // Alt with each letter gives its key's PC scan code.
  const std::string qwerty_rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  const int first_scan[] = {16, 30, 44};
  for (int row = 0; row < 3; ++row) {
    for (std::size_t i = 0; i < qwerty_rows[row].size(); ++i) {
      cases.push_back({"Alt-letter", std::string("\x1b") + qwerty_rows[row][i],
                       ext(first_scan[row] + static_cast<int>(i))});
    }
  }
  return cases;
}

// Each key typed on its terminal.
struct TerminalKeyCase {
  const char* term;
  KeyCase key;
};

void expect_each_decoded(const std::vector<TerminalKeyCase>& cases) {
  for (const TerminalKeyCase& c : cases)
    EXPECT_EQ(decode_bytes(c.key.bytes, c.term), std::vector<Key>{c.key.expected})
        << c.key.name << " on " << c.term;
}

TEST(KeyDecoderTest, EveryKeyOfTheTableGivesItsDosText) {
  for (const KeyCase& c : key_table()) {
    const std::vector<Key> keys = decode_bytes(c.bytes);
    ASSERT_EQ(keys.size(), 1u) << c.name;
    EXPECT_EQ(keys[0], c.expected) << c.name;
  }
}

// Terminals without modifier reports give the shifted and Alt'ed function
// keys as terminfo's F13-F22 and F49-F58.
TEST(KeyDecoderTest, TerminfoNumbersOfShiftedAndAltFunctionKeys) {
  struct Case {
    int number;
    int modifiers;
    Key expected;
  } cases[] = {{13, 0, ext(84)},  {22, 0, ext(93)}, {49, 0, ext(104)},
               {58, 0, ext(113)}, {11, 0, Key{}},   {2, key_modifier::shift | key_modifier::alt, ext(105)},
               {23, 0, Key{}},    {59, 0, Key{}}};
  for (const Case& c : cases) {
    EXPECT_EQ(function_key_text(c.number, c.modifiers, ShiftedFunctionKeys::f13_to_f22), c.expected)
        << "F" << c.number << " modifiers " << c.modifiers;
  }
}

// The Linux console (TERM=linux) sends F11-F20 for Shift-F1..F10, its own
// ESC [ [ A..E for F1-F5 and ESC [ 1 ~ / ESC [ 4 ~ for Home and End.
TEST(KeyDecoderTest, LinuxConsoleKeys) {
  const std::string shifted[] = {"23", "24", "25", "26", "28", "29", "31", "32", "33", "34"};
  for (int n = 0; n < 10; ++n)
    EXPECT_EQ(decode_bytes("\x1b[" + shifted[n] + "~", "linux"), std::vector<Key>{ext(84 + n)}) << n + 1;
  // The console's variants number them the same (their descriptions may not
  // be installed to type on).
  EXPECT_EQ(shifted_function_keys("linux-16color"), ShiftedFunctionKeys::f11_to_f20);
  EXPECT_EQ(shifted_function_keys("linuxish"), ShiftedFunctionKeys::f13_to_f22);
  const KeyCase cases[] = {
      {"F1", "\x1b[[A", ext(59)},
      {"F5", "\x1b[[E", ext(63)},
      {"F6", "\x1b[17~", ext(64)},
      {"F10", "\x1b[21~", ext(68)},
      {"Home", "\x1b[1~", ext(71)},
      {"End", "\x1b[4~", ext(79)},
      {"Ins", "\x1b[2~", ext(82)},
      {"Del", "\x1b[3~", ext(83)},
      {"PgUp", "\x1b[5~", ext(73)},
      {"Up", "\x1b[A", ext(72)},
      {"Backspace", "\x7f", chr(8)},
      {"Ctrl-Left", "\x1b[1;5D", ext(115)},
      {"Alt-1",
       "\x1b"
       "1",
       ext(120)},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(decode_bytes(c.bytes, "linux"), std::vector<Key>{c.expected}) << c.name;
  // Elsewhere ESC [ 25 ~ is F13, Shift-F1, not the console's Shift-F3.
  EXPECT_EQ(decode_bytes("\x1b[25~", "xterm-256color"), std::vector<Key>{ext(84)});
}

// The cut ring's Ctrl keys on terminals whose description has no Ctrl-arrows:
// the xterm-style sequences every modern terminal (and tmux) sends, rxvt's
// '^' forms, and ESC [ 1 ~ / ESC [ 4 ~ for Home and End.
TEST(KeyDecoderTest, CommonCtrlSequencesWhateverTheDescription) {
  const KeyCase cases[] = {
      {"Ctrl-Left", "\x1b[1;5D", ext(115)},         {"Ctrl-Right", "\x1b[1;5C", ext(116)},
      {"Ctrl-End", "\x1b[1;5F", ext(117)},          {"Ctrl-Home", "\x1b[1;5H", ext(119)},
      {"rxvt Ctrl-Home", "\x1b[7^", ext(119)},      {"rxvt Ctrl-End", "\x1b[8^", ext(117)},
      {"Ctrl-End, ESC [ 4 ^", "\x1b[4^", ext(117)}, {"Home, ESC [ 1 ~", "\x1b[1~", ext(71)},
      {"End, ESC [ 4 ~", "\x1b[4~", ext(79)},       {"rxvt Ctrl-Left", "\x1bOd", ext(115)},
      {"rxvt Ctrl-Right", "\x1bOc", ext(116)},      {"unknown ESC [ 9 ^", "\x1b[9^", Key{}},
  };
  for (const char* term : {"linux", "vt100", "vt220", "screen", "tmux-256color", "rxvt", "xterm-256color"}) {
    for (const KeyCase& c : cases)
      EXPECT_EQ(decode_bytes(c.bytes, term), std::vector<Key>{c.expected}) << c.name << " on " << term;
  }
}

// Keys that only a terminal's own description tells.
TEST(KeyDecoderTest, EachTerminalsOwnKeys) {
  expect_each_decoded({
      {"rxvt", {"F1", "\x1b[11~", ext(59)}},
      {"rxvt", {"Home", "\x1b[7~", ext(71)}},
      {"rxvt", {"End", "\x1b[8~", ext(79)}},
      {"vt100", {"F5", "\x1bOt", ext(63)}},
      {"vt100", {"Backspace", "\b", chr(8)}},
      {"screen", {"Home", "\x1b[1~", ext(71)}},
      {"tmux-256color", {"Shift-F1", "\x1b[1;2P", ext(84)}},
      {"tmux-256color", {"Alt-F10", "\x1b[21;3~", ext(113)}},
      {"linux", {"Shift-Tab", "\x1b\t", ext(15)}},
      {"xterm-256color", {"Esc Tab", "\x1b\t", chr(9)}},
  });
}

TEST(KeyDecoderTest, KeysInOneReadComeOutInOrder) {
  const std::vector<Key> keys = decode_bytes("a\x1bOP\x1b[15;3~\r");
  EXPECT_EQ(keys, (std::vector<Key>{chr('a'), ext(59), ext(108), chr(13)}));
  // ESC O and a letter of no key: Alt-O, then the letter.
  EXPECT_EQ(decode_bytes("\x1bOe\x1bO\x1bOP\x1bO"),
            (std::vector<Key>{ext(24), chr('e'), ext(24), ext(59), ext(24)}));
}

TEST(KeyDecoderTest, CharactersThePcSetLacksAreDropped) {
  const std::vector<Key> keys = decode_bytes("\xe2\x82\xac");  // the euro sign
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0], Key{});
}

// A key typed soon after Esc is that key with Alt, as terminals send Alt:
// the way to Alt-F1..F10 and Alt-1 on a Linux console. Alt-comma and
// Alt-period stand in for Ctrl-Left and Ctrl-Right, which it sends as plain
// arrows.
TEST(KeyDecoderTest, EscThenAKeyIsAltAndTheCutKeysHaveStandIns) {
  expect_each_decoded({
      {"linux", {"Esc F1", "\x1b\x1b[[A", ext(104)}},
      {"linux", {"Esc F5", "\x1b\x1b[[E", ext(108)}},
      {"linux", {"Esc F10", "\x1b\x1b[21~", ext(113)}},
      {"xterm-256color", {"Esc F1", "\x1b\x1bOP", ext(104)}},
      {"linux", {"Esc 1", "\x1b\x31", ext(120)}},
      {"linux", {"Esc Shift-F1 stays Shift-F1", "\x1b\x1b[23~", ext(84)}},
      {"linux", {"Esc Left stays Left", "\x1b\x1b[D", ext(75)}},
      {"linux", {"Esc Enter stays Enter", "\x1b\r", chr(13)}},
      {"linux", {"Esc and a sign of no Alt key", "\x1b!", Key{}}},
      {"linux", {"Alt-comma", "\x1b,", ext(115)}},
      {"linux", {"Alt-period", "\x1b.", ext(116)}},
      {"xterm-256color", {"Alt-comma", "\x1b,", ext(115)}},
      {"xterm-256color", {"Alt-period", "\x1b.", ext(116)}},
  });
}

// An Esc is told from the start of a sequence, or from Alt, by the wait
// time alone: a key typed within it makes Alt, one typed after it is itself.
TEST(KeyDecoderTest, EscWaitsForWhatComesWithinItsTime) {
  constexpr int wait_ms = 300;
  {
    TypedTerminal terminal("linux", wait_ms);
    terminal.type("\x1b");
    std::thread f1 = terminal.type_after(50ms, "\x1b[[A");
    EXPECT_EQ(terminal.keys(), std::vector<Key>{ext(104)});
    f1.join();
  }
  {
    TypedTerminal terminal("linux", wait_ms);
    terminal.type("\x1b");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(terminal.keys(), std::vector<Key>{chr(27)});
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(wait_ms));
    terminal.type("a");
    EXPECT_EQ(terminal.keys(), std::vector<Key>{chr('a')});
  }
  {
    // A sequence that comes in two pieces is still one key.
    TypedTerminal terminal("xterm-256color", wait_ms);
    terminal.type("\x1b[1;");
    std::thread rest = terminal.type_after(50ms, "5D");
    EXPECT_EQ(terminal.keys(), std::vector<Key>{ext(115)});
    rest.join();
  }
}

// The shipped console keymap gives each key the sequence that decodes, on
// TERM=linux, to the key the programs want.
TEST(KeyDecoderTest, TheLinuxConsoleKeymapSendsWhatTheProgramsWant) {
  std::ifstream keymap(KOR9_SOURCE_DIR "/share/korvane/linux-console.keymap");
  ASSERT_TRUE(keymap) << "the keymap is not there";
  std::map<std::string, std::string> strings;               // F100 -> its bytes
  std::map<std::pair<std::string, int>, std::string> keys;  // (alt, 59) -> F100
  for (std::string line; std::getline(keymap, line);) {
    std::istringstream words(line);
    std::string first, name, keycode, equals, target;
    words >> first >> name;
    if (first == "string") {
      std::string bytes = line.substr(line.find('"') + 1);
      bytes.erase(bytes.rfind('"'));
      for (std::size_t at; (at = bytes.find("\\033")) != std::string::npos;) bytes.replace(at, 4, "\x1b");
      strings[name] = bytes;
    } else if (name == "keycode" && words >> keycode >> equals >> target) {
      keys[{first, std::stoi(keycode)}] = target;
    }
  }
  const struct {
    const char* modifier;
    int keycode;
    const char* name;
    Key expected;
  } wanted[] = {
      {"alt", 59, "Alt-F1", ext(104)},         {"alt", 60, "Alt-F2", ext(105)},
      {"alt", 61, "Alt-F3", ext(106)},         {"alt", 62, "Alt-F4", ext(107)},
      {"alt", 63, "Alt-F5", ext(108)},         {"alt", 64, "Alt-F6", ext(109)},
      {"alt", 65, "Alt-F7", ext(110)},         {"alt", 66, "Alt-F8", ext(111)},
      {"alt", 67, "Alt-F9", ext(112)},         {"alt", 68, "Alt-F10", ext(113)},
      {"control", 105, "Ctrl-Left", ext(115)}, {"control", 106, "Ctrl-Right", ext(116)},
      {"control", 102, "Ctrl-Home", ext(119)}, {"control", 107, "Ctrl-End", ext(117)},
  };
  for (const auto& w : wanted) {
    const auto key = keys.find({w.modifier, w.keycode});
    ASSERT_NE(key, keys.end()) << w.name;
    ASSERT_TRUE(strings.count(key->second)) << w.name;
    EXPECT_EQ(decode_bytes(strings[key->second], "linux"), std::vector<Key>{w.expected}) << w.name;
  }
  EXPECT_EQ(keys.size(), std::size(wanted));
}

}  // namespace
}  // namespace kor9
