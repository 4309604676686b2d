#include "windows/row_controls.h"

#include "board/board_changes.h"
#include "board/row_state_words.h"
#include "widgets/command_button.h"
#include "widgets/label.h"
#include "widgets/vscroll_bar.h"

#include <QSignalBlocker>

namespace varnock {

void RowControls::show(const EventRow& row, std::uint32_t fields) const
{
    if (fields & RowField::Description) {
        description->setCaption(QString::fromStdString(row.description));
    }
    if (fields & RowField::ExpandedDescription) {
        description->setTip(QString::fromStdString(row.expandedDescription));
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
        const QSignalBlocker quiet(duration);
        duration->setValue(row.durationValue);
    }
    if (fields & RowField::DurationEnabled) {
        duration->setEnabled(row.durationEnabled);
    }
    if (fields & RowField::ButtonColour) {
        button->setBackColour(row.buttonColour);
        button->setAccessibleName(
            QStringLiteral("Event %1 %2").arg(number).arg(QString::fromStdString(startStopAction(row))));
    }
    if (fields & RowField::ButtonEnabled) {
        button->setEnabled(row.buttonEnabled);
    }
    if (fields &
        (RowField::RemainingText | RowField::RemainingColour | RowField::ButtonColour | RowField::ButtonEnabled)) {
        remaining->setStateWords(QString::fromStdString(remainingState(row)));
    }
    if (fields & RowField::ClearEnabled) {
        clear->setEnabled(row.clearEnabled);
    }
}

}  // namespace varnock
