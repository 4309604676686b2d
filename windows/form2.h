#pragma once

#include "board/event_board.h"

#include <QWidget>

#include <cstdint>

class QLineEdit;

namespace varnock {

class CommandButton;
class Label;

// The description dialog: a short description and the expanded one shown as the row's tool tip.
// A plain dialog window rather than a QDialog, so that Enter and Escape do nothing of their own.
class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(QWidget* parent);

    // Shows the given fields (DialogField bits) of the editor.
    void showEditor(const DescriptionEditor& editor, std::uint32_t fields);
    void focusShortText();

    QLineEdit* shortTextBox() const { return text1_; }
    QLineEdit* expandedTextBox() const { return text2_; }
    CommandButton* okButton() const { return command1_; }
    CommandButton* cancelButton() const { return command2_; }

signals:
    void okClicked();
    void cancelClicked();
    void textsEdited(const QString& shortText, const QString& expandedText);

private:
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    CommandButton* command1_ = nullptr;
    CommandButton* command2_ = nullptr;
};

}  // namespace varnock
