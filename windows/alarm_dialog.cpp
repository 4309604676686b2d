#include "windows/alarm_dialog.h"

#include "board/board_changes.h"
#include "widgets/announcement.h"
#include "widgets/command_button.h"
#include "widgets/label.h"
#include "widgets/look.h"
#include "widgets/twips.h"
#include "windows/placement.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>
#include <QTimer>

namespace varnock {

AlarmDialog::AlarmDialog(QWidget* parent, Qt::WindowType type)
    : QWidget(parent, type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AlarmDialog"));
    setWindowIcon(programIcon());
    setFont(designFont());
    setFixedSize(twipsSize(4230, 2625));
    setAttribute(Qt::WA_OpaquePaintEvent);  // paintEvent() fills it all

    headline_ = new Label(this);
    headline_->setObjectName(QStringLiteral("Label1"));
    headline_->setGeometry(twipsRect(120, 120, 3975, 375));
    headline_->setAlignment(Qt::AlignCenter);
    headline_->setFont(designFont(9.75, true));
    headline_->setOpaque(false);  // the flashing background shows through

    details_ = new Label(this);
    details_->setObjectName(QStringLiteral("Label2"));
    details_->setGeometry(twipsRect(120, 720, 3975, 1215));
    details_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    details_->setWordWrap(true);
    details_->setOpaque(false);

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

    answerGuard_ = new QTimer(this);
    answerGuard_->setObjectName(QStringLiteral("answerGuard"));
    answerGuard_->setSingleShot(true);
    answerGuard_->setTimerType(Qt::PreciseTimer);  // never short: a coarse timer may end 5 % early
    answerGuard_->setInterval(kAnswerGuard);
    connect(answerGuard_, &QTimer::timeout, this, [this] { guarded_ = false; });
    for (QWidget* button : {static_cast<QWidget*>(acknowledgeButton_), static_cast<QWidget*>(cancelButton_)}) {
        button->installEventFilter(this);
    }

    announcement_ = new Announcement(this);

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
        describeButtons(notice);
        guardButtons();  // a rewrite is a new alarm, as unseen as the first
    }
    if (fields & DialogField::Background) {
        background_ = cellColour(notice.background);
        update();
        // The texts show the background through: their colour goes with it. White and red take the
        // same one, so the labels change only between the button face and those.
        const bool onFixedColour = notice.background != CellColour::ButtonFace;
        if (onFixedColour != textOnFixedColour_) {
            textOnFixedColour_ = onFixedColour;
            headline_->setBackColour(notice.background);
            details_->setBackColour(notice.background);
        }
    }
}

// A screen reader reads the alert out as it opens, but not when a later expiry rewrites it in
// place. So the new alarm is announced, and from then on the buttons are described by the alarm
// they now answer.
void AlarmDialog::describeButtons(const AlarmNotice& notice)
{
    QStringList words{QString::fromStdString(notice.title)};
    for (const std::string* text : {&notice.headline, &notice.details}) {
        const QString part = QString::fromStdString(*text);
        if (!part.isEmpty() && !words.contains(part)) {
            words.append(part);
        }
    }
    const QString description = words.join(QStringLiteral(". "));
    acknowledgeButton_->setAccessibleDescription(description);
    cancelButton_->setAccessibleDescription(description);
    announcement_->say(description);
}

// The flash is painted rather than set as a palette: a new palette each phase would reach every
// child, and the style would cache a new button face for each.
void AlarmDialog::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), background_);
}

void AlarmDialog::guardButtons()
{
    guarded_ = true;
    answerGuard_->start();
}

// Each time the window maps: when it opens, and when it comes back from a minimize.
void AlarmDialog::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    guardButtons();
}

// While guarded, the buttons' keys and clicks go nowhere; a key starts the guard again, and holds the
// keys back until the user turns to the dialog. A screen reader's press action and the close box are
// no accident and are never guarded.
bool AlarmDialog::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
    if (key && keysHeld_) {
        return true;
    }
    if (!guarded_) {
        if (type == QEvent::MouseButtonPress) {
            keysHeld_ = false;
        }
        return QWidget::eventFilter(watched, event);
    }
    switch (type) {
    case QEvent::KeyPress:
        keysHeld_ = true;
        guardButtons();
        return true;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: return true;
    default: return QWidget::eventFilter(watched, event);
    }
}

void AlarmDialog::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        keysHeld_ = false;  // coming back to it is the user's own doing
    }
}

void AlarmDialog::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    keysHeld_ = false;
}

void AlarmDialog::closeEvent(QCloseEvent* event)
{
    // The window goes when the board says the notice is closed.
    event->ignore();
    emit closeBoxClicked();
}

}  // namespace varnock
