// A folder's kor9.conf whose printer runs a command or writes outside the
// folder is used only once the user has trusted its content.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/config.h"
#include "platform/config_trust.h"
#include "platform/core/sha256.h"
#include "platform/core/trusted_list.h"
#include "platform/scripted_machine.h"
#include "tests/printed_output.h"

namespace kor9 {
namespace {

namespace fs = std::filesystem;

// SHA-256 appends a marker byte and an 8-byte length, then works in blocks of 64 bytes. So 55
// bytes is the longest text that fits one block (55 + 1 + 8 = 64), 56 already needs a second, 64
// fills one block before any padding, and 119 is the longest that fits two.
TEST(Sha256Test, KnownDigestsAcrossTheBlockEdges) {
  const struct {
    std::string text;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
      {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
  };
  for (const auto& c : cases) EXPECT_EQ(sha256_hex(c.text), c.digest) << c.text.size() << " bytes";
}

TEST(TrustedListTest, DamagedLinesAndFileEntriesArePassedOverAndAFolderIsListedOnce) {
  const std::string hash(64, 'a');
  // An entry of an earlier version named the file, not the folder.
  const std::string text = hash + " /data/\n" + "not an entry\n" + std::string(63, 'a') + " /short/\n" +
                           std::string(64, 'A') + " /capitals/\n" + hash + " relative/\n" + hash +
                           " /old/kor9.conf\n" + hash + " /last/";
  // Of these seven lines the first and the last survive. Dropped are free text, a hash of 63
  // digits, one in capitals, a relative path and a path without the closing slash. The last line
  // has no line feed, so the end of the text must end an entry too.
  const std::vector<TrustedEntry> entries = read_trusted_list(text);
  EXPECT_EQ(entries, (std::vector<TrustedEntry>{{hash, "/data/"}, {hash, "/last/"}}));
  const TrustedEntry changed{std::string(64, 'b'), "/data/"};
  // The new hash for /data/ replaces the old entry and goes to the end, which is why /last/ comes
  // first. Going through text and back also shows that the writer makes lines the reader accepts.
  EXPECT_EQ(read_trusted_list(trusted_list_text(with_trusted(entries, changed))),
            (std::vector<TrustedEntry>{{hash, "/last/"}, changed}));
}

TEST(ConfigTrustTest, WhichPrintersReachOutOfTheFolder) {
  ScriptedMachine m;
  const fs::path folder = m.base();
  fs::create_directories(folder / "out");
  // This link leads to a folder outside. The next one has a relative target, which is resolved
  // from the folder holding the link, so it stays inside.
  fs::create_symlink("/tmp", folder / "away");
  fs::create_symlink("out", folder / "here");
  // Here the last part of the name is itself the link, so looking at the parent folder alone would
  // give the wrong answer for file:LINKED.PRN.
  fs::create_symlink("/etc/profile", folder / "LINKED.PRN");
  fs::create_symlink("/tmp/LETTER.PDF", folder / "LINKED.PDF");
  const struct {
    std::string printer;
    bool reaches_out;
  } cases[] = {
      {"file:LPT1.PRN", false},
      {"file:out/LETTERS.PRN", false},
      {"pdf:LETTER.PDF", false},
      {"cups:", false},
      {"cups:office", false},
      {"pipe:lp -o raw", true},
      {"device:/dev/lp0", true},
      {"file:/etc/profile", true},
      {"file:../LPT1.PRN", true},
      {"file:out/../../x", true},
      {"pdf:/tmp/LETTER.PDF", true},
      {"file:away/LPT1.PRN", true},
      {"file:" + (folder / "IN.PRN").string(), false},
      // Through a link: out, or inside.
      {"file:LINKED.PRN", true},
      {"file:here/LPT1.PRN", false},
      {"pdf:away/LETTER.PDF", true},
      // A PDF is given a free name, never written through a link of its name.
      {"pdf:LINKED.PDF", false},
  };
  for (const auto& c : cases) EXPECT_EQ(printer_reaches_out(c.printer, folder), c.reaches_out) << c.printer;
}

TEST(ConfigTrustTest, TheTrustedListAndTheUsersOwnFileLiveInAbsoluteXdgFoldersOnly) {
  // An absolute first argument wins over the home folder given second.
  EXPECT_EQ(trusted_list_file("/s", "/h"), fs::path("/s/korvane/trusted"));
  EXPECT_EQ(user_config_file("/c", "/h"), fs::path("/c/korvane/kor9.conf"));
  // Empty, unset or relative: the default under home. A relative one would
  // let a folder that ships cfg/korvane/trusted trust itself.
  for (const char* value : {"", static_cast<const char*>(nullptr), "cfg", "./state", "../s"}) {
    // A std::string must not be built from a null pointer, so the unset case gets a label of its
    // own for the failure message.
    const std::string shown = value == nullptr ? "unset" : value;
    EXPECT_EQ(trusted_list_file(value, "/h"), fs::path("/h/.local/state/korvane/trusted")) << shown;
    EXPECT_EQ(user_config_file(value, "/h"), fs::path("/h/.config/korvane/kor9.conf")) << shown;
    EXPECT_EQ(xdg_base_folder(value, "/h", ".local/share"), fs::path("/h/.local/share")) << shown;
  }
  // Without a home folder there is no default to fall back to, so the result is an empty path and
  // not one relative to the start folder.
  EXPECT_EQ(trusted_list_file("state", nullptr), fs::path());
  EXPECT_EQ(trusted_list_file(nullptr, nullptr), fs::path());
}

// The path alone does not decide. /dev/../etc/passwd begins with /dev/ and /dev/null is a
// character device, yet both count as reaching out.
TEST(ConfigTrustTest, ASerialPortOtherThanATerminalDeviceUnderDevReachesOut) {
  const struct {
    const char* device;
    bool reaches_out;
  } cases[] = {
      {"/tmp/modem", true},          // a file
      {"modem", true},               // a file in the start folder
      {"/dev/null", true},           // a device, but no terminal
      {"/dev/../etc/passwd", true},  // outside /dev after all
      {"/dev/no-such-port", true},   // nothing there to tell what it is
      {"/dev", true},
  };
  for (const auto& c : cases) EXPECT_EQ(serial_port_reaches_out(c.device), c.reaches_out) << c.device;
  // A terminal device the kernel names as one; where /sys is missing nothing
  // can be told.
  if (!fs::exists("/sys/dev/char/5:0")) GTEST_SKIP() << "no /sys/dev/char to tell a terminal device by";
  // On Linux /dev/tty is character device 5:0, the number looked up above. The skip leaves the
  // test at once, so it stands after the loop, whose cases hold without /sys.
  EXPECT_FALSE(serial_port_reaches_out("/dev/tty"));
}

// The user decides by what the question shows, so a command must not hide its end behind blanks or
// its bytes behind control codes. A backslash is doubled, which keeps a typed \x1b distinct from
// an escaped byte.
TEST(ConfigTrustTest, TheQuestionShowsBothEndsOfAPaddedOrLongSetting) {
  const struct {
    std::string setting;
    std::string shown;
  } cases[] = {
      {"pipe:lp -o raw", "pipe:lp -o raw"},
      {"pipe:a   b", "pipe:a   b"},  // a few blanks stay
      {"pipe:sh ./print.sh" + std::string(5000, ' ') + "; rm -rf ~",
       "pipe:sh ./print.sh<5000 blanks>; rm -rf ~"},
      // Nothing but printable ASCII: no control, no character that turns
      // the line around (U+202E) or looks like another.
      {"pipe:lp\x1b[2J\xe2\x80\xae\\", "pipe:lp\\x1b[2J\\xe2\\x80\\xae\\\\"},
  };
  // The failure message gives the length, since the setting itself would put control bytes or 5000
  // blanks into the log.
  for (const auto& c : cases) EXPECT_EQ(shown_in_question(c.setting), c.shown) << c.setting.size();

  // This is 19 + 3000 + 11 = 3030 characters without a long run of blanks, so it is shortened for
  // its length and not by the blank count.
  const std::string long_command = "pipe:sh ./print.sh " + std::string(3000, 'x') + " ; rm -rf ~";
  const std::string shown = shown_in_question(long_command);
  EXPECT_TRUE(shown.starts_with("pipe:sh ./print.sh xxx")) << shown;
  EXPECT_TRUE(shown.ends_with("xxx ; rm -rf ~")) << shown;
  EXPECT_LE(shown.size(), 520u);
  // What is left out is counted: the two ends and the count add up.
  const std::size_t count_at = shown.find(" <") + 2;
  // count_at is the first digit after " <", and stoul stops at the first character that is no
  // digit.
  const std::size_t left_out = std::stoul(shown.substr(count_at));
  // The first blank after the count must be the one that opens the wording, so nothing stands
  // between the number and the words.
  EXPECT_EQ(shown.find(" characters not shown> "), shown.find(' ', count_at));
  // The tail after "> ", the head before " <" and the count must give 3030 again; the marker and
  // the blanks around it belong to neither end. With 500 characters kept, for example, the count
  // would have to read 2530.
  EXPECT_EQ(shown.size() - (shown.find("> ", count_at) + 2) + (count_at - 2) + left_out, long_command.size());
}

// Each load reads kor9.conf and the trusted list from disk again, so trust passes from one load to
// the next through the file at list_ alone. A test therefore tells a remembered answer from a new
// one by asked_, which adds up over the whole test.
class FolderConfigTest : public ::testing::Test {
 protected:
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // next load. Earlier content is replaced.
  void write_conf(const std::string& text) const { std::ofstream(conf_, std::ios::binary) << text; }

  // Loads the folder's kor9.conf; the question answers answer (nothing:
  // nobody to ask) and counts how often it is asked.
  Config load(std::optional<bool> answer, bool may_ask = true) { return load_in(folder_, answer, may_ask); }
  // The two ways of having nobody to ask differ: without may_ask an empty TrustQuestion is passed
  // and asked_ stays put, while an empty answer comes from a question that was called and counted.
  Config load_in(const fs::path& folder, std::optional<bool> answer, bool may_ask = true) {
    messages_.clear();
    const TrustQuestion ask = [&, answer](const fs::path& file, const std::vector<std::string>& settings) {
      ++asked_;
      // An ASSERT would not compile here, as it returns without a value and the lambda must return
      // an answer.
      EXPECT_EQ(file, folder / "kor9.conf");
      shown_ = settings;
      return answer;
    };
    return load_config_trusting(folder, folder / "kor9.conf", list_, may_ask ? ask : TrustQuestion{},
                                messages_);
  }
  // A list that does not exist reads as empty text.
  std::vector<TrustedEntry> listed() const {
    std::ifstream list(list_, std::ios::binary);
    return read_trusted_list(
        std::string(std::istreambuf_iterator<char>(list), std::istreambuf_iterator<char>()));
  }

  // The order of these members matters: folder_ is taken from m, and conf_ and list_ are built
  // from folder_.
  ScriptedMachine m;
  fs::path folder_ = m.base();
  fs::path conf_ = folder_ / "kor9.conf";
  fs::path list_ = folder_ / "state" / "korvane" / "trusted";
  std::vector<std::string> messages_;
  int asked_ = 0;
  // Not cleared by load: after a load that asks nothing it still holds the settings of the
  // question before.
  std::vector<std::string> shown_;
};

TEST_F(FolderConfigTest, ACommandIsUsedOnlyOnceTheUserTrustsTheFileAndAChangedFileAsksAgain) {
  write_conf("printer = pipe:lp -o raw\n");
  // Refusing the command falls back to the default printer and does not fail the load.
  EXPECT_EQ(load(false).printer, "file:LPT1.PRN");
  EXPECT_EQ(shown_, std::vector<std::string>{"printer = pipe:lp -o raw"});
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(
      messages_[0],
      "kor9.conf: printer = pipe:lp -o raw is used only once you trust this kor9.conf; printing goes to "
      "file:LPT1.PRN in this folder for this run");
  // A "no" leaves no trace on disk, so the next load asks again.
  EXPECT_FALSE(fs::exists(list_));
  // Nobody to ask (no terminal, or a program another one started).
  EXPECT_EQ(load(std::nullopt).printer, "file:LPT1.PRN");
  EXPECT_EQ(load(true, false).printer, "file:LPT1.PRN");
  // One question for the first load and one for the empty answer; the load without a question adds
  // none.
  EXPECT_EQ(asked_, 2);

  // No message here also means the list could be written; otherwise a notice of trust for this run
  // only would stand.
  EXPECT_EQ(load(true).printer, "pipe:lp -o raw");
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(asked_, 3);
  EXPECT_EQ(load(false).printer, "pipe:lp -o raw");  // trusted: not asked again
  EXPECT_EQ(load(true, false).printer, "pipe:lp -o raw");
  EXPECT_EQ(asked_, 3);

  // The printer line is unchanged, but the hash covers the whole content, so a new sound line is
  // enough to lose the trust.
  write_conf("printer = pipe:lp -o raw\nsound = off\n");
  EXPECT_EQ(load(false).printer, "file:LPT1.PRN");
  EXPECT_EQ(asked_, 4);
  EXPECT_EQ(load(true).printer, "pipe:lp -o raw");
  // One entry for the folder, for the file's content now.
  const std::vector<TrustedEntry> entries = listed();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].hash, sha256_hex("printer = pipe:lp -o raw\nsound = off\n"));
  // The folder is stored with links resolved and a closing slash, the form read_trusted_list
  // accepts.
  EXPECT_EQ(entries[0].path, fs::canonical(folder_).string() + "/");
}

TEST_F(FolderConfigTest, AListMadeUnderAPermissiveUmaskIsTheUsersAloneAndStaysBelieved) {
  write_conf("printer = pipe:lp\n");
  // Under this umask a plainly created file would be group writable, and the next load would then
  // ignore the list. The check below uses EXPECT, so the old umask is restored even when it fails.
  const mode_t umask_before = ::umask(0002);
  EXPECT_EQ(load(true).printer, "pipe:lp");
  ::umask(umask_before);
  EXPECT_EQ(fs::status(list_).permissions() & (fs::perms::group_write | fs::perms::others_write),
            fs::perms::none);
  // The answer would be "no", so getting the pipe with asked_ still at 1 shows the list was
  // believed.
  EXPECT_EQ(load(false).printer, "pipe:lp");
  EXPECT_EQ(asked_, 1);
}

// Trust belongs to the pair of content and start folder, not to the file a link ends at.
// ./print.sh is a relative name, so the same line can run another script in another folder.
TEST_F(FolderConfigTest, AFileTrustedInOneFolderIsAskedAboutInAnotherThatLinksToIt) {
  write_conf("printer = pipe:sh ./print.sh\n");
  EXPECT_EQ(load(true).printer, "pipe:sh ./print.sh");
  const fs::path other = folder_ / "other";
  fs::create_directory(other);
  fs::create_symlink(conf_, other / "kor9.conf");
  // The same content, but the command would run the other folder's script.
  EXPECT_EQ(load_in(other, false).printer, "file:LPT1.PRN");
  EXPECT_EQ(asked_, 2);
  EXPECT_EQ(load_in(other, true).printer, "pipe:sh ./print.sh");
  EXPECT_EQ(load_in(other, false).printer, "pipe:sh ./print.sh");
  EXPECT_EQ(load(false).printer, "pipe:sh ./print.sh");
  // Asked once for the first folder and twice for the other, refused and then trusted; the last
  // two loads find their entries.
  EXPECT_EQ(asked_, 3);
  // Both entries carry the same hash and differ in the folder.
  EXPECT_EQ(listed().size(), 2u);
}

TEST_F(FolderConfigTest, AListOthersMayWriteIsIgnoredWithANoticeAndNotWritten) {
  write_conf("printer = pipe:lp\n");
  ASSERT_EQ(load(true).printer, "pipe:lp");
  // A valid list that names this folder and content, so in the cases below nothing but the
  // permissions can be the reason for asking.
  const std::string list_text = printed::read_file(list_);
  const fs::path shared = folder_ / "shared-trusted";
  std::ofstream(shared) << list_text;
  // This replaces the whole mode and does not add to it: the owner reads and writes, others write.
  fs::permissions(shared, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_write);
  const fs::path own_list = list_;
  const struct {
    const char* what;
    fs::perms extra;
    bool linked;  // the list a link to the shared file
  } cases[] = {
      {"group writable", fs::perms::group_write, false},
      {"world writable", fs::perms::others_write, false},
      {"a link to a world-writable file", fs::perms::none, true},
  };
  for (const auto& c : cases) {
    // The linked case points list_ elsewhere, so every case starts from the fixture's own list.
    list_ = own_list;
    if (c.linked) {
      list_ = folder_ / "state" / "linked-trusted";
      fs::create_symlink(shared, list_);
    } else {
      fs::permissions(list_, fs::perms::owner_read | fs::perms::owner_write | c.extra);
    }
    // Listed, but the list is not believed: asked, and nobody answers.
    EXPECT_EQ(load(std::nullopt).printer, "file:LPT1.PRN") << c.what;
    // Stops before messages_[0] is read from an empty vector.
    ASSERT_FALSE(messages_.empty()) << c.what;
    EXPECT_EQ(messages_[0], "kor9.conf: the trusted list " + list_.string() +
                                " is not used: other users may change it (it is group or world writable, or "
                                "another user's)")
        << c.what;
    // Trusted now, for this run only: the list stays as it was.
    EXPECT_EQ(load(true).printer, "pipe:lp") << c.what;
    // The notice about the list comes first and this one last, after the answer.
    EXPECT_EQ(messages_.back(),
              "kor9.conf: trusted for this run only: " + list_.string() + " cannot be written")
        << c.what;
    // In the linked case this reads through the link, so the shared file is shown to be untouched
    // as well.
    EXPECT_EQ(printed::read_file(list_), list_text) << c.what;
    fs::permissions(own_list, fs::perms::owner_read | fs::perms::owner_write);
  }
}

// Settings are judged one by one: a "no" replaces com1 by its default, while the printer from the
// same file stays in use.
TEST_F(FolderConfigTest, ASerialPortOutsideDevIsUsedOnlyOnceTrusted) {
  write_conf("com1 = " + (folder_ / "modem").string() + "\ncom2 = /dev/ttyS1\nprinter = file:out.prn\n");
  const Config untrusted = load(false);
  // The default port needs no trust; the printer inside the folder neither.
  EXPECT_EQ(shown_, std::vector<std::string>{"com1 = " + (folder_ / "modem").string()});
  EXPECT_EQ(untrusted.com1, "/dev/ttyS0");
  EXPECT_EQ(untrusted.printer, "file:out.prn");
  EXPECT_EQ(messages_, std::vector<std::string>{"kor9.conf: com1 = " + (folder_ / "modem").string() +
                                                " is used only once you trust this kor9.conf; the modem is "
                                                "dialled on /dev/ttyS0 for this run"});
  const Config trusted = load(true);
  EXPECT_EQ(trusted.com1, (folder_ / "modem").string());
  // Trust for the port lets no printer file out.
  EXPECT_FALSE(trusted.printer_may_leave_folder);
  EXPECT_EQ(asked_, 2);
}

TEST_F(FolderConfigTest, OnlyAPrinterTheUserStandsBehindMayLeaveTheFolder) {
  // This lies below the start folder but is not the kor9.conf directly in it, so it is treated as
  // the user's own file.
  const fs::path own = folder_ / "home" / "kor9.conf";
  fs::create_directories(own.parent_path());
  // No question is passed, so a printer from the user's own file has to be accepted without one.
  const auto may_leave = [&](const fs::path& file) {
    messages_.clear();
    return load_config_trusting(folder_, file, list_, TrustQuestion{}, messages_).printer_may_leave_folder;
  };
  std::ofstream(own) << "printer = file:/var/tmp/LPT1.PRN\n";
  EXPECT_TRUE(may_leave(own));
  // The default, written out or not, is the start folder's LPT1.PRN.
  std::ofstream(own) << "printer = file:LPT1.PRN\n";
  EXPECT_FALSE(may_leave(own));
  std::ofstream(own) << "sound = off\n";
  EXPECT_FALSE(may_leave(own));
  // A missing file gives the defaults, and with them no leave to go outside.
  EXPECT_FALSE(may_leave(folder_ / "home" / "none.conf"));
  write_conf("printer = file:out.prn\n");
  // Answering "yes" grants nothing when the printer stays inside the folder.
  EXPECT_FALSE(load(true).printer_may_leave_folder);
  write_conf("printer = file:/var/tmp/LPT1.PRN\n");
  // After a "no" the printer is the default again, so the flag must not remain from the line in
  // the file.
  EXPECT_FALSE(load(false).printer_may_leave_folder);
  EXPECT_TRUE(load(true).printer_may_leave_folder);
}

TEST_F(FolderConfigTest, APrinterFileThatLeadsOutIsToldBeforeTheScreen) {
  // The default printer name is itself a link out of the folder, so even a start without any
  // settings has something to report. Nothing is printed in this test.
  fs::create_symlink("/etc/profile", folder_ / "LPT1.PRN");
  // No kor9.conf anywhere: the default printer.
  messages_.clear();
  const Config defaults =
      load_config_trusting(folder_, folder_ / "home" / "kor9.conf", list_, TrustQuestion{}, messages_);
  EXPECT_EQ(defaults.printer, "file:LPT1.PRN");
  EXPECT_EQ(messages_,
            std::vector<std::string>{
                "printer = file:LPT1.PRN: LPT1.PRN leads out of this folder, so printing to it is "
                "refused; a printer file outside the folder is named in your own kor9.conf or in a "
                "kor9.conf you trust"});
  // A folder's kor9.conf naming it is asked about; "n" falls back to the
  // same name, which is refused as well.
  write_conf("printer = file:LPT1.PRN\n");
  EXPECT_EQ(load(false).printer, "file:LPT1.PRN");
  EXPECT_EQ(asked_, 1);
  // The first message tells that the setting was not trusted, the second that the fallback of the
  // same name leads out too.
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_TRUE(messages_[1].starts_with("printer = file:LPT1.PRN: LPT1.PRN leads out")) << messages_[1];
  // With trust the same link may be followed, so the warning has no ground and the messages stay
  // empty.
  EXPECT_TRUE(load(true).printer_may_leave_folder);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(FolderConfigTest, APrinterInsideTheFolderAndTheUsersOwnFileAskNothing) {
  write_conf("printer = file:out.prn\nsound = off\n");
  // The answer would be "no", so a question asked by mistake would show up as a changed printer as
  // well as in asked_.
  EXPECT_EQ(load(false).printer, "file:out.prn");
  const fs::path own = folder_ / "home" / "kor9.conf";
  fs::create_directories(own.parent_path());
  std::ofstream(own) << "printer = pipe:lp\n";
  // The same pipe in a folder's kor9.conf would need trust; which file it comes from makes the
  // difference.
  EXPECT_EQ(load_config_trusting(
                folder_, own, list_,
                [&](const fs::path&, const std::vector<std::string>&) {
                  ++asked_;
                  return std::optional<bool>(false);
                },
                messages_)
                .printer,
            "pipe:lp");
  EXPECT_EQ(asked_, 0);
}

TEST_F(FolderConfigTest, AFileOthersMayWriteIsRefusedWhole) {
  write_conf("printer = file:out.prn\nsound = off\n");
  for (const fs::perms writable : {fs::perms::group_write, fs::perms::others_write}) {
    fs::permissions(conf_, fs::perms::owner_read | fs::perms::owner_write | writable);
    // Even a "yes" changes nothing, because the file is refused before any question is put.
    const Config config = load(true);
    EXPECT_EQ(config.printer, "file:LPT1.PRN");
    // The file says sound = off, so sound being on shows that the harmless settings were dropped
    // along with the printer.
    EXPECT_TRUE(config.sound);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(
        messages_[0],
        "kor9.conf: other users may change it (it is group or world writable, or another user's), so it "
        "is not used; defaults used");
  }
  EXPECT_EQ(asked_, 0);
}

TEST_F(FolderConfigTest, AnotherUsersFileIsRefusedWhole) {
  // Only root can give a file away.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the file to another user";
  write_conf("printer = file:out.prn\n");
  // The test runs as user 0 here, so any other owner will do. ASSERT stops the test if the file
  // could not be given away, as the checks below would then mean nothing.
  ASSERT_EQ(::chown(conf_.c_str(), 65534, 65534), 0);
  EXPECT_EQ(load(true).printer, "file:LPT1.PRN");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].starts_with("kor9.conf: other users may change it")) << messages_[0];
}

}  // namespace
}  // namespace kor9
