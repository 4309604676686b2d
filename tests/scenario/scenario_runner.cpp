/*
 * Executes scripts line by line: each line is split into words and becomes a board input, a clock
 * move, a zone change, a check or a dump. Inputs and clock moves go through step(), which applies
 * them, counts the sound effects and then tells the listener. Checks spell the expected and the
 * actual value the same way and compare the two texts. Errors travel as exceptions to runFile(),
 * which counts one failure and gives up that script, while a check that merely fails lets it go
 * on. Board, clock and sound counts start afresh for each script; the pass and fail totals run on
 * across scripts.
 */
#include "scenario_runner.h"

#include "board/input.h"
#include "support/board_words.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>

namespace varnock::scenario {

using testing::colourName;
using testing::windowStateName;

namespace {

// Compared before the text, so that a value of the wrong sort is reported as a mistake in the
// script and not as a failed check.
enum class Kind { Text, Colour, Flag, Number, State };

// A value in the one spelling that both sides of a check share. Two values of the same kind are
// equal exactly when their texts are, so whatever builds a Value must use that spelling.
struct Value {
    Kind kind;
    std::string text;  // as a script writes it
};

Value text(const std::string& s)
{
    // Quoted and escaped here for both sides of a check, so a failure message shows where a text
    // begins and ends, even an empty one.
    return {Kind::Text, quoted(s)};
}
Value colour(CellColour c)
{
    return {Kind::Colour, colourName(c)};
}
Value flag(bool b)
{
    return {Kind::Flag, b ? "true" : "false"};
}
Value number(int n)
{
    return {Kind::Number, std::to_string(n)};
}

// Phrases that complete the message "FIELD takes ..., not WORD" in expect().
const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Text: return "a quoted text";
    case Kind::Colour: return "a colour";
    case Kind::Flag: return "true or false";
    case Kind::Number: return "a whole number";
    case Kind::State: return "Normal or Minimized";
    }
    return "?";
}

// Works out the kind from the word alone, without knowing the field; expect() then compares it
// with the field's kind. Quotes are looked at first, so "true" in quotes is a text and bare true
// is a flag.
Value valueOf(const Word& word)
{
    if (word.quoted) {
        return text(word.text);
    }
    // Only the colours listed here can be written as an expected value; a colour missing from the
    // list falls through to the error at the end.
    for (CellColour c :
         {CellColour::Green, CellColour::Red, CellColour::Yellow, CellColour::White, CellColour::ButtonFace}) {
        if (word.text == colourName(c)) {
            return colour(c);
        }
    }
    if (word.text == "true" || word.text == "false") {
        return {Kind::Flag, word.text};
    }
    if (word.text == "Normal" || word.text == "Minimized") {
        return {Kind::State, word.text};
    }
    // The number must fill the whole word: "12a" stops early and is refused, as is one too big for
    // long long. Writing it out again drops leading zeros, so "007" matches a field that holds 7.
    long long n = 0;
    auto [end, error] = std::from_chars(word.text.data(), word.text.data() + word.text.size(), n);
    if (error == std::errc{} && end == word.text.data() + word.text.size()) {
        return {Kind::Number, std::to_string(n)};
    }
    throw ScriptError("cannot read the value " + word.text);
}

using RowGetter = std::function<Value(const EventRow&)>;

