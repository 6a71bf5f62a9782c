#pragma once
// Standard input, output and error as C++ streams, each made at its first
// use. The library's own std::cin, std::cout and std::cerr are made by a
// static initialiser in every program that includes <iostream>: it sets up
// the C++ library's locale and pages in a third of the library's code at
// every start, before the first screen, for streams that only --help, a
// trace and the first start write to. These keep no buffer of their own, as
// the standard ones synchronised with C's: what they carry and what is
// written with the C functions stays in order.
#include <istream>
#include <ostream>

namespace kor9 {

std::ostream& standard_output();
// Flushed after every output, as std::cerr.
std::ostream& standard_error();
// Before it waits for input, what was written to standard output is shown.
std::istream& standard_input();

}  // namespace kor9
