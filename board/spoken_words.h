#pragma once

#include "board/effects.h"
#include "board/event_board.h"

#include <string>

namespace varnock {

// What a screen reader says of the board: in words where the screen shows digits ("1 minute 59
// seconds left", not "00:01:59") and where it shows a state only by colour ("setting", "expired").

// A length of time: "59 seconds", "1 minute", "1 hour 2 minutes"; "no time" for none.
std::string timeWords(long seconds);

// The duration a durationValue stands for: "no duration", "1 minute", "1 hour 30 minutes".
std::string durationWords(int durationValue);

// What a press of the row's button does: "start" or "stop".
std::string startStopAction(const EventRow& row);

// The row as its remaining-time cell tells it: its state, the time it has and when it rings ("setting,
// 2 minutes, counting down, rings at 12:05", "1 minute 59 seconds left, rings at 12:05", "42 seconds
// left, last minute, rings at 12:05", "expired, setting"), and for a free row how to set it.
std::string remainingWords(const EventRow& row);

// The row's description as its description cell tells it: "Free", or the short description and
// the expanded one ("Tea. Green tea, two minutes").
std::string descriptionWords(const EventRow& row);

// The alarm as its dialog tells it: its title, then what its headline and details add ("Event # 2.
// No Description for this Event", "Event # 1. Tea. Green tea").
std::string alarmWords(const AlarmNotice& notice);

// The alarm for a user at work in another program, who hears nothing of a window that opens without
// the keyboard: which event rang, and how to reach it.
std::string alarmElsewhereWords(const AlarmNotice& notice);

// What a user needs to hear at once of what an input did, told by its outcome, on the board it left
// ("Event 3 started, 2 minutes left, rings at 12:05"); nothing for an input the screen reader
// follows by itself (a tick, typing in the description dialog).
std::string spokenChange(const Outcome& outcome, const EventBoard& board);

}  // namespace varnock
