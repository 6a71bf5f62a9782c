/*
 * Sets the machine's clock, turning a date or time the clock refuses into
 * dos::illegal_function_call, which fail tells to the error sink, if there is one, and returns
 * either way.
 */
#include "platform/machine.h"

namespace kor9 {

Machine::Machine(std::filesystem::path base, Config config, Clock clock)
    : config_(std::move(config)), clock_(std::move(clock)), disk_(std::move(base), config_, errors_) {}

int Machine::fail(int error) {
  if (error != dos::ok && errors_ != nullptr) errors_->on_error(error);
  return error;
}

int Machine::set_date(int year, int month, int day) {
  return clock_.set_date(year, month, day) ? dos::ok : fail(dos::illegal_function_call);
}

int Machine::set_time(int hour, int minute, int second) {
  return clock_.set_time(hour, minute, second) ? dos::ok : fail(dos::illegal_function_call);
}

}  // namespace kor9
