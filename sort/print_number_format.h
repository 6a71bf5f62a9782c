#pragma once
// How totals and the subtotal accumulator are put into printed output.
#include <string>

namespace kor9 {

// The text of a total: the value with up to 16 significant digits, brought to
// cents (a half going up) when it has more than two places after its point;
// in dollar mode a whole value gets ".00" and a single place a "0". A value
// below 1 has no 0 before its point unless it was brought to cents
// (".50", "-0.57"). No blank before it. Values of 10^16 or more, and those
// so small that they would need an exponent, are written in plain digits all
// the same, so that a total is always read as a sum of money is.
void format_total(double value, bool dollar_mode, std::string& out);
std::string format_total(double value, bool dollar_mode);

}  // namespace kor9
