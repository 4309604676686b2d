#include "widgets/text_box.h"

#include <QFocusEvent>
#include <QMetaObject>

namespace varnock {

TextBox::TextBox(QWidget* parent)
    : QLineEdit(parent)
{}

void TextBox::focusInEvent(QFocusEvent* event)
{
    // The reasons for which QLineEdit selects the text (a box with an input mask moves its cursor
    // instead, which is QLineEdit's to do).
    const Qt::FocusReason reason = event->reason();
    const bool selects =
        inputMask().isEmpty() && !hasSelectedText() &&
        (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason);
    if (!selects) {
        QLineEdit::focusInEvent(event);
        return;
    }
    QFocusEvent quiet(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&quiet);
    if (text().isEmpty()) {
        return;
    }
    // Unless the focus has gone on, or a key typed meanwhile has already changed the box.
    QMetaObject::invokeMethod(
        this,
        [this, shown = text()] {
            if (hasFocus() && !hasSelectedText() && text() == shown) {
                selectAll();
            }
        },
        Qt::QueuedConnection);
}

}  // namespace varnock
