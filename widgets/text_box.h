#pragma once

#include <QLineEdit>

namespace varnock {

// A line edit whose focus a screen reader hears before its selection. QLineEdit selects its text in
// focusInEvent when Tab brings the focus, and Qt reports the focus only once focusInEvent has
// returned: the selection's caret event came first, Orca took the box as focused from it and read
// nothing of the box but "tab". (Reporting the focus twice does not help: Orca drops the first of
// two alike.) This box selects its text just after the focus report, and an empty one not at all.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace varnock