// One table serves both expect(), which looks up a single name, and dump(), which walks through
// them all, so a field added here appears in both.
const std::map<std::string, RowGetter>& rowFields()
{
    // Built on the first call and kept, so the reference handed out stays valid between calls.
    static const std::map<std::string, RowGetter> fields{
        {"description", [](const EventRow& r) { return text(r.description); }},
        {"expandedDescription", [](const EventRow& r) { return text(r.expandedDescription); }},
        {"descriptionColour", [](const EventRow& r) { return colour(r.descriptionColour); }},
        {"remainingText", [](const EventRow& r) { return text(r.remainingText); }},
        {"remainingColour", [](const EventRow& r) { return colour(r.remainingColour); }},
        {"remainingBold", [](const EventRow& r) { return flag(r.remainingBold); }},
        {"finishText", [](const EventRow& r) { return text(r.finishText); }},
        {"finishColour", [](const EventRow& r) { return colour(r.finishColour); }},
        {"finishMoment", [](const EventRow& r) { return text(r.finishMoment); }},
        {"durationValue", [](const EventRow& r) { return number(r.durationValue); }},
        {"durationEnabled", [](const EventRow& r) { return flag(r.durationEnabled); }},
        {"buttonColour", [](const EventRow& r) { return colour(r.buttonColour); }},
        {"buttonEnabled", [](const EventRow& r) { return flag(r.buttonEnabled); }},
        {"clearEnabled", [](const EventRow& r) { return flag(r.clearEnabled); }},
    };
    return fields;
}

// Looks the field up by its script name and gives it the kind its checks must use. An unknown name
// throws, which ends the script instead of passing unnoticed.
Value editorField(const DescriptionEditor& e, const std::string& name)
{
    if (name == "open")
        return flag(e.open);
    if (name == "title")
        return text(e.title);
    if (name == "shortText")
        return text(e.shortText);
    if (name == "expandedText")
        return text(e.expandedText);
    if (name == "row")
        return number(e.row);
    throw ScriptError("the editor has no field " + name);
}

Value noticeField(const AlarmNotice& n, const std::string& name)
{
    if (name == "open")
        return flag(n.open);
    if (name == "title")
        return text(n.title);
    if (name == "headline")
        return text(n.headline);
    if (name == "details")
        return text(n.details);
    if (name == "row")
        return number(n.row);
    if (name == "background")
        return colour(n.background);
    if (name == "answerable")
        return flag(n.answerable);
    if (name == "keysHeld")
        return flag(n.keysHeld);
    throw ScriptError("the notice has no field " + name);
}

// Reads exactly `count` decimal digits. from_chars alone would accept a minus sign, so "-5" would
// pass as two characters; the digit test refuses it. An empty text fails too, because from_chars
// finds no number in it.
long long readFixedDigits(std::string_view text, std::size_t count)
{
    long long n = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.size() != count || text.find_first_not_of("0123456789") != std::string_view::npos ||
        error != std::errc{} || end != text.data() + text.size()) {
        throw ScriptError("cannot read the date and time");
    }
    return n;
}

constexpr std::int64_t kMicrosPerSecond = testing::FakeClock::kMicrosPerSecond;
// Day 0 of the day numbers is 30 December 1899, which makes 1 January 1900 day 2.
constexpr auto kDayZero = std::chrono::year{1899} / std::chrono::December / std::chrono::day{30};

// "YYYY-MM-DD" and "hh:mm:ss[.ffffff]" as microseconds since the day numbers' zero on the same
// wall clock, in whole numbers all the way.
std::int64_t readDateTime(const std::string& date, const std::string& time)
{
    // The lengths are tested before the characters at fixed places are looked at, so a short word
    // is never indexed past its end. A time has 8 characters, or 10 to 15 with a point and one to
    // six decimals; 9 would be a point with nothing after it.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' || time.size() < 8 || time[2] != ':' || time[5] != ':' ||
        (time.size() > 8 && (time[8] != '.' || time.size() == 9 || time.size() > 15))) {
        throw ScriptError("the clock takes YYYY-MM-DD hh:mm:ss[.ffffff], not " + date + " " + time);
    }
    const auto year = static_cast<int>(readFixedDigits(date.substr(0, 4), 4));
    const auto month = static_cast<unsigned>(readFixedDigits(date.substr(5, 2), 2));
    const auto day = static_cast<unsigned>(readFixedDigits(date.substr(8, 2), 2));
    const long long hour = readFixedDigits(time.substr(0, 2), 2);
    const long long minute = readFixedDigits(time.substr(3, 2), 2);
    const long long second = readFixedDigits(time.substr(6, 2), 2);
    // The decimals are padded to six places to become microseconds: ".5" is read as 5 and
    // multiplied by ten five times, giving 500000.
    long long fraction = 0;
    if (time.size() > 8) {
        std::string digits = time.substr(9);
        fraction = readFixedDigits(digits, digits.size());
        for (std::size_t i = digits.size(); i < 6; ++i) {
            fraction *= 10;
        }
    }
    // Building the date does not check it; ok() below refuses days such as 30 February.
    const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    if (year < 1900 || !ymd.ok() || hour > 23 || minute > 59 || second > 59) {
        throw ScriptError("no such date and time: " + date + " " + time);
    }
    // Whole days and the time of day are added up in integers, so no microsecond is lost to
    // rounding. 1900-01-01 06:00:00 gives 2 days plus (6 * 60 + 0) * 60 = 21600 seconds.
    const std::int64_t days = (std::chrono::sys_days{ymd} - std::chrono::sys_days{kDayZero}).count();
    return days * testing::FakeClock::kMicrosPerDay + ((hour * 60 + minute) * 60 + second) * kMicrosPerSecond +
           fraction;
}

