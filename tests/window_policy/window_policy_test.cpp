#include "window_policy/window_policy.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace varnock {
namespace {

using enum Desktop;

constexpr std::initializer_list<Desktop> kEveryDesktop{GnomeX11, GnomeWayland, KwinX11, KwinWayland,   Xfwm4,
                                                       Openbox,  Sway,         Unknown, UnknownWayland};

std::string words(WindowAction action)
{
    switch (action) {
    case WindowAction::Minimize: return "minimize";
    case WindowAction::Restore: return "restore";
    case WindowAction::RestoreAsActive: return "restore active";
    case WindowAction::AskToRestoreQuietly: return "ask to restore quietly";
    case WindowAction::MapAfreshIfStillMinimizedSoon: return "map afresh soon if still minimized";
    case WindowAction::MapAfresh: return "map afresh";
    case WindowAction::MapAfreshAsActive: return "map afresh active";
    case WindowAction::TakeNoKeyboardUntilMapped: return "no keyboard until mapped";
    case WindowAction::Show: return "show";
    case WindowAction::ShowAsActive: return "show active";
    case WindowAction::Raise: return "raise";
    case WindowAction::Activate: return "activate";
    case WindowAction::ActivateForLaunch: return "activate for launch";
    case WindowAction::HandActivationToken: return "hand token";
    case WindowAction::AskForAttention: return "ask attention";
    case WindowAction::StopAskingForAttention: return "stop asking attention";
    case WindowAction::KeepAbove: return "keep above";
    case WindowAction::MoveToUsersWorkspace: return "to workspace";
    }
    return "?";
}

std::string words(ProgramWindow window)
{
    switch (window) {
    case ProgramWindow::Board: return "board";
    case ProgramWindow::AlarmDialog: return "alarm";
    case ProgramWindow::DescriptionDialog: return "description";
    }
    return "?";
}

// "restore board, raise alarm, hand token alarm ID"
std::string words(const WindowRequests& requests)
{
    std::string out;
    for (const WindowRequest& r : requests) {
        out +=
            (out.empty() ? "" : ", ") + words(r.action) + " " + words(r.window) + (r.text.empty() ? "" : " " + r.text);
    }
    return out;
}

// The windows as a situation finds them. A board that the desktop minimized is reported so on X11
// and only no longer drawn on Wayland.
constexpr WindowSeen kOnScreen{.shown = true, .minimized = false, .drawn = true, .active = false};
constexpr WindowSeen kActive{.shown = true, .minimized = false, .drawn = true, .active = true};

WindowSeen minimized(Desktop desktop)
{
    const bool reported = !hasHabit(desktop, Habit::MinimizeUnreported);
    return {.shown = true, .minimized = reported, .drawn = false, .active = false};
}

struct Situation {
    const char* name;
    BoardShown shown;
    // the board, the alarm dialog (closed: not shown), the user in the program
    bool boardMinimized;
    bool alarmOpen;
    bool alarmMinimized;
    bool userInProgram;
};

struct Expected {
    std::initializer_list<Desktop> desktops;
    const char* requests;
};

struct Case {
    Situation situation;
    std::initializer_list<Expected> on;
};

WindowsSeen seenIn(const Situation& s, Desktop desktop)
{
    WindowsSeen seen;
    seen.board = s.boardMinimized ? minimized(desktop) : (s.userInProgram ? kActive : kOnScreen);
    if (s.alarmOpen) {
        seen.alarmDialog = s.alarmMinimized ? minimized(desktop) : kOnScreen;
    }
    seen.userInProgram = s.userInProgram;
    return seen;
}

const BoardShown kRang{.boardState = std::nullopt, .alarmRang = true, .alarmAnswered = false};
const BoardShown kRangAfterHide{.boardState = WindowState::Normal, .alarmRang = true, .alarmAnswered = false};

// What the program asks of each desktop as an alarm rings, is answered, or the board is hidden.
TEST(WindowPolicy, WhatEachDesktopIsAsked)
{
    const Case cases[] = {
        {{"a first alarm, the user in another program", kRang, false, false, false, false},
         {{{GnomeX11},
           "to workspace board, to workspace alarm, show alarm, keep above alarm, raise alarm, ask attention alarm"},
          {{Xfwm4},
           "to workspace board, to workspace alarm, no keyboard until mapped alarm, show alarm, keep above alarm, "
           "raise alarm, ask attention alarm"},
          {{KwinX11}, "to workspace board, to workspace alarm, show alarm, raise alarm, ask attention alarm"},
          {{Openbox}, "to workspace board, to workspace alarm, show alarm, raise alarm, ask attention board"},
          {{Unknown},
           "to workspace board, to workspace alarm, show alarm, keep above alarm, raise alarm, ask attention board"},
          {{GnomeWayland, KwinWayland, Sway, UnknownWayland}, "show alarm, raise alarm, ask attention alarm"}}},
        {{"a first alarm, the user in the board", kRang, false, false, false, true},
         {{{GnomeX11, Xfwm4},
           "to workspace board, to workspace alarm, show active alarm, keep above alarm, raise alarm, activate "
           "alarm, ask attention alarm"},
          {{KwinX11},
           "to workspace board, to workspace alarm, show active alarm, raise alarm, activate alarm, ask attention "
           "alarm"},
          {{Openbox},
           "to workspace board, to workspace alarm, show active alarm, raise alarm, activate alarm, ask attention "
           "board"},
          {{GnomeWayland, KwinWayland, Sway, UnknownWayland},
           "show active alarm, raise alarm, activate alarm, ask attention alarm"}}},
        {{"a first alarm after Hide, the user in another program", kRangAfterHide, true, false, false, false},
         {{{GnomeX11},
           "restore board, map afresh soon if still minimized board, to workspace board, to workspace alarm, show "
           "alarm, keep above alarm, raise alarm, ask attention alarm"},
          {{KwinX11},
           "restore board, to workspace board, to workspace alarm, show alarm, raise alarm, ask attention alarm"},
          {{Xfwm4},
           "no keyboard until mapped board, restore board, to workspace board, to workspace alarm, no keyboard until "
           "mapped alarm, show alarm, keep above alarm, raise alarm, ask attention alarm"},
          {{Openbox},
           "ask to restore quietly board, restore board, to workspace board, to workspace alarm, show alarm, raise "
           "alarm, ask attention board"},
          {{Unknown},
           "ask to restore quietly board, restore board, map afresh soon if still minimized board, to workspace "
           "board, to workspace alarm, show alarm, keep above alarm, raise alarm, ask attention board"},
          {{GnomeWayland, KwinWayland, Sway, UnknownWayland},
           "map afresh board, show alarm, raise alarm, ask attention alarm"}}},
        {{"a later alarm after Hide, the dialog minimized with the board, the user elsewhere", kRangAfterHide, true,
          true, true, false},
         {{{GnomeX11},
           "restore board, raise alarm, map afresh soon if still minimized board, to workspace board, to workspace "
           "alarm, restore alarm, raise alarm, ask attention alarm"},
          {{KwinX11},
           "restore board, raise alarm, to workspace board, to workspace alarm, restore alarm, raise alarm, ask "
           "attention alarm"},
          {{Xfwm4},
           "no keyboard until mapped board, restore board, raise alarm, to workspace board, to workspace alarm, no "
           "keyboard until mapped alarm, restore alarm, raise alarm, ask attention alarm"},
          {{Openbox},
           "ask to restore quietly board, restore board, raise alarm, to workspace board, to workspace alarm, ask to "
           "restore quietly alarm, restore alarm, raise alarm, ask attention board"},
          {{GnomeWayland, KwinWayland, Sway, UnknownWayland},
           "map afresh board, map afresh alarm, raise alarm, ask attention alarm"}}},
        {{"a later alarm, the dialog alone minimized, the user in the board", kRang, false, true, true, true},
         {{{GnomeX11, KwinX11, Xfwm4},
           "to workspace board, to workspace alarm, restore alarm, raise alarm, activate alarm, ask attention alarm"},
          {{GnomeWayland, KwinWayland, Sway, UnknownWayland},
           "map afresh active alarm, raise alarm, activate alarm, raise alarm, ask attention alarm"}}},
        {{"Hide",
          {.boardState = WindowState::Minimized, .alarmRang = false, .alarmAnswered = false},
          false,
          false,
          false,
          true},
         {{kEveryDesktop, "minimize board"}}},
        {{"the alarm answered",
          {.boardState = std::nullopt, .alarmRang = false, .alarmAnswered = true},
          false,
          true,
          false,
          true},
         {{kEveryDesktop, "stop asking attention board, stop asking attention alarm"}}},
    };
    for (const Case& c : cases) {
        for (const Expected& e : c.on) {
            for (Desktop desktop : e.desktops) {
                const WindowPolicy policy(desktop);
                EXPECT_EQ(words(policy.show(c.situation.shown, seenIn(c.situation, desktop))), e.requests)
                    << c.situation.name << " on " << desktopName(desktop);
            }
        }
    }
}

// The alarm dialog stays above the board on Wayland only as its child; elsewhere it keeps a task-bar
// entry of its own, and where the desktop would minimize a dialog with the board it is no dialog.
TEST(WindowPolicy, TheAlarmsWindow)
{
    using enum WindowPolicy::AlarmWindow;
    struct Row {
        std::initializer_list<Desktop> desktops;
        WindowPolicy::AlarmWindow window;
    };
    const Row rows[] = {
        {{GnomeWayland, KwinWayland, Sway, UnknownWayland}, BoardsChild},
        {{GnomeX11, Xfwm4, Openbox}, Dialog},
        {{KwinX11, Unknown}, OwnWindow},
    };
    for (const Row& row : rows) {
        for (Desktop desktop : row.desktops) {
            EXPECT_EQ(WindowPolicy(desktop).alarmWindow(), row.window) << desktopName(desktop);
        }
    }
}

// A second start or a click on the notification: the alarm, if it rings, or else the board comes
// forward with what the desktop handed over.
TEST(WindowPolicy, BringForward)
{
    const Activation launch{.token = {}, .startupId = "launch_TIME42"};
    const Activation notification{.token = "token", .startupId = {}};
    struct Row {
        const char* name;
        Activation activation;
        bool boardUndrawn;  // on Wayland: still minimized by Hide
        bool alarmOpen;
        std::initializer_list<Expected> on;
    };
    const Row rows[] = {
        {"a launch, the board behind another window",
         launch,
         false,
         false,
         {{{GnomeX11, KwinX11, Xfwm4, Openbox, Unknown}, "raise board, activate for launch board launch_TIME42"},
          {{GnomeWayland, KwinWayland, Sway, UnknownWayland},
           "hand token board launch_TIME42, raise board, activate for launch board launch_TIME42"}}},
        {"the notification clicked while the alarm rings",
         notification,
         false,
         true,
         {{{GnomeX11, KwinX11, Xfwm4, Openbox, Unknown}, "raise board, raise alarm, activate alarm"},
          {{GnomeWayland, KwinWayland, Sway, UnknownWayland},
           "hand token alarm token, raise board, raise alarm, activate alarm"}}},
        {"a launch, the board minimized on Wayland with the alarm",
         launch,
         true,
         true,
         {{{GnomeWayland, KwinWayland, Sway, UnknownWayland},
           "map afresh active board, map afresh active alarm, hand token alarm launch_TIME42, raise board, raise "
           "alarm, activate for launch alarm launch_TIME42"}}},
    };
    for (const Row& row : rows) {
        for (const Expected& e : row.on) {
            for (Desktop desktop : e.desktops) {
                WindowsSeen seen;
                seen.board = row.boardUndrawn ? minimized(desktop) : kOnScreen;
                if (row.alarmOpen) {
                    seen.alarmDialog = row.boardUndrawn ? minimized(desktop) : kOnScreen;
                }
                EXPECT_EQ(words(WindowPolicy(desktop).bringForward(row.activation, seen)), e.requests)
                    << row.name << " on " << desktopName(desktop);
            }
        }
    }
}

// What becomes of a minimize that the desktop reports: the board follows it, except while the
// description dialog is open, when it may be the dialog's, passed on to the board; the dialog has no
// minimize of its own. Only "Hide" hides them.
TEST(WindowPolicy, AReportedMinimize)
{
    using enum MinimizeAnswer;
    EventBoard board;
    EventBoard editing;
    editing.descriptionEditor.open = true;
    EventBoard hidden = editing;
    hidden.mainWindowState = WindowState::Minimized;
    struct Row {
        ProgramWindow window;
        bool minimized;
        const EventBoard& board;
        MinimizeAnswer now;
        MinimizeAnswer later;  // the window still minimized a moment later
    };
    const Row rows[] = {
        {ProgramWindow::Board, true, board, Follow, Follow},
        {ProgramWindow::Board, false, board, Follow, Follow},
        {ProgramWindow::Board, true, editing, UndoSoon, Undo},
        {ProgramWindow::Board, true, hidden, Follow, Follow},
        {ProgramWindow::DescriptionDialog, true, editing, UndoSoon, Undo},
        {ProgramWindow::DescriptionDialog, true, hidden, Nothing, Nothing},
    };
    for (const Row& row : rows) {
        for (Desktop desktop : {GnomeX11, Openbox, Unknown}) {
            const WindowPolicy policy(desktop);
            EXPECT_EQ(policy.minimizeReported(row.window, row.minimized, row.board), row.now)
                << words(row.window) << " on " << desktopName(desktop);
            EXPECT_EQ(policy.minimizeStill(row.window, true, row.board), row.later) << words(row.window);
        }
    }
    // Where no minimize is reported, none is heard of the board: a board that the program hid and
    // that has the keyboard again is back.
    EXPECT_EQ(WindowPolicy(GnomeWayland).minimizeReported(ProgramWindow::Board, true, board), Nothing);
    EXPECT_TRUE(WindowPolicy(KwinWayland).activationRestoresBoard(hidden));
    EXPECT_FALSE(WindowPolicy(KwinWayland).activationRestoresBoard(board));
    EXPECT_FALSE(WindowPolicy(KwinX11).activationRestoresBoard(hidden));
}

}  // namespace
}  // namespace varnock
