/*
 * Turns day numbers into text and back, and reads and writes times of day. dayNumberText and
 * dayNumberFromText are a pair for storing a moment as text, while timeOfDayText and
 * hoursAndMinutes are a pair for what a row shows. Number conversion goes through to_chars and
 * from_chars, which ignore the locale. Text that can't be read gives zero instead of an error.
 */
#include "board/day_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>

namespace varnock {

namespace {

// Near 46378 five digits go to the whole days and ten to the fraction, so a step is 1e-10 day,
// about 9 microseconds.
constexpr int kSignificantDigits = 15;
constexpr double kCountdownTolerance = 0.001;  // seconds

// Takes 0 to 99 only; returns the place after the second digit, where the next character goes.
char* putTwoDigits(char* out, std::int64_t value)
{
    *out++ = static_cast<char>('0' + value / 10);
    *out++ = static_cast<char>('0' + value % 10);
    return out;
}

bool isDigits(std::string_view text)
{
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// For text that isDigits has accepted; callers pass at most four digits, so an int can't overflow.
int digitsValue(std::string_view text)
{
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

std::string dayNumberText(DayNumber value)
{
    if (!std::isfinite(value) || value == 0.0) {
        return "0";  // also for -0.0
    }
    // Correctly rounded to fifteen significant digits ("-4.63785034722222e+04"), then those digits
    // laid out around the point.
    std::array<char, 32> scientific{};
    // The precision counts digits after the point, hence one less than the significant digits.
    const auto [end, error] = std::to_chars(scientific.data(), scientific.data() + scientific.size(), value,
                                            std::chars_format::scientific, kSignificantDigits - 1);
    if (error != std::errc{}) {
        return "0";
    }
    const char* at = scientific.data();
    const bool negative = *at == '-';
    if (negative) {
        ++at;
    }
    std::array<char, kSignificantDigits> digits{};
    int count = 0;
    for (; *at != 'e'; ++at) {
        if (*at != '.') {
            digits[count++] = *at;
        }
    }
    ++at;
    int exponent = 0;
    // from_chars takes a minus sign but not a plus, so the plus is stepped over.
    std::from_chars(*at == '+' ? at + 1 : at, end, exponent);
    // Must come before the layout: 46378 arrives as 4.63780000000000e+04, and only with its zeros
    // gone does it count as whole below. One digit is always kept.
    while (count > 1 && digits[count - 1] == '0') {
        --count;
    }

    std::string text;
    text.reserve(static_cast<std::size_t>(std::abs(exponent) + kSignificantDigits + 3));
    if (negative) {
        text += '-';
    }
    // 0.025 is 2.5e-02: one zero after "0.", then 25.
    if (exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text.append(digits.data(), static_cast<std::size_t>(count));
    } else if (count <= exponent + 1) {
        text.append(digits.data(), static_cast<std::size_t>(count));
        // Puts back zeros stripped from the whole part: 46380 has digits 4638 and exponent 4, so
        // one zero follows.
        text.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        // 46378.5 has digits 463785 and exponent 4, so five digits go before the point.
        text.append(digits.data(), static_cast<std::size_t>(exponent + 1));
        text += '.';
        text.append(digits.data() + exponent + 1, static_cast<std::size_t>(count - exponent - 1));
    }
    return text;
}

DayNumber dayNumberFromText(std::string_view text)
{
    if (text.empty()) {
        return 0.0;
    }
    const char* first = text.data();
    const char* last = text.data() + text.size();
    double value = 0.0;
    auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
    // The fixed format stops at an exponent, so "4e4" fails on end != last. "inf" and "nan" do
    // parse, and are caught by isfinite.
    if (error != std::errc{} || end != last || !std::isfinite(value)) {
        return 0.0;
    }
    return value;
}

std::string timeOfDayText(DayNumber value, TimePattern pattern, Rounding rounding)
{
    double fraction = std::isfinite(value) ? std::fmod(std::fabs(value), 1.0) : 0.0;
    const double seconds = fraction * kSecondsPerDay;
    // Rounding up, 59.2 seconds left reads as 60. The tolerance is taken off first, so 60.0000004
    // also gives 60, not 61.
    std::int64_t whole = rounding == Rounding::Up ? static_cast<std::int64_t>(std::ceil(seconds - kCountdownTolerance))
                                                  : static_cast<std::int64_t>(std::llround(seconds));
    // A countdown with a whole day to go reads "24:00:00": "00:00:00" would be the expiry marker.
    const bool wholeDayLeft = rounding == Rounding::Up && whole == 86400;
    // A time of day of 86399.6 seconds rounds to 86400 and wraps to midnight.
    whole = std::max<std::int64_t>(0, whole) % 86400;

    std::array<char, 8> text{};
    char* end = putTwoDigits(text.data(), wholeDayLeft ? 24 : whole / 3600);
    *end++ = ':';
    end = putTwoDigits(end, whole / 60 % 60);
    if (pattern == TimePattern::HoursMinutesSeconds) {
        *end++ = ':';
        end = putTwoDigits(end, whole % 60);
    }
    return std::string(text.data(), end);
}

HoursMinutes hoursAndMinutes(std::string_view text)
{
    if (text.size() == 8 && text[2] == ':' && text[5] == ':' && isDigits(text.substr(0, 2)) &&
        isDigits(text.substr(3, 2)) && isDigits(text.substr(6, 2))) {
        const HoursMinutes read{digitsValue(text.substr(0, 2)), digitsValue(text.substr(3, 2))};
        if (read.hours < 24 && read.minutes < 60 && digitsValue(text.substr(6, 2)) < 60) {
            return read;
        }
        // The hour limit above refuses 24, so this one text is let through by name.
        if (text == "24:00:00") {
            return {24, 0};  // a countdown with a whole day to go
        }
        return {};
    }
    // The length limit comes with a range check: "90" gives 1 hour 30, "1440" gives 24 hours,
    // "2000" gives zeros.
    if (text.size() <= 4 && isDigits(text)) {
        const int minutes = digitsValue(text);
        if (minutes <= 1440) {
            return {minutes / 60, minutes % 60};
        }
    }
    return {};
}

DayNumber dayNumberOf(const CivilTime& time)
{
    using namespace std::chrono;
    const auto date = year{time.year} / month{static_cast<unsigned>(time.month)} / day{static_cast<unsigned>(time.day)};
    const auto epoch = year{1899} / December / day{30};
    // Whole days first, then the time as a fraction: 1 January 1900, 06:00 is 2 + 0.25 = 2.25.
    const double days = (sys_days{date} - sys_days{epoch}).count();
    return days + (time.hour * 3600.0 + time.minute * 60.0 + time.second) / kSecondsPerDay;
}

}  // namespace varnock
