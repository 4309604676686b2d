/*
 * Checks a finished board for values outside their ranges and texts out of their formats, and
 * returns a description of the first breach it meets. brokenInvariant() goes through the rows in
 * order, then the row count, the description editor and the alarm notice, so a board with several
 * breaches reports just the earliest. The small helpers above it judge one text or colour each and
 * keep no state.
 */
#include "support/invariants.h"

#include <charconv>
#include <string_view>

namespace varnock::testing {

namespace {

bool digits(std::string_view text)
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

// from_chars leaves value alone when it fails, so text that is no number, or one too large for an
// int, gives -1.
int number(std::string_view text)
{
    int value = -1;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// "hh:mm" or "hh:mm:ss" with hh below 24 and the others below 60.
bool clockText(std::string_view text, bool seconds)
{
    const std::size_t size = seconds ? 8 : 5;
    if (text.size() != size || text[2] != ':' || (seconds && text[5] != ':')) {
        return false;
    }
    // The two-digit parts start at 0, 3 and, with seconds, 6. "23:59" passes and "24:00" does not.
    for (std::size_t at = 0; at < size; at += 3) {
        if (!digits(text.substr(at, 2)) || number(text.substr(at, 2)) >= (at == 0 ? 24 : 60)) {
            return false;
        }
    }
    return true;
}

bool minuteCount(std::string_view text)
{
    // digits() comes first because it refuses empty text, which makes text[0] valid. "1440"
    // passes; "0", "0060" and "1441" do not.
    return digits(text) && text.size() <= 4 && text[0] != '0' && number(text) >= 1 && number(text) <= 1440;
}

// Plain decimal, as dayNumberText writes it: an optional minus, digits, and an optional fraction.
bool dayNumberText(std::string_view text)
{
    std::string_view rest = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
    const std::size_t point = rest.find('.');
    if (point == std::string_view::npos) {
        return digits(rest);
    }
    // A fraction must not end in zero: "1.5" passes, "1.50" and "1." do not, and a second point
    // fails digits().
    return digits(rest.substr(0, point)) && digits(rest.substr(point + 1)) && rest.back() != '0';
}

bool knownColour(CellColour colour)
{
    // A value outside the enumerators matches no case and gives false. A new colour needs a case
    // here, or boards that show it count as broken.
    switch (colour) {
    case CellColour::Green:
    case CellColour::Red:
    case CellColour::Yellow:
    case CellColour::White:
    case CellColour::ButtonFace: return true;
    }
    return false;
}

}  // namespace

std::string brokenInvariant(const EventBoard& board)
{
    int count = 0;
    for (const EventRow& row : board.rows) {
        // Counting here numbers the rows from 0 in the messages and leaves the number of rows in
        // count after the loop.
        const std::string which = "row " + std::to_string(count++) + ": ";
        if (row.durationValue < 0 || row.durationValue > 1440) {
            return which + "durationValue " + std::to_string(row.durationValue);
        }
        // A countdown with a whole day to go reads "24:00:00", the one time text past 23:59:59.
        if (!row.remainingText.empty() && !minuteCount(row.remainingText) && !clockText(row.remainingText, true) &&
            row.remainingText != "24:00:00") {
            return which + "remainingText \"" + row.remainingText + "\"";
        }
        if (!row.finishText.empty() && !clockText(row.finishText, false)) {
            return which + "finishText \"" + row.finishText + "\"";
        }
        if (!row.finishMoment.empty() && !dayNumberText(row.finishMoment)) {
            return which + "finishMoment \"" + row.finishMoment + "\"";
        }
        for (CellColour colour : {row.descriptionColour, row.remainingColour, row.finishColour, row.buttonColour}) {
            if (!knownColour(colour)) {
                return which + "a colour out of range";
            }
        }
    }
    if (count != 10) {
        return std::to_string(count) + " rows";
    }
    if (board.descriptionEditor.row < 0 || board.descriptionEditor.row > 9) {
        return "editor row " + std::to_string(board.descriptionEditor.row);
    }
    if (board.alarmNotice.row < 0 || board.alarmNotice.row > 9) {
        return "notice row " + std::to_string(board.alarmNotice.row);
    }
    if (!knownColour(board.alarmNotice.background)) {
        return "notice background out of range";
    }
    if (board.alarmNotice.answerable && board.alarmNotice.keysHeld) {
        return "the alarm's buttons show ready while its keys are held";
    }
    return {};
}

}  // namespace varnock::testing
