#pragma once

#include <string>
#include <string_view>

namespace varnock {

// A date and time as days since 30 December 1899 00:00, the time of day as the fraction (the OLE
// Automation date). 38432.5 is 21 March 2005, 12:00. The clock's now() counts from 00:00 UTC; a
// local time (Clock::localTime) counts from 00:00 on the local wall clock.
using DayNumber = double;

inline constexpr double kMinutesPerDay = 1440.0;
inline constexpr double kSecondsPerDay = 86400.0;

// Plain decimal text: at most 15 significant digits, no exponent, no grouping, no trailing
// fractional zeros, no separator for a whole number ("38432.5", "46378"). The same in every locale.
std::string dayNumberText(DayNumber value);

// The inverse of dayNumberText. Empty, malformed or non-finite text reads as 0; never throws.
DayNumber dayNumberFromText(std::string_view text);

enum class TimePattern { HoursMinutes, HoursMinutesSeconds };  // "hh:mm", "hh:mm:ss"

// A time of day rounds to the nearest second. A countdown rounds up, so that a row still counting
// never reads "00:00:00"; the millisecond of tolerance keeps exactly one minute at "00:01:00".
enum class Rounding { Nearest, Up };

// The time of day of a day number (or of a difference of two): the whole-day part is ignored and a
// negative value is read by its absolute value (-0.25 gives "06:00"). A countdown that rounds up to a
// whole day reads "24:00:00".
std::string timeOfDayText(DayNumber value, TimePattern pattern, Rounding rounding = Rounding::Nearest);

struct HoursMinutes {
    int hours = 0;
    int minutes = 0;
    friend bool operator==(const HoursMinutes&, const HoursMinutes&) = default;
};

// Hours and minutes of an "hh:mm:ss" text, "24:00:00" included. A bare minute count ("5", "90", up to "1440") reads as
// that many minutes. Anything else reads as 0 hours 0 minutes; never throws.
HoursMinutes hoursAndMinutes(std::string_view text);

struct CivilTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    double second = 0.0;  // may carry a fraction
};

DayNumber dayNumberOf(const CivilTime& time);

}  // namespace varnock