// A wall-clock time in microseconds as the clock statement writes it, to the microsecond.
std::string dateTimeText(std::int64_t micros)
{
    // The reverse of readDateTime(): the quotient is the day, the remainder the time of day. A
    // remainder of 45,296,250,000 gives hour 12, minute 754 % 60 = 34, second 45296 % 60 = 56 and
    // the decimals 250000, written 12:34:56.250000.
    const std::int64_t days = micros / testing::FakeClock::kMicrosPerDay;
    std::int64_t rest = micros % testing::FakeClock::kMicrosPerDay;
    const std::chrono::year_month_day ymd{std::chrono::sys_days{kDayZero} + std::chrono::days{days}};
    char text[40];
    // Six decimals are written even when they are zero, so equal times give equal texts whichever
    // way the script wrote them.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld.%06lld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long long>(rest / 3'600'000'000), static_cast<long long>(rest / 60'000'000 % 60),
                  static_cast<long long>(rest / kMicrosPerSecond % 60),
                  static_cast<long long>(rest % kMicrosPerSecond));
    return text;
}

// "120", "-0.5", "59.999999": seconds to the microsecond, read exactly.
std::int64_t readMicroseconds(const Word& word)
{
    const std::string& t = word.text;
    const std::size_t point = t.find('.');
    const std::string whole = t.substr(0, point);
    const std::string decimals = point == std::string::npos ? "" : t.substr(point + 1);
    // The sign is kept apart from the digits, since the whole part of "-0.5" is "-0", which as an
    // integer would lose it.
    const bool negative = !whole.empty() && whole[0] == '-';
    const std::string digits = negative ? whole.substr(1) : whole;
    const auto isDigits = [](const std::string& d) { return d.find_first_not_of("0123456789") == std::string::npos; };
    // Digits are needed before the point, and after it if there is one, so ".5", "5." and "+5" are
    // all refused. A seventh decimal is refused too, not rounded.
    if (word.quoted || digits.empty() || !isDigits(digits) || (point != std::string::npos && decimals.empty()) ||
        !isDigits(decimals) || decimals.size() > 6) {
        throw ScriptError("advance takes a number of seconds, to the microsecond at most, not " + t);
    }
    std::int64_t seconds = 0;
    std::int64_t micros = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
    // The multiplication is checked because a number of seconds can fit in 64 bits while its
    // microseconds do not.
    if (error != std::errc{} || __builtin_mul_overflow(seconds, kMicrosPerSecond, &micros)) {
        throw ScriptError("advance " + t + " leaves the clock's range");
    }
    // Without decimals from_chars reads nothing and leaves the fraction at 0, which the padding
    // then keeps at 0.
    std::int64_t fraction = 0;
    std::from_chars(decimals.data(), decimals.data() + decimals.size(), fraction);
    for (std::size_t i = decimals.size(); i < 6; ++i) {
        fraction *= 10;
    }
    micros += fraction;
    // The sign goes on last, over seconds and fraction together: "-0.5" becomes 0 + 500000, then
    // -500000.
    return negative ? -micros : micros;
}

