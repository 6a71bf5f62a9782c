#pragma once
// The designer run on the scripted machine: a key script in, the screen, the
// tones and the files on disk looked at afterwards.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "designer/kor9form.h"
#include "platform/scripted_machine.h"

namespace kor9::testing {

class DesignerTest : public ::testing::Test {
 protected:
  // Runs kor9form until it waits for a key the script does not hold.
  void run() { EXPECT_THROW(run_kor9form(machine), ScriptEnded); }

  std::string row(int r) { return machine.screen().row_text(r); }
  // The text of row r from column c on, length characters.
  std::string text_at(int r, int c, std::size_t length) { return row(r).substr(c - 1, length); }
  // A whole row holding text from column c.
  static std::string row_with(int c, std::string_view text) {
    std::string r = std::string(c - 1, ' ') + std::string(text);
    r.resize(80, ' ');
    return r;
  }
  const Cell& cell(int r, int c) { return machine.screen().cell(r, c); }
  Tone last_tone() const { return machine.tones().empty() ? Tone{0, 0} : machine.tones().back(); }

  // In the display screen creator: a name at the cursor and its width answer.
  void define(std::string_view name, std::string_view width) {
    machine.type(name).enter().type(width).enter();
  }
  void answer(std::string_view text) { machine.type(text).enter(); }
  // F1, "y" to the question whether done, then the save name and the drive.
  void save_as(std::string_view name, std::string_view drive) {
    machine.function(1);
    answer("y");
    answer(name);
    answer(drive);
  }

  ScriptedMachine machine;
};

}  // namespace kor9::testing
