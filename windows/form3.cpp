/*
 * Lays out the alarm window once, then shows whatever notice it is handed. The buttons, the close
 * box and the timer do no more than emit signals. A new colour or text comes back through
 * showNotice(), so each flash is a round trip: timer tick, signal, then a call with the Background
 * bit set.
 */
#include "form3.h"

#include "board/board_changes.h"
#include "command_button.h"
#include "label.h"
#include "look.h"
#include "twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace varnock {

Form3::Form3()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowIcon(programIcon());
    setFont(designFont());
    setFixedSize(twipsSize(4230, 2625));
    setAutoFillBackground(true);

    label1_ = new Label(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(twipsRect(120, 120, 3975, 375));
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setFont(designFont(9.75, true));
    // Label's constructor turns the fill on with the button colour, so it has to be turned off
    // again here and for label2_.
    label1_->setAutoFillBackground(false);  // the flashing background shows through

    label2_ = new Label(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setGeometry(twipsRect(120, 720, 3975, 1215));
    label2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label2_->setWordWrap(true);
    label2_->setAutoFillBackground(false);

    command1_ = new CommandButton(QStringLiteral("Acknowledge"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(twipsRect(360, 2160, 1575, 375));
    command2_ = new CommandButton(QStringLiteral("Cancel"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setGeometry(twipsRect(2280, 2160, 1575, 375));
    setTabOrder(command1_, command2_);
    command1_->setFocus(Qt::OtherFocusReason);

    connect(command1_, &QPushButton::clicked, this, &Form3::acknowledgeClicked);
    connect(command2_, &QPushButton::clicked, this, &Form3::cancelClicked);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    // The timer repeats every 400 ms, which is 2.5 ticks a second.
    timer1_->setInterval(400);
    connect(timer1_, &QTimer::timeout, this, &Form3::flashTimer);
    timer1_->start();

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().topLeft() + twipsPoint(5685, 4725));
    }
}

// Parts whose bit is not set keep what they showed before. Headline and details share the Texts
// bit and are replaced together.
void Form3::showNotice(const AlarmNotice& notice, std::uint32_t fields)
{
    if (fields & Title) {
        setWindowTitle(QString::fromStdString(notice.title));
    }
    if (fields & Texts) {
        label1_->setCaption(QString::fromStdString(notice.headline));
        label2_->setCaption(QString::fromStdString(notice.details));
    }
    if (fields & Background) {
        // Only the Window role changes in a copy of the current palette; the other roles stay as
        // they were.
        QPalette colours = palette();
        colours.setColor(QPalette::Window, cellColour(notice.background));
        setPalette(colours);
    }
}

// A close() call from the program ends up here too and is refused in the same way, so the window
// has to be taken down by other means, such as hide().
void Form3::closeEvent(QCloseEvent* event)
{
    // The window goes when the board says the notice is closed.
    event->ignore();
    emit closeBoxClicked();
}

}  // namespace varnock
