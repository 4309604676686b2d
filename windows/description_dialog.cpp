#include "windows/description_dialog.h"

#include "board/board_changes.h"
#include "widgets/command_button.h"
#include "widgets/label.h"
#include "widgets/look.h"
#include "widgets/text_box.h"
#include "widgets/twips.h"
#include "windows/placement.h"

#include <QCloseEvent>
#include <QLineEdit>

namespace varnock {

namespace {

Label* caption(QWidget* parent, const char* name, const char* text, QRect geometry)
{
    auto* label = new Label(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setCaption(QString::fromLatin1(text));
    label->setGeometry(geometry);
    label->setOpaque(false);
    label->fitCaption();
    return label;
}

void showText(QLineEdit* box, const std::string& text)
{
    const QString shown = QString::fromStdString(text);
    if (box->text() != shown) {
        box->setText(shown);
    }
}

}  // namespace

DescriptionDialog::DescriptionDialog(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("DescriptionDialog"));
    setWindowIcon(programIcon());
    setFont(designFont());
    setFixedSize(twipsSize(4110, 2565));

    Label* shortCaption = caption(this, "Label1", "Short Description", twipsRect(120, 120, 1695, 255));
    shortText_ = new TextBox(this);
    shortText_->setObjectName(QStringLiteral("Text1"));
    shortText_->setGeometry(twipsRect(120, 360, 1935, 285));
    Label* expandedCaption =
        caption(this, "Label2", "Expanded Description (Will show up as Tool Tip)", twipsRect(120, 840, 3495, 255));
    expandedText_ = new TextBox(this);
    expandedText_->setObjectName(QStringLiteral("Text2"));
    expandedText_->setGeometry(twipsRect(120, 1080, 3855, 735));
    expandedText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Each caption names its box for a screen reader.
    shortCaption->setBuddy(shortText_);
    expandedCaption->setBuddy(expandedText_);

    okButton_ = new CommandButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("Command1"));
    okButton_->setGeometry(twipsRect(600, 2040, 1215, 375));
    cancelButton_ = new CommandButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("Command2"));
    cancelButton_->setGeometry(twipsRect(2280, 2040, 1215, 375));

    setTabOrder(shortText_, expandedText_);
    setTabOrder(expandedText_, okButton_);
    setTabOrder(okButton_, cancelButton_);

    connect(okButton_, &QPushButton::clicked, this, &DescriptionDialog::okClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &DescriptionDialog::cancelClicked);
    // Either box sends both texts, so a receiver can replace the whole pair without asking which
    // one changed. textEdited comes only from the user's own edits, so the setText calls in
    // showText are not reported back as typing.
    const auto edited = [this] { emit textsEdited(shortText_->text(), expandedText_->text()); };
    connect(shortText_, &QLineEdit::textEdited, this, edited);
    connect(expandedText_, &QLineEdit::textEdited, this, edited);

    placeDialog(this, 5685, 4995);
}

void DescriptionDialog::showEditor(const DescriptionEditor& editor, std::uint32_t fields)
{
    // The bits are tested independently, so one call may refresh the title, the texts, both or
    // neither.
    if (fields & DialogField::Title) {
        setWindowTitle(QString::fromStdString(editor.title));
    }
    if (fields & DialogField::Texts) {
        // What the user has just typed is already in its box; setting it again would move the cursor.
        showText(shortText_, editor.shortText);
        showText(expandedText_, editor.expandedText);
    }
}

void DescriptionDialog::changeEvent(QEvent* event)
{
    // Qt sends this event for other state changes too, such as maximizing, so the signal can
    // repeat the value it carried last time.
    if (event->type() == QEvent::WindowStateChange) {
        emit minimizedChanged(isMinimized());
    }
    QWidget::changeEvent(event);
}

void DescriptionDialog::closeEvent(QCloseEvent* event)
{
    // The window goes when the board says the editor is closed.
    event->ignore();
    // Since the event is ignored, the window stays visible until the receiver of this signal acts.
    emit closeBoxClicked();
}

void DescriptionDialog::focusShortText()
{
    shortText_->setFocus(Qt::OtherFocusReason);
}

}  // namespace varnock
