/*
 * Turns the board's fields into phrases for a screen reader. Small helpers word lengths of time,
 * names and ringing times; remainingWords reads a row's state from its fields, and spokenChange
 * joins these phrases for the row as it stands after the input, taking from the outcome what the
 * row does not hold, such as refused text. Nothing here writes to the board, so a caller must
 * apply the input first and ask for the words afterwards.
 */
#include "board/spoken_words.h"

#include "board/day_number.h"

#include <algorithm>
#include <vector>

namespace varnock {

namespace {

// Each count but 1 gets a plain "s", so the unit must be a noun that forms its plural that way.
std::string counted(long count, const char* unit)
{
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

// Tells "hh:mm:ss" from a bare minute count by its length and colons alone; the digits are not
// checked.
bool isCountdown(const std::string& text)
{
    return text.size() == 8 && text[2] == ':' && text[5] == ':';
}

// The seconds a countdown text or a minute count stands for.
long secondsOf(const std::string& text)
{
    const HoursMinutes left = hoursAndMinutes(text);
    // Only the longer form has seconds to read: on a minute count such as "5", substr(6, 2) would
    // throw. "01:02:05" gives (60 + 2) * 60 + 5 = 3725.
    const long seconds = isCountdown(text) ? std::stol(text.substr(6, 2)) : 0;
    return (left.hours * 60L + left.minutes) * 60 + seconds;
}

std::string ringsAt(const EventRow& row)
{
    return "rings at " + row.finishText;
}

std::string timeLeft(long seconds)
{
    return timeWords(seconds) + " left";
}

// "Event 1", "Event 1 and Event 4", "Event 1, Event 4 and Event 7".
std::string namesOf(const std::vector<int>& rows)
{
    std::string names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The first name is tested before the last, so a single row gets no "and" in front of it.
        names += (i == 0 ? "" : i + 1 == rows.size() ? " and " : ", ") + eventName(rows[i]);
    }
    return names;
}

// Once an alarm is answered nothing rings, but other rows may have expired under it, and the
// answered one stays expired until it is stopped.
std::string stillExpired(const EventBoard& board)
{
    std::vector<int> expired;
    for (int k = 0; k < kRowCount; ++k) {
        if (isExpired(board.rows[k])) {
            expired.push_back(k);
        }
    }
    // The comma belongs to this phrase, so the caller's sentence ends cleanly when no row is
    // expired.
    return expired.empty() ? "" : ", " + namesOf(expired) + " still expired";
}

// Typed text as it is said back: a line of it at most, never a whole pasted page.
std::string quoted(const std::string& text)
{
    constexpr std::size_t kLongest = 20;
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool continuation = (c & 0xC0) == 0x80;  // within a character of several bytes
        // The limit counts bytes, but the cut waits for the start of a character: a two-byte one
        // begun at index 19 is kept whole, which makes 21 bytes. Text of exactly 20 bytes gets no
        // ellipsis.
        if (shown.size() >= kLongest && !continuation) {
            return "\"" + shown + "…\"";
        }
        // Control characters, line breaks and tabs among them, become spaces.
        shown += c < 0x20 || c == 0x7F ? ' ' : text[i];
    }
    return "\"" + shown + "\"";
}

std::string answerWord(const Outcome& outcome)
{
    return outcome.answer == Outcome::Answer::Acknowledge ? "acknowledge" : "cancel";
}

std::string refusalWords(const Outcome& outcome, const EventRow& row)
{
    const std::string kept = ", kept " + durationWords(row.durationValue);
    switch (outcome.refusal) {
    case Outcome::Refusal::NoTime: return "0 minutes refused: the shortest duration is 1 minute" + kept;
    case Outcome::Refusal::OverADay:
        return quoted(outcome.refusedText) + " minutes refused: the longest duration is 1440 minutes, 24 hours" + kept;
    // Shares the wording after the switch, which also covers a value that no case names.
    case Outcome::Refusal::NotMinutes: break;
    }
    return quoted(outcome.refusedText) + " refused: type a number of minutes from 1 to 1440" + kept;
}

}  // namespace

std::string timeWords(long seconds)
{
    if (seconds <= 0) {
        return "no time";
    }
    const long hours = seconds / 3600;
    const long minutes = seconds / 60 % 60;
    std::string words;
    // Parts that are zero are left out: 3605 seconds splits into 1, 0 and 5 and reads "1 hour 5
    // seconds". Hours do not wrap, so 86400 reads "24 hours".
    for (const auto& [count, unit] : {std::pair{hours, "hour"}, {minutes, "minute"}, {seconds % 60, "second"}}) {
        if (count > 0) {
            words += (words.empty() ? "" : " ") + counted(count, unit);
        }
    }
    return words;
}

