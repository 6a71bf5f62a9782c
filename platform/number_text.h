#pragma once
// The number formats the print statement gave every program: how a number
// is shown on the screen and written to a text file.
#include <string>

namespace kor9 {

// The largest magnitude a single-precision number holds (its binary format's
// exponent byte 255, all mantissa bits set); larger values are held there.
inline constexpr double kLargestSingle = 1.7014117331926443e38;

// The text of a number as the print statement shows it ("-1.5 ", " 7 "); text
// files get their numbers written the same way.
std::string number_text(double value);

}  // namespace kor9
