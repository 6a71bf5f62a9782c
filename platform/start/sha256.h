#pragma once
// SHA-256 of a text, for telling whether a file is the one the user trusted:
// a hash nobody can make a second text for, as a short hash (FNV and the
// like) is not.
#include <string>
#include <string_view>

namespace kor9 {

// The 64 lower-case hexadecimal digits of the SHA-256 of bytes.
std::string sha256_hex(std::string_view bytes);

}  // namespace kor9
