/*
 * Copies the flagged fields of a board row onto that row's widgets and leaves the rest as they
 * are. The bits only select what to refresh; the values come from the row passed in, which must
 * therefore be complete, as the spoken texts are composed from the whole of it. The widget
 * pointers must be set before a bit that uses them is passed.
 */
#include "windows/row_controls.h"

#include "board/board_changes.h"
#include "board/spoken_words.h"
#include "widgets/command_button.h"
#include "widgets/label.h"
#include "widgets/vscroll_bar.h"

#include <QSignalBlocker>

namespace varnock {

std::array<QWidget*, 5> RowControls::inTabOrder() const
{
    // The finish label is left out, so Tab goes from the remaining time straight to the duration.
    return {description, remaining, duration, button, clear};
}

void RowControls::show(const EventRow& row, std::uint32_t fields) const
{
    if (fields & RowField::Description) {
        description->setCaption(QString::fromStdString(row.description));
    }
    if (fields & RowField::ExpandedDescription) {
        description->setTip(QString::fromStdString(row.expandedDescription));
    }
    // Either field alone renews the spoken text, since setting a caption or tip here does not
    // rebuild it.
    if (fields & (RowField::Description | RowField::ExpandedDescription)) {
        description->setSpokenText(QString::fromStdString(descriptionWords(row)));
    }
    if (fields & RowField::DescriptionColour) {
        description->setBackColour(row.descriptionColour);
    }
    if (fields & RowField::RemainingText) {
        remaining->setCaption(QString::fromStdString(row.remainingText));
    }
    if (fields & RowField::RemainingColour) {
        remaining->setBackColour(row.remainingColour);
    }
    if (fields & RowField::RemainingBold) {
        remaining->setBold(row.remainingBold);
    }
    if (fields & RowField::FinishText) {
        finish->setCaption(QString::fromStdString(row.finishText));
    }
    if (fields & RowField::FinishColour) {
        finish->setBackColour(row.finishColour);
    }
    if (fields & RowField::DurationValue) {
        // Signals stay blocked until the end of this block, so setValue() is covered and later
        // user moves are reported again.
        const QSignalBlocker quiet(duration);
        duration->setValue(row.durationValue);
    }
    if (fields & RowField::DurationEnabled) {
        duration->setEnabled(row.durationEnabled);
    }
    if (fields & RowField::ButtonColour) {
        button->setBackColour(row.buttonColour);
        // The name carries the action as well as the event, so it is renewed along with the
        // colour.
        button->setAccessibleName(QString::fromStdString(eventName(index) + " " + startStopAction(row)));
    }
    if (fields & RowField::ButtonEnabled) {
        // A button that disables itself would hand the keyboard focus on to the next row; it stays
        // in this one, also while another window is active (the alarm, whose Cancel clears the row).
        if (!row.buttonEnabled && button->window()->focusWidget() == button) {
            // This must come before the disabling below, because Qt moves the focus on as soon as
            // its holder is disabled.
            remaining->setFocus(Qt::OtherFocusReason);
        }
        button->setEnabled(row.buttonEnabled);
    }
    // A change of FinishText alone, for example, leaves the remaining caption as it was but still
    // renews its spoken text.
    if (fields & (RowField::RemainingText | RowField::RemainingColour | RowField::FinishText | RowField::DurationValue |
                  RowField::ButtonColour)) {
        remaining->setSpokenText(QString::fromStdString(remainingWords(row)));
    }
    if (fields & RowField::ClearEnabled) {
        clear->setEnabled(row.clearEnabled);
    }
}

}  // namespace varnock
