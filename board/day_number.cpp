#include "board/day_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>

namespace varnock {

namespace {

constexpr int kSignificantDigits = 15;
constexpr double kCountdownTolerance = 0.001;  // seconds

// The decimal exponent of |value| as printed with fifteen significant digits, so that a value that
// rounds up to the next power of ten (99999.9999999999999) counts with it.
int decimalExponent(double value)
{
    std::array<char, 64> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    if (error != std::errc{}) {
        return 0;
    }
    const char* e = end;
    while (e != buffer.data() && *(e - 1) != 'e') {
        --e;
    }
    int exponent = 0;
    std::from_chars(*e == '+' ? e + 1 : e, end, exponent);
    return exponent;
}

void dropTrailingZeros(std::string& text)
{
    if (text.find('.') == std::string::npos) {
        return;
    }
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
}

// Every day number the clock gives (1 <= |value| < 10^15) in plain integer arithmetic: scaled to
// fifteen digits and rounded once. The last digit may differ from a correctly rounded conversion in
// a near tie, but the text stays monotonic in the value, which is what the expiry test relies on.
std::string fifteenDigits(double value)
{
    static constexpr std::array<std::int64_t, 16> powers{1,
                                                         10,
                                                         100,
                                                         1'000,
                                                         10'000,
                                                         100'000,
                                                         1'000'000,
                                                         10'000'000,
                                                         100'000'000,
                                                         1'000'000'000,
                                                         10'000'000'000,
                                                         100'000'000'000,
                                                         1'000'000'000'000,
                                                         10'000'000'000'000,
                                                         100'000'000'000'000,
                                                         1'000'000'000'000'000};
    const double magnitude = std::fabs(value);
    int integerDigits = 1;
    while (integerDigits < 15 && magnitude >= static_cast<double>(powers[integerDigits])) {
        ++integerDigits;
    }
    const int decimals = kSignificantDigits - integerDigits;
    const std::int64_t scaled = std::llround(magnitude * static_cast<double>(powers[decimals]));
    std::int64_t whole = scaled / powers[decimals];
    std::int64_t fraction = scaled % powers[decimals];

    std::array<char, 40> text{};
    char* out = text.data();
    if (value < 0) {
        *out++ = '-';
    }
    out = std::to_chars(out, text.data() + text.size(), whole).ptr;
    int shown = decimals;
    while (shown > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --shown;
    }
    if (shown > 0) {
        *out++ = '.';
        for (int i = shown - 1; i >= 0; --i) {
            out[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        out += shown;
    }
    return std::string(text.data(), out);
}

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

int digitsValue(std::string_view text)
{
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

std::string dayNumberText(DayNumber value)
{
    if (!std::isfinite(value)) {
        return "0";
    }
    if (value == 0.0) {
        return "0";  // also for -0.0
    }
    const double magnitude = std::fabs(value);
    if (magnitude >= 1.0 && magnitude < 1e15) {
        return fifteenDigits(value);
    }
    const int decimals = std::max(0, kSignificantDigits - 1 - decimalExponent(value));
    std::array<char, 400> buffer{};
    auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    if (error != std::errc{}) {
        return "0";
    }
    std::string text(buffer.data(), end);
    dropTrailingZeros(text);
    if (text == "-0") {
        return "0";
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
    if (error != std::errc{} || end != last || !std::isfinite(value)) {
        return 0.0;
    }
    return value;
}

std::string timeOfDayText(DayNumber value, TimePattern pattern, Rounding rounding)
{
    double fraction = std::isfinite(value) ? std::fmod(std::fabs(value), 1.0) : 0.0;
    const double seconds = fraction * kSecondsPerDay;
    std::int64_t whole = rounding == Rounding::Up ? static_cast<std::int64_t>(std::ceil(seconds - kCountdownTolerance))
                                                  : static_cast<std::int64_t>(std::llround(seconds));
    // A countdown with a whole day to go reads "24:00:00": "00:00:00" would be the expiry marker.
    const bool wholeDayLeft = rounding == Rounding::Up && whole == 86400;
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
        if (text == "24:00:00") {
            return {24, 0};  // a countdown with a whole day to go
        }
        return {};
    }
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
    const double days = (sys_days{date} - sys_days{epoch}).count();
    return days + (time.hour * 3600.0 + time.minute * 60.0 + time.second) / kSecondsPerDay;
}

}  // namespace varnock
