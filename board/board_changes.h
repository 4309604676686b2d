#pragma once

#include "board/event_board.h"

#include <array>
#include <cstdint>

namespace varnock {

// Which fields differ between the board a window last showed and the board now, so that a window
// touches only the controls whose fields changed.

// The bits of a row's change mask.
namespace RowField {
enum : std::uint32_t {
    Description = 1u << 0,
    ExpandedDescription = 1u << 1,
    DescriptionColour = 1u << 2,
    RemainingText = 1u << 3,
    RemainingColour = 1u << 4,
    RemainingBold = 1u << 5,
    FinishText = 1u << 6,
    FinishColour = 1u << 7,
    DurationValue = 1u << 8,
    DurationEnabled = 1u << 9,
    ButtonColour = 1u << 10,
    ButtonEnabled = 1u << 11,
    ClearEnabled = 1u << 12,
};
}  // namespace RowField

// The bits of a dialog's change mask.
namespace DialogField {
enum : std::uint32_t {
    Open = 1u << 0,
    Title = 1u << 1,
    Texts = 1u << 2,  // shortText and expandedText, or headline and details
    Background = 1u << 3,
    Answerable = 1u << 4,
};
}  // namespace DialogField

struct BoardChanges {
    std::array<std::uint32_t, kRowCount> rows{};  // RowField bits per row
    bool alarmPendingChanged = false;
    bool mainWindowStateChanged = false;
    std::uint32_t descriptionEditor = 0;  // DialogField bits
    std::uint32_t alarmNotice = 0;        // DialogField bits

    bool any() const;
};

std::uint32_t changedFields(const EventRow& shown, const EventRow& now);
std::uint32_t changedFields(const DescriptionEditor& shown, const DescriptionEditor& now);
std::uint32_t changedFields(const AlarmNotice& shown, const AlarmNotice& now);
BoardChanges changesBetween(const EventBoard& shown, const EventBoard& now);

}  // namespace varnock
