#include "row_controls.h"

#include "board/board_changes.h"
#include "command_button.h"
#include "label.h"
#include "vscroll_bar.h"

#include <QSignalBlocker>

namespace varnock {

void RowControls::show(const EventRow& row, std::uint32_t fields) const
{
    if (fields & Description) {
        description->setCaption(QString::fromStdString(row.description));
    }
    if (fields & ExpandedDescription) {
        description->setTip(QString::fromStdString(row.expandedDescription));
    }
    if (fields & DescriptionColour) {
        description->setBackColour(row.descriptionColour);
    }
    if (fields & RemainingText) {
        remaining->setCaption(QString::fromStdString(row.remainingText));
    }
    if (fields & RemainingColour) {
        remaining->setBackColour(row.remainingColour);
    }
    if (fields & RemainingBold) {
        remaining->setBold(row.remainingBold);
    }
    if (fields & FinishText) {
        finish->setCaption(QString::fromStdString(row.finishText));
    }
    if (fields & FinishColour) {
        finish->setBackColour(row.finishColour);
    }
    if (fields & DurationValue) {
        const QSignalBlocker quiet(duration);
        duration->setValue(row.durationValue);
    }
    if (fields & DurationEnabled) {
        duration->setEnabled(row.durationEnabled);
    }
    if (fields & ButtonColour) {
        button->setBackColour(row.buttonColour);
    }
    if (fields & ButtonEnabled) {
        button->setEnabled(row.buttonEnabled);
    }
    if (fields & ClearEnabled) {
        clear->setEnabled(row.clearEnabled);
    }
}

}  // namespace varnock