// "+01:00", "-05:30", "+00:00" as seconds east of UTC.
int readOffset(const Word& word)
{
    const std::string& t = word.text;
    // The length is tested first, so the sign and the colon can be looked at by position.
    if (word.quoted || t.size() != 6 || (t[0] != '+' && t[0] != '-') || t[3] != ':') {
        throw ScriptError("zone takes an offset from UTC as +hh:mm or -hh:mm, not " + t);
    }
    const long long hours = readFixedDigits(t.substr(1, 2), 2);
    const long long minutes = readFixedDigits(t.substr(4, 2), 2);
    if (hours > 23 || minutes > 59) {
        throw ScriptError("no such offset from UTC: " + t);
    }
    // The sign covers hours and minutes alike: "-05:30" gives (5 * 60 + 30) * 60 = 19800, then
    // -19800.
    const int seconds = static_cast<int>((hours * 60 + minutes) * 60);
    return t[0] == '-' ? -seconds : seconds;
}

}  // namespace

// Keeps a reference to the stream, which must outlive the runner.
ScenarioRunner::ScenarioRunner(std::ostream& out)
    : out_(out)
{}

void ScenarioRunner::runFile(const std::string& path)
{
    // A fresh board and clock keep scripts independent of each other and of their order. The
    // listener set with onStep() stays, but is not told of this reset, as it does not go through
    // step().
    board_ = EventBoard{};
    clock_ = testing::FakeClock{};
    clock_.setMicros(readDateTime("2026-01-01", "00:00:00"));
    sounds_ = 0;
    stops_ = 0;

    std::ifstream in(path);
    if (!in) {
        // A script that cannot be opened counts as a failure, so a mistyped path cannot end in a
        // successful run.
        out_ << path << ": cannot open the script\n";
        ++failed_;
        return;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Set before the line is split, so that errors from splitWords() and messages from check()
        // and dump() alike name the right line.
        location_ = path + ":" + std::to_string(number);
        try {
            const std::vector<Word> words = splitWords(line);
            // Blank lines and lines with only a comment have no words. Skipping them here lets
            // runStatement() rely on words[0].
            if (!words.empty()) {
                runStatement(words);
            }
        } catch (const std::exception& error) {
            // The rest of the script is skipped, because its checks would count on a statement
            // that did not take effect.
            out_ << location_ << ": " << error.what() << '\n';
            ++failed_;
            return;
        }
    }
}

void ScenarioRunner::runStatement(const std::vector<Word>& words)
{
    const Word& verb = words[0];
    if (verb.quoted) {
        throw ScriptError("a statement starts with a word, not a quoted text");
    }
    const std::string& v = verb.text;

    // Board inputs are tried before the runner's own statements; an input statement with wrong
    // words throws here and never gets as far as "unknown statement".
    if (std::optional<Input> input = inputStatement(words)) {
        step(*input);
    } else if (v == "clock") {
        needWords(words, 3, "clock YYYY-MM-DD hh:mm:ss[.ffffff]");
        setLocalTime(words[1].text, words[2].text);
    } else if (v == "advance") {
        needWords(words, 2, "advance SECONDS");
        const std::int64_t micros = readMicroseconds(words[1]);
        std::int64_t then = 0;
        // A negative number moves the clock back, but not below 0. The sum is checked for overflow
        // before its range, and the clock is moved only once both hold.
        if (__builtin_add_overflow(clock_.micros(), micros, &then) || then < 0 ||
            then > testing::FakeClock::kLatestMicros) {
            throw ScriptError("advance " + words[1].text + " leaves the clock's range");
        }
        step(testing::ClockMove{micros});
    } else if (v == "zone") {
        zone(words);
    } else if (v == "expect") {
        expect(words);
    } else if (v == "dump") {
        needWords(words, 1, "dump");
        dump();
    } else {
        throw ScriptError("unknown statement " + v);
    }
}

