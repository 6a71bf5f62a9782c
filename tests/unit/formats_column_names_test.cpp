// The fields of a display screen as columns of a table: the names other
// programs see, and the lookup that finds each field by its column name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/formats/column_names.h"

namespace kor9 {
namespace {

DisplayScreen screen_of(const std::vector<std::string>& names, int label = -1) {
  DisplayScreen screen;
  for (std::size_t i = 0; i < names.size(); ++i)
    screen.fields.push_back({names[i], static_cast<int>(i) + 1, 1, static_cast<int>(i) == label ? 0 : 5});
  return screen;
}

TEST(ColumnNamesTest, BareNamesUnlessTwoFieldsWouldShareOne) {
  const struct {
    const char* what;
    DisplayScreen screen;
    std::vector<std::string> names;
  } cases[] = {
      {"labels' colons and blanks go",
       screen_of({"Name: ", "Phone #*: ", "Zip:", "Notes", "Inner: blank "}),
       {"Name", "Phone #*", "Zip", "Notes", "Inner: blank"}},
      {"a bare name shared without regard to case",
       screen_of({"Name: ", "NAME", "City"}),
       {"Name: ", "NAME", "City"}},
      {"a label's name counts", screen_of({"Name", "Name: "}, 0), {"Name", "Name: "}},
      {"nothing but a colon", screen_of({":", " : ", "A"}), {":", " : ", "A"}},
      {"the PC set's letters are not folded",
       screen_of({"\x82t\x82: ", "\x90T\x90"}),
       {"\x82t\x82", "\x90T\x90"}},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> names = column_names(c.screen);
    EXPECT_EQ(names, c.names) << c.what;
    // What is written is read back: each column name finds its own field alone.
    for (std::size_t f = 0; f < names.size(); ++f)
      EXPECT_EQ(fields_named(c.screen, names[f]), std::vector<std::size_t>{f}) << c.what << ": " << names[f];
  }
}

TEST(ColumnNamesTest, AColumnNameFindsTheFieldsItCouldMean) {
  const DisplayScreen screen = screen_of({"Name: ", "name", "Phone #: ", "City", "CITY:"});
  const struct {
    std::string text;
    std::vector<std::size_t> fields;
  } cases[] = {
      {"Name: ", {0}},                      // the whole name first
      {"name", {1}},                        // though another's bare name is the same without regard to case
      {"Name", {0}},                        // the bare name, exactly
      {"Phone #", {2}}, {"phone #:", {2}},  // without regard to case when that is unique
      {"city", {3, 4}},                     // could be either
      {"CITY", {4}},    {"", {}},          {":", {}}, {"Phone", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(fields_named(screen, c.text), c.fields) << c.text;
}

}  // namespace
}  // namespace kor9
