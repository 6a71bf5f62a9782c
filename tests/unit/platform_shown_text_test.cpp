#include <gtest/gtest.h>

#include "platform/shown_text.h"

namespace kor9 {
namespace {

TEST(ShownText, ControlsAndBrokenBytesAreEscapedPrintableTextPasses) {
  const struct {
    std::string_view text;
    std::string_view shown;
  } cases[] = {
      {"Name,City", "Name,City"},
      {"Caf\xc3\xa9 \xe2\x82\xac", "Caf\xc3\xa9 \xe2\x82\xac"},
      {"\x1b]0;PWNED\x07", "\\x1b]0;PWNED\\x07"},
      {"a\tb\r\nc\x7f", "a\\x09b\\x0d\\x0ac\\x7f"},
      // U+009B, a CSI to terminals that obey C1 controls, and a lone 0x9b.
      {"\xc2\x9b"
       "2J",
       "\\xc2\\x9b2J"},
      {"\x9b"
       "2J",
       "\\x9b2J"},
      {"\xc3", "\\xc3"},
      {"C:\\x1b", "C:\\\\x1b"},
  };
  for (const auto& c : cases) EXPECT_EQ(shown_text(c.text), c.shown) << c.text;
}

TEST(ShownText, AsAsciiEveryByteBeyondItIsEscapedToo) {
  // U+202E turns the direction of the line around; U+0430 looks like "a".
  EXPECT_EQ(shown_text("lp \xe2\x80\xae\xd0\xb0 -o raw\x1b\\", Shown::ascii),
            "lp \\xe2\\x80\\xae\\xd0\\xb0 -o raw\\x1b\\\\");
  EXPECT_EQ(shown_text("pipe:lp -o raw", Shown::ascii), "pipe:lp -o raw");
}

}  // namespace
}  // namespace kor9