// The one way in which a script's inputs and clock moves take effect, so the listener sees them in
// script order.
void ScenarioRunner::step(const testing::BoardStep& step)
{
    if (const auto* input = std::get_if<Input>(&step)) {
        const Effects effects = apply(board_, *input, clock_);
        sounds_ += effects.playSound;
        stops_ += effects.stopSound;
    } else {
        // Whatever is not an Input is taken to be a ClockMove; std::get would throw for any other
        // kind of step.
        clock_.advanceMicros(std::get<testing::ClockMove>(step).micros);
    }
    // Called last, so the listener finds the board and the clock as the step left them. An empty
    // function means nobody listens.
    if (stepTaken_) {
        stepTaken_(step);
    }
}

void ScenarioRunner::setLocalTime(const std::string& date, const std::string& time)
{
    // The script gives a wall-clock time, which the clock turns into a moment in the current zone.
    // There is none when a change of offset jumps over that time.
    const std::optional<std::int64_t> moment = clock_.firstMomentAt(readDateTime(date, time));
    if (!moment) {
        throw ScriptError("the clocks skip " + date + " " + time + " in this zone");
    }
    if (*moment < 0 || *moment > testing::FakeClock::kLatestMicros) {
        throw ScriptError(date + " " + time + " in this zone is outside the clock's range");
    }
    // Passed on as a difference, so setting the clock looks to the listener just like an advance;
    // it is negative when the new time is earlier.
    step(testing::ClockMove{*moment - clock_.micros()});
}

void ScenarioRunner::zone(const std::vector<Word>& words)
{
    // Without "from", the new offset holds from the current moment on.
    if (words.size() == 2) {
        clock_.changeOffset(clock_.micros(), readOffset(words[1]));
        return;
    }
    if (words.size() != 5 || words[2].quoted || words[2].text != "from") {
        throw ScriptError("expected: zone +hh:mm [from YYYY-MM-DD hh:mm:ss[.ffffff]]");
    }
    // The moment at which the local clock, still on the offset it keeps until then, reads that time.
    const int offset = readOffset(words[1]);
    const std::int64_t local = readDateTime(words[3].text, words[4].text);
    // The last offset set so far turns the local time into a moment, so changes must be given in
    // time order. With +01:00 in force, "zone +02:00 from 2026-03-29 02:00:00" takes effect at the
    // moment 01:00:00, one hour less.
    clock_.changeOffset(local - clock_.offsetAt(testing::FakeClock::kLatestMicros) * kMicrosPerSecond, offset);
}

