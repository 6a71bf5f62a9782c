// A folder's kor9.conf whose printer runs a command or writes outside the
// folder is used only once the user has trusted its content.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/config_trust.h"
#include "platform/core/sha256.h"
#include "platform/core/trusted_list.h"
#include "platform/scripted_machine.h"

namespace kor9 {
namespace {

namespace fs = std::filesystem;

// SHA-256 works on 64-byte blocks and ends the text with one marker byte and an 8-byte length. So
// 55 bytes are the most that fit one block (55 + 1 + 8 = 64), 56 need a second, and 119 = 64 + 55
// just fill two. An error in the padding shows at these lengths first.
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

TEST(TrustedListTest, DamagedLinesArePassedOverAndAPathIsListedOnce) {
  const std::string hash(64, 'a');
  // Only the first and last lines are entries: 64 small hex digits, one space and an absolute
  // path. The others break one rule each: no hash at all, 63 digits, capitals, a relative path.
  // The last line has no newline and still counts.
  const std::string text = hash + " /data/kor9.conf\n" + "not an entry\n" + std::string(63, 'a') +
                           " /short\n" + std::string(64, 'A') + " /capitals\n" + hash +
                           " relative/kor9.conf\n" + hash + " /last/kor9.conf";
  const std::vector<TrustedEntry> entries = read_trusted_list(text);
  EXPECT_EQ(entries, (std::vector<TrustedEntry>{{hash, "/data/kor9.conf"}, {hash, "/last/kor9.conf"}}));
  const TrustedEntry changed{std::string(64, 'b'), "/data/kor9.conf"};
  // Goes through text and back, so writer and reader have to agree on the format. The old entry
  // for /data/kor9.conf must be gone and the new one comes last; keeping both would leave the old
  // content accepted.
  EXPECT_EQ(read_trusted_list(trusted_list_text(with_trusted(entries, changed))),
            (std::vector<TrustedEntry>{{hash, "/last/kor9.conf"}, changed}));
}

// A command or a device reaches out by its kind, while file and pdf depend on where the path ends
// up. An absolute path is no reason in itself: one that leads into the folder stays inside, as the
// last case shows.
TEST(ConfigTrustTest, WhichPrintersReachOutOfTheFolder) {
  ScriptedMachine m;
  const fs::path folder = m.base();
  fs::create_directories(folder / "out");
  // Makes "away/LPT1.PRN" look like a path inside the folder though it lands in /tmp. Comparing
  // the text of the paths would miss that; links have to be resolved.
  fs::create_symlink("/tmp", folder / "away");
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
  };
  for (const auto& c : cases) EXPECT_EQ(printer_reaches_out(c.printer, folder), c.reaches_out) << c.printer;
}

// An empty state folder counts as not set and falls back to the home folder. With neither given
// the path is empty, so there is no place for a list.
TEST(ConfigTrustTest, TheTrustedListLivesInTheStateFolder) {
  EXPECT_EQ(trusted_list_file("/s", "/h"), fs::path("/s/korvane/trusted"));
  EXPECT_EQ(trusted_list_file("", "/h"), fs::path("/h/.local/state/korvane/trusted"));
  EXPECT_EQ(trusted_list_file(nullptr, "/h"), fs::path("/h/.local/state/korvane/trusted"));
  EXPECT_EQ(trusted_list_file(nullptr, nullptr), fs::path());
}

// Each test gets a folder of its own with the kor9.conf and the list inside it, so no test sees an
// answer another one recorded.
class FolderConfigTest : public ::testing::Test {
 protected:
  // Replaces the whole file. Binary mode keeps the bytes exactly as given, which matters because
  // the hash is taken over them.
  void write_conf(const std::string& text) const { std::ofstream(conf_, std::ios::binary) << text; }

  // Loads the folder's kor9.conf; the question answers answer (nothing:
  // nobody to ask) and counts how often it is asked.
  Config load(std::optional<bool> answer, bool may_ask = true) {
    // Messages belong to one load, while asked_ runs on through the test, so the tests compare
    // running totals.
    messages_.clear();
    const TrustQuestion ask = [&, answer](const fs::path& file, std::string_view printer) {
      ++asked_;
      EXPECT_EQ(file, conf_);
      shown_ = std::string(printer);
      return answer;
    };
    // An empty TrustQuestion means that there is nobody to ask, and asked_ stays as it is. An
    // answer of nullopt differs: the question is put and counted but brings no decision.
    return load_config_trusting(folder_, conf_, list_, may_ask ? ask : TrustQuestion{}, messages_);
  }

