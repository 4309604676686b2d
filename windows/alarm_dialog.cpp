#include "alarm_dialog.h"

#include "board/board_changes.h"
#include "command_button.h"
#include "label.h"
#include "look.h"
#include "placement.h"
#include "twips.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QTimer>

namespace varnock {

AlarmDialog::AlarmDialog()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AlarmDialog"));
    setWindowIcon(programIcon());
    setFont(designFont());
    setFixedSize(twipsSize(4230, 2625));
    setAutoFillBackground(true);

    headline_ = new Label(this);
    headline_->setObjectName(QStringLiteral("Label1"));
    headline_->setGeometry(twipsRect(120, 120, 3975, 375));
    headline_->setAlignment(Qt::AlignCenter);
    headline_->setFont(designFont(9.75, true));
    headline_->setAutoFillBackground(false);  // the flashing background shows through

    details_ = new Label(this);
    details_->setObjectName(QStringLiteral("Label2"));
    details_->setGeometry(twipsRect(120, 720, 3975, 1215));
    details_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    details_->setWordWrap(true);
    details_->setAutoFillBackground(false);

    acknowledgeButton_ = new CommandButton(QStringLiteral("Acknowledge"), this);
    acknowledgeButton_->setObjectName(QStringLiteral("Command1"));
    acknowledgeButton_->setGeometry(twipsRect(360, 2160, 1575, 375));
    cancelButton_ = new CommandButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("Command2"));
    cancelButton_->setGeometry(twipsRect(2280, 2160, 1575, 375));
    setTabOrder(acknowledgeButton_, cancelButton_);
    acknowledgeButton_->setFocus(Qt::OtherFocusReason);

    connect(acknowledgeButton_, &QPushButton::clicked, this, &AlarmDialog::acknowledgeClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &AlarmDialog::cancelClicked);

    flashTimer_ = new QTimer(this);
    flashTimer_->setObjectName(QStringLiteral("Timer1"));
    flashTimer_->setInterval(400);
    connect(flashTimer_, &QTimer::timeout, this, &AlarmDialog::flashTimerTicked);
    flashTimer_->start();

    placeDialog(this, 5685, 4725);
}

void AlarmDialog::showNotice(const AlarmNotice& notice, std::uint32_t fields)
{
    if (fields & DialogField::Title) {
        setWindowTitle(QString::fromStdString(notice.title));
    }
    if (fields & DialogField::Texts) {
        const QString headline = QString::fromStdString(notice.headline);
        headline_->setCaption(headline);
        headline_->setTip(headline_->captionFits() ? QString() : headline);  // the whole of a shortened one
        details_->setCaption(QString::fromStdString(notice.details));
    }
    if ((fields & (DialogField::Title | DialogField::Texts)) && isVisible()) {
        announce();
    }
    if (fields & DialogField::Background) {
        QPalette colours = palette();
        setCellColours(colours, notice.background);
        setPalette(colours);
        // The texts show the background through: their colour goes with it.
        headline_->setBackColour(notice.background);
        details_->setBackColour(notice.background);
    }
}

// A screen reader reads an alert out when it shows; rewritten in place, it is shown to it again.
// (Qt's AT-SPI bridge passes no alert event on, so showing it is the way.)
void AlarmDialog::announce()
{
    if (QAccessible::isActive()) {
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

void AlarmDialog::closeEvent(QCloseEvent* event)
{
    // The window goes when the board says the notice is closed.
    event->ignore();
    emit closeBoxClicked();
}

}  // namespace varnock
