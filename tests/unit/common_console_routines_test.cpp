// The console routines around the field input: key waits, questions,
// drive prompts, file lists and the time text.
#include <gtest/gtest.h>

#include "common/console.h"
#include "common/error_handler.h"
#include "platform/scripted_machine.h"

namespace kor9 {
namespace {

// The two differ only in their second number: the wait for a function key sounds the first, a
// field input the second, so the tones also tell which routine refused.
const Tone refusal{222, 9};
const Tone input_refusal{222, 8};

TEST(TimeText, TwelveHourClock) {
  // Morning hours have two digits, while an afternoon hour is 12 less and gets no leading zero:
  // 9:05 gives 09:05:A, but 13:30 gives 1:30:P. Hours 0 and 12 both show as 12 and only the last
  // letter tells them apart.
  struct Case {
    int hour, minute;
    const char* text;
  } cases[] = {{9, 5, "09:05:A"},   {13, 30, "1:30:P"}, {0, 15, "12:15:A"}, {10, 0, "10:00:A"},
               {11, 59, "11:59:A"}, {12, 0, "12:00:P"}, {23, 7, "11:07:P"}, {1, 1, "01:01:A"}};
  for (const Case& c : cases) EXPECT_EQ(time_text(c.hour, c.minute), c.text) << c.hour << ":" << c.minute;
}

TEST(WaitForFunctionKey, RefusesEveryKeyThatIsNotOn) {
  ScriptedMachine m;
  // Three keys that must not end the wait come first: a letter, F10, which lies just outside the
  // range 1 to 9 switched on below, and the extended Up key. F3 then ends it without a tone.
  m.type("a").press(function_key(10)).press(extended_key(scan::up)).function(3);
  Console console(m);
  const Console::KeysOn keys(console, 1, 9);
  EXPECT_EQ(console.wait_for_function_key(), 3);
  EXPECT_EQ(m.tones(), (std::vector<Tone>{refusal, refusal, refusal}));
}

TEST(KeysOn, PutsTheTableBackAsItWas) {
  ScriptedMachine m;
  Console console(m);
  {
    const Console::KeysOn outer(console, {1});
    {
      const Console::KeysOn inner(console, 2, 5);
      // The table counts from 0 and the keys from 1, so entry 4 is F5, the upper end of the range
      // 2 to 5. The inner guard adds its keys to those of the outer one, which is why F1 stays on.
      EXPECT_TRUE(console.keys_on[4]);
      EXPECT_TRUE(console.keys_on[0]);
    }
    // F2 was on only through the inner guard, F1 through the outer one, which is still alive here.
    EXPECT_FALSE(console.keys_on[1]);
    EXPECT_TRUE(console.keys_on[0]);
  }
  EXPECT_EQ(console.keys_on, (std::array<bool, 10>{}));
}

TEST(KeyPoll, TellsF1AndKeepsTheKey) {
  ScriptedMachine m;
  m.function(1).function(2).type("a");
  Console console(m);
  EXPECT_EQ(console.key_poll(), 1);
  EXPECT_EQ(console.key_poll(), 0);
  // The result only tells F1 from everything else. A poll still takes the key, so a caller that
  // wants to know about another key has to look in last_key.
  EXPECT_EQ(console.last_key, function_key(2));
  EXPECT_EQ(console.key_poll(), 0);
  // The third poll took the letter. This one finds no key, comes back without waiting and empties
  // last_key.
  EXPECT_EQ(console.key_poll(), 0);
  EXPECT_EQ(console.last_key, "");
}

TEST(F1Check, OnlyTheExtendedF1) {
  EXPECT_EQ(Console::f1_check(function_key(1)), 1);
  // The scan code of F1, 3B hex, is also the character code of the semicolon, so a typed semicolon
  // must not pass for F1.
  EXPECT_EQ(Console::f1_check(";"), 0);
  EXPECT_EQ(Console::f1_check(function_key(2)), 0);
  EXPECT_EQ(Console::f1_check(""), 0);
}

TEST(YesNoQuestion, AsksAgainUntilYOrN) {
  struct Case {
    const char* typed;  // answers, each ended by Enter ("\r" alone: an empty answer)
    char answer;
    std::size_t refusals;
  } cases[] = {{"y", 'y', 0}, {"N", 'n', 0}, {"\rxY", 'y', 2}};
  for (const Case& c : cases) {
    ScriptedMachine m;
    // Each character except \r becomes an answer of its own with Enter after it, and \r presses
    // Enter alone. "\rxY" therefore gives three answers, an empty one, x and Y, and the first two
    // are refused.
    for (char ch : std::string(c.typed)) ch == '\r' ? m.enter() : m.type(std::string(1, ch)).enter();
    Console console(m);
    EXPECT_EQ(console.yes_no_question(20, 34), c.answer) << c.typed;
    EXPECT_EQ(m.tones(), std::vector<Tone>(c.refusals, input_refusal)) << c.typed;
  }
}

TEST(YesNoQuestion, PresetAnswerIsTakenByEnter) {
  ScriptedMachine m;
  m.enter();
  Console console(m);
  EXPECT_EQ(console.yes_no_question(3, 3, 'n'), 'n');
}

TEST(DrivePrompt, TakesOnlyLettersOfTheTable) {
  ScriptedMachine m;
  // One script feeds three prompts: b is refused and c ends the first, C ends the second, and the
  // bare Enter ends the third without a drive.
  m.type("b").enter().type("c").enter().type("C").enter().enter();
  Console console(m);
  console.drive_letters = "aAcC";
  // The letter comes back as typed.
  EXPECT_EQ(console.drive_prompt(16, 42), 'c');
  EXPECT_EQ(m.tones(), std::vector<Tone>{input_refusal});
  EXPECT_EQ(console.drive_prompt(16, 42), 'C');
  EXPECT_EQ(console.drive_prompt(16, 42), std::nullopt);
}

TEST(DrivePrompt, FunctionKeyGoesBack) {
  ScriptedMachine m;
  m.type("a").function(1);
  Console console(m);
  const Console::KeysOn keys(console, {1});
  EXPECT_EQ(console.drive_prompt(16, 42), std::nullopt);
  // The letter typed before F1 is dropped. No drive came back for the bare Enter above either, so
  // last_key is what tells the two apart.
  EXPECT_EQ(Console::f1_check(console.last_key), 1);
}

TEST(AskDrive, TheDriveStandsBeforeTheColonOfTheQuestion) {
  const struct {
    ConsoleStyle style;
    int row, column;
    const char* question;
    // The letter takes the place of the blank just before the colon and the question keeps its
    // length: "?  :" becomes "? c:". A question at column 10 has nine blanks before it in the row.
    const char* shown;
  } cases[] = {
      {ConsoleStyle::main_program(), 16, 10,
       "On what drive is the Data File?  :", "         On what drive is the Data File? c:"},
      {ConsoleStyle::designer(), 25, 1,
       " What drive to store the Screen Display?   :", " What drive to store the Screen Display?  c:"},
  };
  for (const auto& c : cases) {
    ScriptedMachine m;
    m.type("c").enter();
    Console console(m, c.style);
    EXPECT_EQ(console.ask_drive(c.row, c.column, c.question), 'c') << c.question;
    EXPECT_EQ(m.screen().row_text(c.row).substr(0, std::string(c.shown).size()), c.shown) << c.question;
  }
}

TEST(AskFileName, EightFileNameCharactersTwoPlacesBeforeTheExtension) {
  const struct {
    ConsoleStyle style;
    int row, column;
    std::string question;
    // Typing goes on behind the start text: old and then ab! make oldab!.
    std::string start;
    const char* value;
    // After the question come one blank, the field of eight places with dots where nothing is
    // typed yet, two blanks and the extension.
    const char* shown;
  } cases[] = {
      {ConsoleStyle::main_program(), 18, 10, "What is the name of the Data File?           .ADA", "", "ab!",
       "         What is the name of the Data File? ab!.....  .ADA"},
      {ConsoleStyle::designer(), 25, 1, " Name of Display Screen?           .DSP" + std::string(35, ' '),
       "old", "oldab!", " Name of Display Screen? oldab!..  .DSP   "},
  };
  for (const auto& c : cases) {
    ScriptedMachine m;
    // The asterisk is refused with one tone and leaves no gap; the exclamation mark is allowed in
    // a file name.
    m.type("ab*!").enter();
    Console console(m, c.style);
    EXPECT_EQ(console.ask_file_name(c.row, c.column, c.question, c.start).value, c.value) << c.question;
    EXPECT_EQ(m.tones(), std::vector<Tone>{input_refusal}) << c.question;
    EXPECT_EQ(m.screen().row_text(c.row).substr(0, std::string(c.shown).size()), c.shown) << c.question;
  }
}

TEST(FileList, SixNamesALineInTwelveColumns) {
  ScriptedMachine m;
  for (const char* name :
       {"ONE.ADA", "TWO.ADA", "THREE.ADA", "FOUR.ADA", "FIVE.ADA", "SIX.ADA", "SEVEN.ADA"}) {
    m.put_file('B', name, "");
  }
  // By name this file would stand between ONE and SEVEN, so the row checked below would show it if
  // the extension were not looked at.
  m.put_file('B', "OTHER.DSP", "");
  Console console(m);
  // Each entry is the name padded to 8 characters, the extension and a blank, 13 columns together.
  // Six entries take 78 of the 80 columns, so the seventh name goes to the next row.
  EXPECT_EQ(console.file_list('B', ".ADA", 1), dos::ok);
  // In name order: FIVE FOUR ONE SEVEN SIX THREE / TWO.
  EXPECT_EQ(m.screen().row_text(2),
            "FIVE    .ADA FOUR    .ADA ONE     .ADA SEVEN   .ADA SIX     .ADA THREE   .ADA   ");
  EXPECT_EQ(m.screen().row_text(3).substr(0, 14), "TWO     .ADA  ");
}

TEST(FileList, NothingFoundIsTheHandlersNotFound) {
  ScriptedMachine m;
  // Answers the handler's message. The callback below returns a text, so the handler waits for a
  // key, and the last check shows that this one was used up.
  m.type("x");
  Console console(m);
  DosStatus told = dos::ok;
  ErrorHandler errors(console, [&](DosStatus error) {
    told = error;
    return std::optional<std::string>("none -- ");
  });
  EXPECT_EQ(console.file_list('B', ".FRM", 1), dos::file_not_found);
  EXPECT_EQ(told, dos::file_not_found);
  EXPECT_EQ(m.keys_left(), 0u);
}

TEST(PresentDataFilesList, TriesAgainWhileTheDriveIsNotReady) {
  ScriptedMachine m;
  // The folder stands for the drive, so the first listing has nothing to read and fails.
  std::filesystem::remove_all(m.base() / "A");
  // One key for one message: a second failure would find the script empty.
  m.type("k");
  Console console(m);
  int attempts = 0;
  ErrorHandler errors(console, [&](DosStatus) -> std::optional<std::string> {
    // The user closes the drive door while the message is shown.
    if (++attempts == 1) {
      std::filesystem::create_directories(m.base() / "A");
      m.put_file('A', "NAMES.ADA", "");
    }
    return "door -- ";
  });
  EXPECT_EQ(console.present_data_files_list('A'), dos::ok);
  // The callback runs once for each failure, so a count of 1 means the second try already found
  // the folder and the file.
  EXPECT_EQ(attempts, 1);
  EXPECT_EQ(m.screen().row_text(1).substr(0, 18), "Present data files");
  EXPECT_EQ(m.screen().row_text(2).substr(0, 12), "NAMES   .ADA");
}

}  // namespace
}  // namespace kor9