  // Declared first because the three paths below are built from it, and members are initialised in
  // the order of their declaration.
  ScriptedMachine m;
  fs::path folder_ = m.base();
  fs::path conf_ = folder_ / "kor9.conf";
  // The folders above the list are not made here, so recording a first yes has to create them.
  fs::path list_ = folder_ / "state" / "korvane" / "trusted";
  std::vector<std::string> messages_;
  int asked_ = 0;
  std::string shown_;
};

TEST_F(FolderConfigTest, ACommandIsUsedOnlyOnceTheUserTrustsTheFileAndAChangedFileAsksAgain) {
  write_conf("printer = pipe:lp -o raw\n");
  EXPECT_EQ(load(false).printer, "file:LPT1.PRN");
  EXPECT_EQ(shown_, "pipe:lp -o raw");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(
      messages_[0],
      "kor9.conf: printer = pipe:lp -o raw is used only once you trust this kor9.conf; printing goes to "
      "file:LPT1.PRN in this folder for this run");
  // A refusal is not recorded, so the next load with somebody to ask puts the question again.
  EXPECT_FALSE(fs::exists(list_));
  // Nobody to ask (no terminal, or a program another one started).
  EXPECT_EQ(load(std::nullopt).printer, "file:LPT1.PRN");
  EXPECT_EQ(load(true, false).printer, "file:LPT1.PRN");
  // The loads answered with false and nullopt asked; the one without a question did not.
  EXPECT_EQ(asked_, 2);

  EXPECT_EQ(load(true).printer, "pipe:lp -o raw");
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(asked_, 3);
  // The answer would be no, so the command can only come from the yes recorded by the load before.
  EXPECT_EQ(load(false).printer, "pipe:lp -o raw");  // trusted: not asked again
  EXPECT_EQ(load(true, false).printer, "pipe:lp -o raw");
  EXPECT_EQ(asked_, 3);

  // The printer line is the same as before. The hash covers the whole file, so any change, even to
  // the sound, voids the earlier yes.
  write_conf("printer = pipe:lp -o raw\nsound = off\n");
  EXPECT_EQ(load(false).printer, "file:LPT1.PRN");
  EXPECT_EQ(asked_, 4);
  EXPECT_EQ(load(true).printer, "pipe:lp -o raw");
  // One entry for the file, for its content now.
  std::ifstream list(list_, std::ios::binary);
  const std::vector<TrustedEntry> entries =
      read_trusted_list(std::string(std::istreambuf_iterator<char>(list), std::istreambuf_iterator<char>()));
  // The second yes replaces the entry for this path instead of adding one.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].hash, sha256_hex("printer = pipe:lp -o raw\nsound = off\n"));
  EXPECT_EQ(entries[0].path, fs::weakly_canonical(conf_).string());
}

TEST_F(FolderConfigTest, APrinterInsideTheFolderAndTheUsersOwnFileAskNothing) {
  write_conf("printer = file:out.prn\nsound = off\n");
  EXPECT_EQ(load(false).printer, "file:out.prn");
  // Not the kor9.conf directly in the folder, so it counts as the user's own file and its command
  // is used without a question.
  const fs::path own = folder_ / "home" / "kor9.conf";
  fs::create_directories(own.parent_path());
  std::ofstream(own) << "printer = pipe:lp\n";
  EXPECT_EQ(load_config_trusting(
                folder_, own, list_,
                [&](const fs::path&, std::string_view) {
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
  // Either bit alone is enough for a refusal, so each is tried without the other.
  for (const fs::perms writable : {fs::perms::group_write, fs::perms::others_write}) {
    fs::permissions(conf_, fs::perms::owner_read | fs::perms::owner_write | writable);
    const Config config = load(true);
    EXPECT_EQ(config.printer, "file:LPT1.PRN");
    // The default again, although the file says off: nothing of a refused file is used, not even
    // the harmless settings. Nor does the ready yes help, as the question is not put.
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
  // The mode bits are left alone, so here the owner is the only reason for the refusal.
  ASSERT_EQ(::chown(conf_.c_str(), 65534, 65534), 0);
  EXPECT_EQ(load(true).printer, "file:LPT1.PRN");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].starts_with("kor9.conf: other users may change it")) << messages_[0];
}

}  // namespace
}  // namespace kor9
