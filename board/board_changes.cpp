/*
 * Compares the board last shown with the board now and packs the differences into bit masks, one
 * bit per field or pair of texts. changesBetween covers the whole board: it calls changedFields
 * for each row and for both dialogs, and compares the two remaining fields itself. any() then
 * tells whether the result holds a difference. No state is kept here; both boards come from the
 * caller.
 */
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
    return alarmPendingChanged || mainWindowStateChanged || descriptionEditor != 0 || alarmNotice != 0;
}

std::uint32_t changedFields(const EventRow& shown, const EventRow& now)
{
    // finishMoment has no bit, so a change to it alone gives 0 either way.
    if (shown == now) {
        return 0;
    }
    // Each differing field adds its bit: if only the button's colour and clearEnabled differ, the
    // mask is 1024 + 4096 = 5120.
    return bitIf(shown.description, now.description, RowField::Description) |
           bitIf(shown.expandedDescription, now.expandedDescription, RowField::ExpandedDescription) |
           bitIf(shown.descriptionColour, now.descriptionColour, RowField::DescriptionColour) |
           bitIf(shown.remainingText, now.remainingText, RowField::RemainingText) |
           bitIf(shown.remainingColour, now.remainingColour, RowField::RemainingColour) |
           bitIf(shown.remainingBold, now.remainingBold, RowField::RemainingBold) |
           bitIf(shown.finishText, now.finishText, RowField::FinishText) |
           bitIf(shown.finishColour, now.finishColour, RowField::FinishColour) |
           bitIf(shown.durationValue, now.durationValue, RowField::DurationValue) |
           bitIf(shown.durationEnabled, now.durationEnabled, RowField::DurationEnabled) |
           bitIf(shown.buttonColour, now.buttonColour, RowField::ButtonColour) |
           bitIf(shown.buttonEnabled, now.buttonEnabled, RowField::ButtonEnabled) |
           bitIf(shown.clearEnabled, now.clearEnabled, RowField::ClearEnabled);
}

std::uint32_t changedFields(const DescriptionEditor& shown, const DescriptionEditor& now)
{
    // Both texts share one bit, so a change to either or to both gives 4. The row index has no bit
    // and shows only through the title.
    return bitIf(shown.open, now.open, DialogField::Open) | bitIf(shown.title, now.title, DialogField::Title) |
           bitIf(shown.shortText, now.shortText, DialogField::Texts) |
           bitIf(shown.expandedText, now.expandedText, DialogField::Texts);
}

std::uint32_t changedFields(const AlarmNotice& shown, const AlarmNotice& now)
{
    // The fields that run the answer guard, such as guardFrom and keysHeld, have no bit; they
    // reach the mask only through answerable.
    return bitIf(shown.open, now.open, DialogField::Open) | bitIf(shown.title, now.title, DialogField::Title) |
           bitIf(shown.headline, now.headline, DialogField::Texts) |
           bitIf(shown.details, now.details, DialogField::Texts) |
           bitIf(shown.background, now.background, DialogField::Background) |
           bitIf(shown.answerable, now.answerable, DialogField::Answerable);
}

BoardChanges changesBetween(const EventBoard& shown, const EventBoard& now)
{
    BoardChanges changes;
    for (int k = 0; k < kRowCount; ++k) {
        changes.rows[static_cast<std::size_t>(k)] = changedFields(shown.rows[k], now.rows[k]);
    }
    changes.alarmPendingChanged = shown.alarmPending != now.alarmPending;
    changes.mainWindowStateChanged = shown.mainWindowState != now.mainWindowState;
    changes.descriptionEditor = changedFields(shown.descriptionEditor, now.descriptionEditor);
    changes.alarmNotice = changedFields(shown.alarmNotice, now.alarmNotice);
    return changes;
}

}  // namespace varnock