std::string durationWords(int durationValue)
{
    // The value runs backwards: 1350 stands for 1440 - 1350 = 90 minutes, and 1440 for none.
    const int minutes = durationMinutes(durationValue);
    return minutes <= 0 ? "no duration" : timeWords(minutes * 60L);
}

std::string startStopAction(const EventRow& row)
{
    return row.buttonColour == CellColour::Red ? "stop" : "start";
}

std::string remainingWords(const EventRow& row)
{
    // Expiry is tested first: an expired row is not armed, so further down it would be told as
    // free or as having no duration.
    if (isExpired(row)) {
        return isSetting(row) ? "expired, setting" : "expired";
    }
    if (isRunning(row)) {
        const long seconds = secondsOf(row.remainingText);
        // "00:00:42" is in the last minute, "00:01:00" is not yet; a bare minute count never is.
        const bool lastMinute = isCountdown(row.remainingText) && seconds < 60;
        return timeLeft(seconds) + (lastMinute ? ", last minute, " : ", ") + ringsAt(row);
    }
    if (isArmed(row)) {
        // The finish moment was set with the duration: the row counts down from then, started or not.
        return std::string(isSetting(row) ? "setting, " : "") + durationWords(row.durationValue) + ", counting down, " +
               ringsAt(row);
    }
    return isSetting(row) ? "setting, no duration" : "free, press to set a duration";
}

std::string descriptionWords(const EventRow& row)
{
    // A row still called "Free" may hold only the prompt to click that it starts with, so its
    // expanded text is not said.
    if (row.description == kFreeDescription || row.expandedDescription.empty()) {
        return row.description;
    }
    return row.description + ". " + row.expandedDescription;
}

std::string alarmWords(const AlarmNotice& notice)
{
    std::vector<const std::string*> said{&notice.title};
    std::string words = notice.title;
    for (const std::string* part : {&notice.headline, &notice.details}) {
        // Each part is compared with what has been said so far: for a row without a description
        // the headline equals the title, "Event # 2", and is said once.
        const bool again = std::any_of(said.begin(), said.end(), [&](const std::string* s) { return *s == *part; });
        if (!part->empty() && !again) {
            words += ". " + *part;
            said.push_back(part);
        }
    }
    return words;
}

std::string alarmElsewhereWords(const AlarmNotice& notice)
{
    return "Varnock alarm, " + alarmWords(notice) + ". Switch to the window Varnock " + notice.title + " to answer it";
}

std::string spokenChange(const Outcome& outcome, const EventBoard& board)
{
    using Kind = Outcome::Kind;
    // Leaves before outcome.row is used as an index, so an outcome of this kind needs no valid
    // row.
    if (outcome.kind == Kind::None) {
        return {};
    }
    const EventRow& row = board.rows[outcome.row];
    const std::string name = eventName(outcome.row);
    switch (outcome.kind) {
    case Kind::None: break;
    case Kind::SettingEntered: return name + " " + remainingWords(row);
    case Kind::SettingLeft: return name + " setting left, " + remainingWords(row);
    case Kind::DurationSet: return durationWords(row.durationValue) + (isArmed(row) ? ", " + ringsAt(row) : "");
    case Kind::DurationAtEnd:
        // The two ends of the control: 0 is the full 1440 minutes, and the other end is no
        // duration.
        return row.durationValue == 0 ? "24 hours, the longest duration" : "no duration, Up adds a minute";
    case Kind::DurationRefused: return refusalWords(outcome, row);
    case Kind::Started:
        // A row that is already expired after its start has no time left and no coming ring to
        // tell.
        return name + " started, " + (isExpired(row) ? "expired" : timeLeft(outcome.secondsLeft) + ", " + ringsAt(row));
    case Kind::Stopped:
        // With no whole minute left the row has nothing to count down, and its button nothing to do:
        // the focus goes to its remaining time, which says the rest.
        return outcome.secondsLeft > 0 ? name + " stopped, setting, still counting down, " +
                                             timeLeft(outcome.secondsLeft) + ", " + ringsAt(row)
                                       : name + " stopped";
    case Kind::Cleared: return name + " cleared";
    case Kind::AlarmAcknowledged: return name + " alarm acknowledged" + stillExpired(board);
    case Kind::AlarmCancelled: return name + " alarm cancelled and cleared" + stillExpired(board);
    case Kind::AnswerTooSoon:
        return name + " alarm: a key right after it shows answers nothing; press Space again to " + answerWord(outcome);
    case Kind::AnswerHeldUntilTurnedTo:
        return name + " alarm: keys typed as it opened are held; leave it and come back, then press Space to " +
               answerWord(outcome);
    }
    return {};
}

}  // namespace varnock
