/*
 * Lays out a fixed-size window with two text boxes and two buttons for editing a row's
 * descriptions. showEditor brings the title and texts in, and the signals carry clicks and typing
 * out, so the window itself decides nothing about the editor. It neither closes itself nor checks
 * what was typed.
 */
#include "form2.h"

#include "board/board_changes.h"
#include "command_button.h"
#include "label.h"
#include "look.h"
#include "twips.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

namespace varnock {

namespace {

Label* caption(QWidget* parent, const char* name, const char* text, QRect geometry)
{
    auto* label = new Label(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setCaption(QString::fromLatin1(text));
    label->setGeometry(geometry);
    label->setAutoFillBackground(false);
    label->fitCaption();
    return label;
}

}  // namespace

Form2::Form2(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowIcon(programIcon());
    setFont(designFont());
    setFixedSize(twipsSize(4110, 2565));

    caption(this, "Label1", "Short Description", twipsRect(120, 120, 1695, 255));
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setGeometry(twipsRect(120, 360, 1935, 285));
    caption(this, "Label2", "Expanded Description (Will show up as Tool Tip)", twipsRect(120, 840, 3495, 255));
    text2_ = new QLineEdit(this);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setGeometry(twipsRect(120, 1080, 3855, 735));
    text2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    command1_ = new CommandButton(QStringLiteral("OK"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(twipsRect(600, 2040, 1215, 375));
    command2_ = new CommandButton(QStringLiteral("Cancel"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setGeometry(twipsRect(2280, 2040, 1215, 375));

    setTabOrder(text1_, text2_);
    setTabOrder(text2_, command1_);
    setTabOrder(command1_, command2_);

    connect(command1_, &QPushButton::clicked, this, &Form2::okClicked);
    connect(command2_, &QPushButton::clicked, this, &Form2::cancelClicked);
    // Both texts go out whichever box was edited, so the receiver can store the pair as it stands.
    const auto edited = [this] { emit textsEdited(text1_->text(), text2_->text()); };
    connect(text1_, &QLineEdit::textEdited, this, edited);
    connect(text2_, &QLineEdit::textEdited, this, edited);

    // The position is counted from the corner of the whole primary screen, not of the area left
    // free by panels. If there is no screen, the window system chooses the place.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().topLeft() + twipsPoint(5685, 4995));
    }
}

void Form2::showEditor(const DescriptionEditor& editor, std::uint32_t fields)
{
    // Each bit stands for one part of the dialog, and a part whose bit is clear keeps what it
    // shows.
    if (fields & Title) {
        setWindowTitle(QString::fromStdString(editor.title));
    }
    if (fields & Texts) {
        // setText does not emit textEdited, so filling the boxes here sends no textsEdited signal
        // back to the owner.
        text1_->setText(QString::fromStdString(editor.shortText));
        text2_->setText(QString::fromStdString(editor.expandedText));
    }
}

void Form2::focusShortText()
{
    text1_->setFocus(Qt::OtherFocusReason);
}

}  // namespace varnock
