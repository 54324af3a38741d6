// date_time.h: a date and time of the host's clock, and the program's fixed texts of them.
#pragma once

#include <ctime>
#include <string>

namespace kvx {

struct DateTime {
  int year = 2006, month = 3, day = 29, hour = 0, minute = 0, second = 0;
};

// "03-29-2006" and "14:05:09", whatever the locale.
std::string DateText(const DateTime& when);
std::string TimeText(const DateTime& when);

// The host's local date and time: now, or of a moment of the system clock.
DateTime SystemNow();
DateTime LocalDateTime(std::time_t moment);

}  // namespace kvx
