#pragma once

#include "board/event_board.h"

#include <QPushButton>

#include <optional>

namespace varnock {

// A push button. Given a back colour, it paints its own face in that colour (as a graphical button
// does), so that the colour shows whatever the desktop's style does with palettes.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(const QString& caption = {}, QWidget* parent = nullptr);

    void setBackColour(CellColour colour);
    std::optional<CellColour> backColour() const { return backColour_; }

    // A button that takes no input for now, though it keeps the focus, looks disabled.
    void setReady(bool ready);
    bool isReady() const { return ready_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<CellColour> backColour_;
    bool ready_ = true;
};

}  // namespace varnock
