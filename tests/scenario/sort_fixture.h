#pragma once
// The sort program on the scripted machine, with a data file of people and
// its display screen on drive A, and the keys that lead through its screens.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/data_file_format.h"
#include "common/display_screen_file.h"
#include "common/text.h"
#include "platform/scripted_machine.h"
#include "sort/data_file_screen.h"
#include "tests/scenario/data_file_bytes.h"

namespace kor9::testing {

// NAME (20), CITY (15), AMOUNT (10): records of 45 bytes.
inline const std::vector<ScreenField> people_screen = {
    {"NAME", 3, 5, 20}, {"CITY", 5, 5, 15}, {"AMOUNT", 7, 5, 10}};
inline constexpr int people_length = 45;

inline std::string person(std::string name, std::string city, std::string amount) {
  name.resize(20, ' ');
  city.resize(15, ' ');
  amount.resize(10, ' ');
  return name + city + amount;
}

// A criteria entry: the sort field (empty for none), the select fields,
// no search field, each review answered n; the order questions answered
// with their preset; a range for each select field. Typed on machine.
inline ScriptedMachine& type_criteria(ScriptedMachine& machine, const std::string& sort_field,
                                      const std::vector<std::string>& select_fields,
                                      const std::vector<std::pair<std::string, std::string>>& ranges,
                                      bool ascending = true) {
  machine.type(sort_field).enter();
  for (const std::string& f : select_fields) machine.type(f).enter();
  if (select_fields.size() < people_screen.size()) machine.enter();
  machine.type("n").enter();  // fields picked
  machine.enter();            // no search field
  machine.type("n").enter();
  if (!sort_field.empty()) {
    if (ascending) {
      machine.enter();
    } else {
      machine.press(Key(1, backspace_key)).type("n").enter();
    }
  }
  if (select_fields.empty()) machine.type("x");  // the press-any-key box
  for (const auto& [from, to] : ranges) machine.type(from).enter().type(to).enter();
  machine.type("n").enter();  // ranges picked
  machine.type("x");          // no search texts: the box
  return machine.type("n").enter();
}

class SortTest : public ::testing::Test {
 protected:
  explicit SortTest(Config config = {}) : machine(std::move(config)) {
    machine.put_file('A', "PEOPLE.dsp", write_display_screen(people_screen));
  }

  void put_people(const std::vector<std::string>& records, char drive = 'A',
                  const std::string& name = "PEOPLE") {
    machine.put_file(drive, name + ".ADA", data_file_bytes("PEOPLE", people_length, records));
  }

  // Runs the program until the key script runs out; the program it hands
  // over to, if it does.
  std::optional<std::string> run() {
    try {
      SortProgram program(machine);
      run_data_file_screen(program);
    } catch (const ScriptEnded&) {
    } catch (const ProgramSwitched& switched) {
      return switched.program;
    }
    return std::nullopt;
  }

  // Drive A, the data file PEOPLE, then the action's key.
  ScriptedMachine& choose_people(int action) {
    return machine.type("A").enter().type("PEOPLE").enter().function(action);
  }

  ScriptedMachine& criteria(const std::string& sort_field, const std::vector<std::string>& select_fields,
                            const std::vector<std::pair<std::string, std::string>>& ranges,
                            bool ascending = true) {
    return type_criteria(machine, sort_field, select_fields, ranges, ascending);
  }

  std::string row(int r) { return machine.screen().row_text(r); }
  std::string text_at(int r, int column) {
    return without_trailing_blanks(row(r).substr(static_cast<std::size_t>(column - 1)));
  }
  bool heard(int hz, int ticks) const {
    for (const Tone& t : machine.tones()) {
      if (t == Tone{hz, ticks}) return true;
    }
    return false;
  }

  ScriptedMachine machine;
};

}  // namespace kor9::testing
