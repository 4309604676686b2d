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
class DescriptionDialog : public QWidget {
    Q_OBJECT
public:
    explicit DescriptionDialog(QWidget* parent);

    // Shows the given fields (DialogField bits) of the editor.
    void showEditor(const DescriptionEditor& editor, std::uint32_t fields);
    void focusShortText();

    QLineEdit* shortTextBox() const { return shortText_; }
    QLineEdit* expandedTextBox() const { return expandedText_; }
    CommandButton* okButton() const { return okButton_; }
    CommandButton* cancelButton() const { return cancelButton_; }

signals:
    void okClicked();
    void cancelClicked();
    void closeBoxClicked();
    // The desktop minimized the window, or restored it.
    void minimizedChanged(bool minimized);
    void textsEdited(const QString& shortText, const QString& expandedText);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* shortText_ = nullptr;
    QLineEdit* expandedText_ = nullptr;
    CommandButton* okButton_ = nullptr;
    CommandButton* cancelButton_ = nullptr;
};

}  // namespace varnock
