#pragma once

// The main window: the ten rows of the event board and "Hide". It shows the board it is given and
// reports what the user does to its controls, and what the desktop does to the window; it decides
// nothing and never writes the board.

#include "board/board_changes.h"
#include "board/event_board.h"
#include "windows/row_controls.h"

#include <QWidget>

#include <array>
#include <optional>

namespace varnock {

class Announcement;
class CommandButton;
class Label;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Shows the rows' fields that changed (RowField bits per row).
    void showRows(const EventBoard& board, const BoardChanges& changes);

    // Says the words to a screen reader at once, whatever has the focus.
    void announce(const QString& words);

    // The row's controls, made now if the window has not shown yet.
    const RowControls& row(int k);
    CommandButton* hideButton() const { return hideButton_; }

    // Makes the rows and fits the captions to the desktop's font the first time the window shows,
    // once it has mapped: both are done before its first paint, but not in the way of the map.
    void setVisible(bool visible) override;

signals:
    void descriptionClicked(int k);
    void remainingClicked(int k);
    void durationMoved(int k, int value);
    // Text typed or pasted on the duration control, for the board to read as minutes.
    void durationTyped(int k, const QString& text);
    void startStopClicked(int k);
    void clearClicked(int k);
    void hideClicked();
    // The window was minimized or restored, by the program or by the desktop.
    void minimizedChanged(bool minimized);
    // The window became the active one.
    void activated();
    // The close box: the window is about to go, and the program with it.
    void closing();
    // The window's first paint is done: the board is on the screen.
    void firstPainted();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildRows();
    void buildRow(int k);
    void fitCaptions();

    std::array<Label*, 3> headers_{};
    std::array<RowControls, kRowCount> rows_{};
    CommandButton* hideButton_ = nullptr;
    Announcement* announcement_ = nullptr;
    bool rowsBuilt_ = false;
    std::optional<EventBoard> pendingBoard_;  // given before the rows were made
    BoardChanges pendingChanges_;
    bool captionsFitted_ = false;
    bool painted_ = false;
};

}  // namespace varnock
