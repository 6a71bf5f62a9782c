// The keys real terminals send (xterm-256color, the Linux console, and the
// common sequences of terminals whose description lacks them), through
// libtermkey and the decoder, against the DOS key texts the programs switch
// on.
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>
#include <termkey.h>

#include <memory>
#include <string>
#include <vector>

namespace kor9 {
namespace {

struct TermKeyDeleter {
  void operator()(TermKey* tk) const { termkey_destroy(tk); }
};

// Every key that bytes decode to; a lone Esc is forced out as the real
// terminal does once the wait time has passed.
std::vector<Key> decode_bytes(const std::string& bytes, const char* term = "xterm-256color") {
  std::unique_ptr<TermKey, TermKeyDeleter> tk(termkey_new_abstract(term, TERMKEY_FLAG_UTF8));
  EXPECT_NE(tk, nullptr);
  termkey_push_bytes(tk.get(), bytes.data(), bytes.size());
  KeyDecoder decode(tk.get(), shifted_function_keys(term));
  std::vector<Key> keys;
  TermKeyKey key;
  for (;;) {
    TermKeyResult result = termkey_getkey(tk.get(), &key);
    if (result == TERMKEY_RES_AGAIN) result = termkey_getkey_force(tk.get(), &key);
    if (result != TERMKEY_RES_KEY) break;
    keys.push_back(decode(key));
    if (std::optional<Key> held = decode.take_held()) keys.push_back(*held);
  }
  return keys;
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
  KeyDecoder decode(nullptr, ShiftedFunctionKeys::f13_to_f22);
  struct Case {
    int number;
    int modifiers;
    Key expected;
  } cases[] = {{13, 0, ext(84)},  {22, 0, ext(93)}, {49, 0, ext(104)},
               {58, 0, ext(113)}, {11, 0, Key{}},   {2, TERMKEY_KEYMOD_SHIFT | TERMKEY_KEYMOD_ALT, ext(105)},
               {23, 0, Key{}},    {59, 0, Key{}}};
  for (const Case& c : cases) {
    TermKeyKey key{};
    key.type = TERMKEY_TYPE_FUNCTION;
    key.code.number = c.number;
    key.modifiers = c.modifiers;
    EXPECT_EQ(decode(key), c.expected) << "F" << c.number << " modifiers " << c.modifiers;
  }
}

// The Linux console (TERM=linux) sends F11-F20 for Shift-F1..F10, its own
// ESC [ [ A..E for F1-F5 and ESC [ 1 ~ / ESC [ 4 ~ for Home and End.
TEST(KeyDecoderTest, LinuxConsoleKeys) {
  const std::string shifted[] = {"23", "24", "25", "26", "28", "29", "31", "32", "33", "34"};
  for (int n = 0; n < 10; ++n) {
    EXPECT_EQ(decode_bytes("\x1b[" + shifted[n] + "~", "linux"), std::vector<Key>{ext(84 + n)}) << n + 1;
    EXPECT_EQ(decode_bytes("\x1b[" + shifted[n] + "~", "linux-16color"), std::vector<Key>{ext(84 + n)})
        << n + 1;
  }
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
  for (const char* term : {"linux", "vt100", "vt220", "screen", "rxvt", "xterm-256color"}) {
    for (const KeyCase& c : cases)
      EXPECT_EQ(decode_bytes(c.bytes, term), std::vector<Key>{c.expected}) << c.name << " on " << term;
  }
}

TEST(KeyDecoderTest, KeysInOneReadComeOutInOrder) {
  const std::vector<Key> keys = decode_bytes("a\x1bOP\x1b[15;3~\r");
  EXPECT_EQ(keys, (std::vector<Key>{chr('a'), ext(59), ext(108), chr(13)}));
  // Alt-O read ahead for rxvt's Ctrl-arrows gives back what follows it.
  EXPECT_EQ(decode_bytes("\x1bOe\x1bO\x1bOP\x1bO"),
            (std::vector<Key>{ext(24), chr('e'), ext(24), ext(59), ext(24)}));
}

TEST(KeyDecoderTest, CharactersThePcSetLacksAreDropped) {
  const std::vector<Key> keys = decode_bytes("\xe2\x82\xac");  // the euro sign
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0], Key{});
}

}  // namespace
}  // namespace kor9
