#include "board/day_number.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace varnock {
namespace {

struct TextCase {
    DayNumber value;
    const char* text;
};

TEST(DayNumberText, IsPlainDecimalWithFifteenSignificantDigits)
{
    const TextCase cases[] = {
        {38432.5, "38432.5"},
        {46378.0, "46378"},
        {0.0, "0"},
        {-0.0, "0"},
        {-0.25, "-0.25"},
        {46378.0 + 1.0 / 3.0, "46378.3333333333"},
        {46378.5034722222222, "46378.5034722222"},
        {0.000123456789012345678, "0.000123456789012346"},
        {99999.99999999999, "100000"},
        {123456789012345.6, "123456789012346"},
        {1e20, "100000000000000000000"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(dayNumberText(c.value), c.text) << "for " << c.value;
    }
}

// The expiry test compares these texts as strings, so their order must be the numbers' order.
TEST(DayNumberText, KeepsTheOrderOfTheNumbersAndReadsBackWithinItsLastDigit)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> days(36526.0, 73051.0);  // 2000 to 2099
    for (int i = 0; i < 100000; ++i) {
        const double a = days(random);
        const double b = a + std::ldexp(1.0, -int(random() % 40));  // from a day down to 10 ns apart
        const std::string ta = dayNumberText(a);
        const std::string tb = dayNumberText(b);
        ASSERT_LE(ta, tb) << a << " " << b;
        ASSERT_NEAR(dayNumberFromText(ta), a, 0.6e-10) << ta;
        ASSERT_LE(ta.size(), 16u) << ta;
    }
}

// Correctly rounded, as printf's "%.15g" writes it (which uses no exponent for these magnitudes):
// real times to the microsecond, and values of every magnitude the text is written for.
TEST(DayNumberText, IsCorrectlyRoundedToFifteenSignificantDigits)
{
    std::mt19937_64 random(11);
    std::uniform_int_distribution<std::int64_t> micros(0, std::int64_t{73051} * 86'400'000'000);  // to 2099
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-4, 14);
    std::array<char, 64> expected{};
    for (int i = 0; i < 1'000'000; ++i) {
        double value = i % 2 == 0 ? static_cast<double>(micros(random)) / 86'400'000'000.0
                                  : mantissa(random) * std::pow(10.0, exponent(random));
        if (i % 3 == 0) {
            value = -value;
        }
        std::snprintf(expected.data(), expected.size(), "%.15g", value);
        ASSERT_EQ(dayNumberText(value), expected.data()) << "for " << value;
    }
}

TEST(DayNumberText, IgnoresTheUsersLocale)
{
    // Qt programs take LC_NUMERIC from the environment; de_DE writes a decimal comma with printf.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    EXPECT_EQ(dayNumberText(38432.5), "38432.5");
    EXPECT_EQ(dayNumberFromText("38432.5"), 38432.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(DayNumberFromText, ReadsWhatDayNumberTextWritesAndZeroForAnythingElse)
{
    const std::string tooLong(400, '9');
    const TextCase cases[] = {
        {38432.5, "38432.5"}, {46378.0, "46378"}, {-0.25, "-0.25"}, {0.0, ""},         {0.0, "abc"},
        {0.0, "38432,5"},     {0.0, "1e5"},       {0.0, " 5"},      {0.0, "5 "},       {0.0, "+5"},
        {0.0, "inf"},         {0.0, "nan"},       {0.0, "."},       {0.0, "00:00:00"}, {0.0, tooLong.c_str()},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(dayNumberFromText(c.text), c.value) << "for \"" << c.text << "\"";
    }
    for (DayNumber value : {46378.5034722222, 38432.5347222222, 0.000694444444444444}) {
        EXPECT_EQ(dayNumberText(dayNumberFromText(dayNumberText(value))), dayNumberText(value));
    }
}

struct TimeCase {
    DayNumber value;
    TimePattern pattern;
    Rounding rounding;
    const char* text;
};

constexpr double kSecond = 1.0 / 86400.0;
constexpr TimePattern HM = TimePattern::HoursMinutes;
constexpr TimePattern HMS = TimePattern::HoursMinutesSeconds;

TEST(TimeOfDayText, ShowsTheTimeOfDayRoundedAsAsked)
{
    const TimeCase cases[] = {
        {0.75, HM, Rounding::Nearest, "18:00"},
        {1.0 / 1440.0, HMS, Rounding::Nearest, "00:01:00"},
        {46378.75, HMS, Rounding::Nearest, "18:00:00"},  // the whole-day part is ignored
        {-0.25, HM, Rounding::Nearest, "06:00"},         // a negative value by its absolute value
        {-1.25, HM, Rounding::Nearest, "06:00"},
        // a time of day rounds to the nearest second, then drops what the pattern does not show
        {0.5 + 59.4 * kSecond, HM, Rounding::Nearest, "12:00"},
        {0.5 + 59.6 * kSecond, HM, Rounding::Nearest, "12:01"},
        {0.5 + 0.4 * kSecond, HMS, Rounding::Nearest, "12:00:00"},
        {0.5 + 0.6 * kSecond, HMS, Rounding::Nearest, "12:00:01"},
        {1.0 - 0.4 * kSecond, HMS, Rounding::Nearest, "00:00:00"},  // 23:59:59.6 rounds into the next day
        // a countdown rounds up, so a row still counting never reads 00:00:00
        {0.3 * kSecond, HMS, Rounding::Up, "00:00:01"},
        {59.01 * kSecond, HMS, Rounding::Up, "00:01:00"},
        {-0.3 * kSecond, HMS, Rounding::Up, "00:00:01"},
        {0.0, HMS, Rounding::Up, "00:00:00"},
        // ...with a millisecond of tolerance, so that one minute read back from its text stays one minute
        {1.0 / 1440.0 + 0.0009 * kSecond, HMS, Rounding::Up, "00:01:00"},
        {1.0 / 1440.0 - 0.0009 * kSecond, HMS, Rounding::Up, "00:01:00"},
        {1.0 / 1440.0 + 0.0011 * kSecond, HMS, Rounding::Up, "00:01:01"},
        {0.0005 * kSecond, HMS, Rounding::Up, "00:00:00"},
        {5.0 / 1440.0 - 1.2 * kSecond, HMS, Rounding::Up, "00:04:59"},
        // a whole day to go, in the first second of a 24-hour row, is not a day number's midnight
        {1.0 - 0.2 * kSecond, HMS, Rounding::Up, "24:00:00"},
        {1.0 - 0.0005 * kSecond, HMS, Rounding::Up, "24:00:00"},
        {1.0 - 1.2 * kSecond, HMS, Rounding::Up, "23:59:59"},
        {-(1.0 - 0.2 * kSecond), HMS, Rounding::Up, "24:00:00"},
        {1.0 - 0.2 * kSecond, HMS, Rounding::Nearest, "00:00:00"},
        // a finish moment read back from its fifteen-digit text
        {46378.5034722222, HM, Rounding::Nearest, "12:05"},
        {std::nan(""), HMS, Rounding::Nearest, "00:00:00"},
        {INFINITY, HMS, Rounding::Up, "00:00:00"},
    };
    for (const TimeCase& c : cases) {
        EXPECT_EQ(timeOfDayText(c.value, c.pattern, c.rounding), c.text) << "for " << c.value;
    }
}

struct ReadCase {
    const char* text;
    HoursMinutes expected;
};

TEST(HoursAndMinutes, ReadsCountdownsAndBareMinuteCounts)
{
    const ReadCase cases[] = {
        {"00:04:59", {0, 4}},  {"23:59:59", {23, 59}}, {"00:00:00", {0, 0}}, {"12:05:00", {12, 5}},
        {"5", {0, 5}},         {"90", {1, 30}},        {"1440", {24, 0}},    {"0", {0, 0}},
        {"", {0, 0}},          {"1441", {0, 0}},       {"12345", {0, 0}},    {"-5", {0, 0}},
        {"24:00:00", {24, 0}}, {"24:00:01", {0, 0}},   {"24:01:00", {0, 0}}, {"25:00:00", {0, 0}},
        {"00:60:00", {0, 0}},  {"0a:00:00", {0, 0}},   {"12:05", {0, 0}},    {"Free", {0, 0}},
        {"00:04:59 ", {0, 0}},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(hoursAndMinutes(c.text), c.expected) << "for \"" << c.text << "\"";
    }
}

TEST(DayNumberOf, CountsDaysFromTheEndOf1899)
{
    EXPECT_EQ(dayNumberOf({1899, 12, 30, 0, 0, 0.0}), 0.0);
    EXPECT_EQ(dayNumberOf({2005, 3, 21, 12, 0, 0.0}), 38432.5);
    EXPECT_EQ(dayNumberOf({1900, 3, 1, 0, 0, 0.0}), 61.0);
    EXPECT_DOUBLE_EQ(dayNumberOf({2026, 12, 22, 18, 0, 30.0}), 46378.0 + 0.75 + 30.0 / 86400.0);
}

}  // namespace
}  // namespace varnock