// Each branch finds the actual value and the word to compare it with, and the end of the method
// does the comparison. The clock branch is the exception, as its value takes two words.
void ScenarioRunner::expect(const std::vector<Word>& words)
{
    // Only enough to read the field's name; each branch then asks for its exact number of words
    // before it uses the later ones.
    if (words.size() < 3) {
        throw ScriptError("expect needs a field and a value");
    }
    const std::string& what = words[1].text;
    std::string field;
    Value actual{Kind::Text, {}};
    // Points into `words`. Every branch that reaches the comparison sets it; the others return or
    // throw.
    const Word* expectedWord = nullptr;

    if (what == "row") {
        needWords(words, 5, "expect row K FIELD VALUE");
        const int k = readRow(words[2]);
        auto getter = rowFields().find(words[3].text);
        if (getter == rowFields().end()) {
            throw ScriptError("a row has no field " + words[3].text);
        }
        field = "row " + std::to_string(k) + " " + words[3].text;
        actual = getter->second(board_.rows[k]);
        expectedWord = &words[4];
    } else if (what == "editor" || what == "notice") {
        needWords(words, 4, ("expect " + what + " FIELD VALUE").c_str());
        field = what + " " + words[2].text;
        actual = what == "editor" ? editorField(board_.descriptionEditor, words[2].text)
                                  : noticeField(board_.alarmNotice, words[2].text);
        expectedWord = &words[3];
    } else if (what == "alarmPending") {
        needWords(words, 3, "expect alarmPending true|false");
        field = what;
        actual = flag(board_.alarmPending);
        expectedWord = &words[2];
    } else if (what == "mainWindowState") {
        needWords(words, 3, "expect mainWindowState Normal|Minimized");
        field = what;
        actual = {Kind::State, windowStateName(board_.mainWindowState)};
        expectedWord = &words[2];
    } else if (what == "sounds") {
        needWords(words, 3, "expect sounds N");
        field = what;
        actual = number(sounds_);
        expectedWord = &words[2];
    } else if (what == "stops") {
        needWords(words, 3, "expect stops N");
        field = what;
        actual = number(stops_);
        expectedWord = &words[2];
    } else if (what == "clock") {
        needWords(words, 4, "expect clock YYYY-MM-DD hh:mm:ss[.ffffff]");
        // The offset is in seconds east of UTC, so adding it to the clock's moment gives the local
        // time.
        const std::int64_t local = clock_.micros() + clock_.offsetAt(clock_.micros()) * kMicrosPerSecond;
        // The script's time is read and written out again, so 00:00:00 and 00:00:00.000000 compare
        // as equal.
        check("clock", dateTimeText(readDateTime(words[2].text, words[3].text)), dateTimeText(local));
        return;
    } else {
        throw ScriptError("nothing to expect called " + what);
    }

    const Value expected = valueOf(*expectedWord);
    // A wrong kind ends the script: a bare 5 for a text field is an error, while a quoted "5" is
    // compared and may simply fail.
    if (expected.kind != actual.kind) {
        throw ScriptError(field + " takes " + kindName(actual.kind) + ", not " + expectedWord->text);
    }
    check(field, expected.text, actual.text);
}

// Counts the result and reports only failures. It does not throw, so one script can report several
// failed checks.
void ScenarioRunner::check(const std::string& field, const std::string& expected, const std::string& actual)
{
    if (expected == actual) {
        ++passed_;
        return;
    }
    ++failed_;
    out_ << location_ << ": " << field << ": expected " << expected << ", got " << actual << '\n';
}

// Prints the state without counting a pass or a failure. Times, texts, flags and colours are
// spelled as expect takes them, so they can be copied into a check.
void ScenarioRunner::dump() const
{
    out_ << location_ << ": now " << dayNumberText(clock_.now()) << " (local "
         << dateTimeText(clock_.micros() + clock_.offsetAt(clock_.micros()) * kMicrosPerSecond) << "), alarmPending "
         << flag(board_.alarmPending).text << ", mainWindowState " << windowStateName(board_.mainWindowState)
         << ", sounds " << sounds_ << ", stops " << stops_ << '\n';
    for (int k = 0; k < kRowCount; ++k) {
        out_ << "  row " << k << ":";
        // The map is sorted by name, so a row's fields come out in alphabetical order, the same in
        // every dump.
        for (const auto& [name, getter] : rowFields()) {
            out_ << ' ' << name << '=' << getter(board_.rows[k]).text;
        }
        out_ << '\n';
    }
    const DescriptionEditor& e = board_.descriptionEditor;
    out_ << "  editor: open=" << flag(e.open).text << " title=" << quoted(e.title)
         << " shortText=" << quoted(e.shortText) << " expandedText=" << quoted(e.expandedText) << " row=" << e.row
         << '\n';
    const AlarmNotice& n = board_.alarmNotice;
    out_ << "  notice: open=" << flag(n.open).text << " title=" << quoted(n.title) << " headline=" << quoted(n.headline)
         << " details=" << quoted(n.details) << " row=" << n.row << " background=" << colourName(n.background) << '\n';
}

}  // namespace varnock::scenario
