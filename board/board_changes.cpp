#include "board/board_changes.h"

namespace varnock {

namespace {

template <typename T>
std::uint32_t bitIf(const T& shown, const T& now, std::uint32_t bit)
{
    return shown == now ? 0u : bit;
}

}  // namespace

bool BoardChanges::any() const
{
    for (std::uint32_t row : rows) {
        if (row != 0) {
            return true;
        }
    }
    return alarmPending || mainWindowState || descriptionEditor != 0 || alarmNotice != 0;
}

std::uint32_t changedFields(const EventRow& shown, const EventRow& now)
{
    if (shown == now) {
        return 0;
    }
    return bitIf(shown.description, now.description, Description) |
           bitIf(shown.expandedDescription, now.expandedDescription, ExpandedDescription) |
           bitIf(shown.descriptionColour, now.descriptionColour, DescriptionColour) |
           bitIf(shown.remainingText, now.remainingText, RemainingText) |
           bitIf(shown.remainingColour, now.remainingColour, RemainingColour) |
           bitIf(shown.remainingBold, now.remainingBold, RemainingBold) |
           bitIf(shown.finishText, now.finishText, FinishText) |
           bitIf(shown.finishColour, now.finishColour, FinishColour) |
           bitIf(shown.finishMoment, now.finishMoment, FinishMoment) |
           bitIf(shown.durationValue, now.durationValue, DurationValue) |
           bitIf(shown.durationEnabled, now.durationEnabled, DurationEnabled) |
           bitIf(shown.buttonColour, now.buttonColour, ButtonColour) |
           bitIf(shown.buttonEnabled, now.buttonEnabled, ButtonEnabled) |
           bitIf(shown.clearEnabled, now.clearEnabled, ClearEnabled);
}

std::uint32_t changedFields(const DescriptionEditor& shown, const DescriptionEditor& now)
{
    return bitIf(shown.open, now.open, Open) | bitIf(shown.title, now.title, Title) |
           bitIf(shown.shortText, now.shortText, Texts) | bitIf(shown.expandedText, now.expandedText, Texts) |
           bitIf(shown.row, now.row, Row);
}

std::uint32_t changedFields(const AlarmNotice& shown, const AlarmNotice& now)
{
    return bitIf(shown.open, now.open, Open) | bitIf(shown.title, now.title, Title) |
           bitIf(shown.headline, now.headline, Texts) | bitIf(shown.details, now.details, Texts) |
           bitIf(shown.row, now.row, Row) | bitIf(shown.background, now.background, Background);
}

BoardChanges changesBetween(const EventBoard& shown, const EventBoard& now)
{
    BoardChanges changes;
    for (int k = 0; k < kRowCount; ++k) {
        changes.rows[static_cast<std::size_t>(k)] = changedFields(shown.rows[k], now.rows[k]);
    }
    changes.alarmPending = shown.alarmPending != now.alarmPending;
    changes.mainWindowState = shown.mainWindowState != now.mainWindowState;
    changes.descriptionEditor = changedFields(shown.descriptionEditor, now.descriptionEditor);
    changes.alarmNotice = changedFields(shown.alarmNotice, now.alarmNotice);
    return changes;
}

}  // namespace varnock
