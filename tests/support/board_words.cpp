/*
 * Turns the board's colours and window states into fixed words, returned as string literals.
 */
#include "support/board_words.h"

namespace varnock::testing {

const char* colourName(CellColour colour)
{
    switch (colour) {
    case CellColour::Green: return "Green";
    case CellColour::Red: return "Red";
    case CellColour::Yellow: return "Yellow";
    case CellColour::White: return "White";
    case CellColour::ButtonFace: return "ButtonFace";
    }
    // Reached only by a value that is none of the listed colours.
    return "?";
}

const char* windowStateName(WindowState state)
{
    return state == WindowState::Normal ? "Normal" : "Minimized";
}

}  // namespace varnock::testing
