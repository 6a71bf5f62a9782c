#pragma once
// The drive letter table: the letters a drive prompt accepts, each drive's
// letter in lower then upper case, built from the drive counts.
#include <string>

namespace kor9 {

// With one diskette drive the logical count includes the phantom drive B,
// which is left out. Counts reaching past J end at J.
std::string drive_letter_table(int diskettes, int logical);

}  // namespace kor9
