/*
 * Checks the decisions of the window policy desktop by desktop, using plain values for what the
 * windows look like instead of real windows. A test describes a situation, asks a WindowPolicy
 * made for one desktop, and compares the answer with a table. Lists of requests are first turned
 * into one line of text by words(), so their order counts and a failure shows the whole sequence.
 * A policy remembers an alarm from show() to boardActivated(), which is why the tests make a new
 * one for each row and desktop.
 */
#include "window_policy/alarm_placement.h"
#include "window_policy/window_policy.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace varnock {
namespace {

using enum Desktop;

// Kept by hand: a new Desktop value has to be added here as well as in desktopName(), or the tests
// that loop over this list pass it by.
constexpr std::initializer_list<Desktop> kEveryDesktop{GnomeX11, GnomeWayland, KwinX11, KwinWayland,   Xfwm4,
                                                       Openbox,  Sway,         Unknown, UnknownWayland};

// As the desktop scripts name them.
std::string_view desktopName(Desktop desktop)
{
    switch (desktop) {
    case GnomeX11: return "gnome-x11";
    case GnomeWayland: return "gnome-wayland";
    case KwinX11: return "kwin-x11";
    case KwinWayland: return "kwin-wayland";
    case Xfwm4: return "xfwm4";
    case Openbox: return "openbox";
    case Sway: return "sway";
    case Unknown: return "unknown";
    case UnknownWayland: return "unknown-wayland";
    }
    // Reached only by a value outside the enumerators, which then reads like Unknown in a failure
    // message.
    return "unknown";
}

// The tests compare these texts and not the actions themselves, so no two actions may share one:
// "show" and "show active" have to stay apart. Changing a text means changing the expected strings
// below.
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
    case WindowAction::ActivateAsOfNow: return "activate now";
    case WindowAction::ActivateForLaunch: return "activate for launch";
    case WindowAction::HandActivationToken: return "hand token";
    case WindowAction::AskForAttention: return "ask attention";
    case WindowAction::StopAskingForAttention: return "stop asking attention";
    case WindowAction::KeepAbove: return "keep above";
    case WindowAction::MoveToUsersWorkspace: return "to workspace";
    case WindowAction::Place: return "place";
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
    // No requests give an empty text, which is what TurningToTheProgram expects where nothing is
    // to be done.
    std::string out;
    for (const WindowRequest& r : requests) {
        out +=
            (out.empty() ? "" : ", ") + words(r.action) + " " + words(r.window) + (r.text.empty() ? "" : " " + r.text);
        // Only a Place request shows its area, and of that only the corner, as in "place alarm at
        // 804,259". A wrong width or height would not show up in a comparison of these texts.
        if (r.action == WindowAction::Place) {
            out += " at " + std::to_string(r.area.x) + "," + std::to_string(r.area.y);
        }
    }
    return out;
}

// The windows as a situation finds them. A board that the desktop minimized is reported so on X11
// and only no longer drawn on Wayland.
constexpr WindowSeen kOnScreen{.shown = true, .minimized = false, .drawn = true, .active = false, .frame = {}};
// Differs from kOnScreen in active alone, so a test that swaps one for the other changes nothing
// but which window has the keyboard.
constexpr WindowSeen kActive{.shown = true, .minimized = false, .drawn = true, .active = true, .frame = {}};

// Gives the same event as each desktop lets the program see it. On a desktop with the
// MinimizeUnreported habit the result differs from kOnScreen in drawn alone, so a policy that
// looked only at minimized would take the window for one on the screen.
WindowSeen minimized(Desktop desktop)
{
    const bool reported = !hasHabit(desktop, Habit::MinimizeUnreported);
    return {.shown = true, .minimized = reported, .drawn = false, .active = false, .frame = {}};
}

// The tables fill this by position, so the order of the four flags matters: "true, true, true,
// false" is a minimized board, an open alarm dialog minimized too, and the user elsewhere.
struct Situation {
    const char* name;
    BoardShown shown;
    // the board, the alarm dialog (closed: not shown), the user in the program
    bool boardMinimized;
    bool alarmOpen;
    // Counts only together with alarmOpen; seenIn() does not look at it for a closed dialog.
    bool alarmMinimized;
    bool userInProgram;
};

// One text shared by the desktops that are to be asked exactly the same, in the same order.
struct Expected {
    std::initializer_list<Desktop> desktops;
    const char* requests;
};

// A desktop named in none of a case's lists is not checked in that situation; Unknown, for one,
// has no entry where the user is in the board as a first alarm rings.
struct Case {
    Situation situation;
    std::initializer_list<Expected> on;
};

// Turns the flags of a situation into what the policy gets to see on one desktop. Frames, screen
// and cells are left as they are by default, and the expected texts of these cases hold no place
// request; WhereTheAlarmOpens fills them in.
WindowsSeen seenIn(const Situation& s, Desktop desktop)
{
    WindowsSeen seen;
    // A minimized board comes first and is not active, even if the situation has the user in the
    // program. The alarm dialog below is likewise never given the keyboard.
    seen.board = s.boardMinimized ? minimized(desktop) : (s.userInProgram ? kActive : kOnScreen);
    if (s.alarmOpen) {
        seen.alarmDialog = s.alarmMinimized ? minimized(desktop) : kOnScreen;
    }
    seen.userInProgram = s.userInProgram;
    return seen;
}

const BoardShown kRang{.boardState = std::nullopt, .alarmRang = true, .alarmAnswered = false};
// Unlike kRang, this carries a board state, Normal: the expiry also brings the board back. That is
// why the expected texts for it begin with restoring or mapping the board, and those for kRang
// leave the board's state alone.
const BoardShown kRangAfterHide{.boardState = WindowState::Normal, .alarmRang = true, .alarmAnswered = false};

// What the program asks of each desktop as an alarm rings, is answered, or the board is hidden.
TEST(WindowPolicy, WhatEachDesktopIsAsked)
{
    // The texts pin order as well as content. On Xfwm4 "no keyboard until mapped" has to come
    // before the window is shown or restored, and it is asked only while the user is in another
    // program. With the user in the board the dialog is shown active and activated instead. The
    // X11 desktops and Unknown get the workspace moves, the Wayland ones do not, and on Openbox
    // and Unknown it is the board that asks for attention when an alarm rings.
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
                // Made anew for each desktop and case, so that no alarm remembered from an earlier
                // one can change the answer.
                WindowPolicy policy(desktop);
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
    // The three lists together name each of the nine desktops once, so a new desktop needs a place
    // in one of them.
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
    // A launch brings a startup id and the notification a token. On Wayland either one is handed
    // over as the token, before the window is raised. On the other desktops the startup id is used
    // in "activate for launch", and the notification's token appears in no request.
    const Activation launch{.token = {}, .startupId = "launch_TIME42"};
    const Activation notification{.token = "token", .startupId = {}};
    struct Row {
        const char* name;
        Activation activation;
        bool boardUndrawn;  // on Wayland: still minimized by Hide
        // Decides which window comes forward: with the alarm open, the token and the activation go
        // to the alarm, and the board is merely raised beneath it.
        bool alarmOpen;
        std::initializer_list<Expected> on;
    };
    // The last row lists only the Wayland desktops, where a board minimized by Hide is just not
    // drawn. Both windows are mapped afresh before the token is handed over, the board first, so
    // that the alarm ends up above it.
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
                    // The dialog shares the board's fate here: both are undrawn or both are on the
                    // screen.
                    seen.alarmDialog = row.boardUndrawn ? minimized(desktop) : kOnScreen;
                }
                EXPECT_EQ(words(WindowPolicy(desktop).bringForward(row.activation, seen)), e.requests)
                    << row.name << " on " << desktopName(desktop);
            }
        }
    }
}

// The user turns to the program (the board gets the keyboard): an alarm that rang while the user was
// in another program, and whose dialog the user has not been in since, takes the keyboard; one the
// user has seen stays where the user left it. A board that the expiry brought back from "Hide" is
// turned to as one that stayed on the screen.
TEST(WindowPolicy, TurningToTheProgram)
{
    struct Row {
        const char* name;
        bool rang;
        bool boardHidden;
        // Where the user was at the moment of the ring, seen by show() alone. By the time the
        // board is activated the user is in the program in each row, so a difference in the
        // outcome has to come from what the policy remembered.
        bool userInProgramAsItRang;
        bool dialogActivatedSince;
        bool dialogActive;
        const char* requests;
    };
    // The second and the fifth row differ only in where the user was as the alarm rang, and only
    // the second moves the keyboard. The request there is "activate now", not the plain "activate"
    // that show() asks for.
    const Row rows[] = {
        {"no alarm", false, false, false, false, false, ""},
        {"an alarm that waits unseen", true, false, false, false, false, "raise alarm, activate now alarm"},
        {"an alarm that waits unseen, the board back from Hide", true, true, false, false, false,
         "raise alarm, activate now alarm"},
        {"an alarm that the user has been in", true, false, false, true, false, ""},
        {"an alarm that rang with the user in the program", true, false, true, false, false, ""},
        {"an alarm that has the keyboard", true, false, false, false, true, ""},
    };
    const BoardShown rang{.boardState = std::nullopt, .alarmRang = true, .alarmAnswered = false};
    for (const Row& row : rows) {
        for (Desktop desktop : kEveryDesktop) {
            WindowPolicy policy(desktop);
            WindowsSeen seen;
            seen.board = row.boardHidden ? minimized(desktop) : kOnScreen;
            seen.userInProgram = row.userInProgramAsItRang;
            if (row.rang) {
                // Called for what the policy remembers of the ring; the requests themselves are
                // checked in WhatEachDesktopIsAsked. Without an alarm it is not called, and the
                // policy has nothing to bring forward.
                policy.show(row.boardHidden ? kRangAfterHide : rang, seen);
                // From here on the windows look as if those requests had been carried out: the
                // board is back on the screen and the dialog is open.
                seen.board = kOnScreen;
                seen.alarmDialog = row.dialogActive ? kActive : kOnScreen;
            }
            // Has to fall between the ring and the board's activation, since it stands for the
            // user having been in the dialog in the meantime.
            if (row.dialogActivatedSince) {
                policy.alarmDialogActivated();
            }
            // The moment of turning to the program. These two lines replace the state that show()
            // was given, so they must come after it.
            seen.board = kActive;
            seen.userInProgram = true;
            EXPECT_EQ(words(policy.boardActivated(seen)), row.requests) << row.name << " on " << desktopName(desktop);
        }
    }
}

// Where a new alarm opens: where it asks, unless that hides the board's rows or the description
// dialog; then beside the board. The figures are a 1280 x 800 screen with the board in its middle, as
// kwin frames it, and the alarm where it asks to be, over the left of the rows.
TEST(WindowPolicy, WhereTheAlarmOpens)
{
    // The places follow from these figures. The board ends at 484 + 312 = 796, and the alarm goes
    // 8 further right, at 804, level with the board's top at 259. On the left it goes to 484 - 8 -
    // 282 = 194.
    const ScreenArea screen{0, 0, 1280, 800};
    const ScreenArea board{484, 259, 312, 310};
    const ScreenArea cells{492, 326, 248, 234};
    // Spans 379 to 661 across and 286 to 490 down, and so covers part of the cells, which begin at
    // 492, 326.
    const ScreenArea asked{379, 286, 282, 204};
    const ScreenArea rightOfBoard{804, 259, 282, 204};
    struct Row {
        const char* name;
        ScreenArea screen;
        ScreenArea board;
        ScreenArea cells;
        std::optional<ScreenArea> description;
        ScreenArea place;
    };
    // The cells move with the board, 8 to the right of its corner and 67 below it. On the 800-wide
    // screen the alarm would end at 846 on the right and start at -46 on the left, so it is pushed
    // to 800 - 282 = 518, just past the cells, which end at 500. On the 640-wide one the same push
    // gives 358, still over cells that reach 420, so the alarm stays where it asks.
    const Row rows[] = {
        {"where it asks, clear of the board", screen, board.at(900, 500), cells.at(908, 567), std::nullopt, asked},
        {"over the rows: to the right of the board", screen, board, cells, std::nullopt, rightOfBoard},
        {"the description dialog there: to the left", screen, board, cells, rightOfBoard.at(810, 300),
         asked.at(194, 259)},
        {"no room beside it: moved onto the screen, over the board's buttons",
         {0, 0, 800, 800},
         board.at(244, 200),
         cells.at(252, 267),
         std::nullopt,
         asked.at(518, 200)},
        {"no room clear of the cells: where it asks",
         {0, 0, 640, 480},
         board.at(164, 85),
         cells.at(172, 152),
         std::nullopt,
         asked},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(alarmDialogPlace(asked, row.screen, row.board, row.cells, row.description), row.place) << row.name;
    }

    // As the policy asks it of each desktop, for a new alarm dialog.
    WindowsSeen seen;
    // The second row of the table again, now through show(). The dialog gets a frame but is not
    // marked as shown, since it is about to open.
    seen.board = kOnScreen;
    seen.board.frame = board;
    seen.alarmDialog.frame = asked;
    seen.available = screen;
    seen.boardCells = cells;
    const BoardShown rang{.boardState = std::nullopt, .alarmRang = true, .alarmAnswered = false};
    // The place request comes before the dialog is shown, so that it opens at its place and does
    // not jump there. On Xfwm4 it also precedes "no keyboard until mapped".
    const std::pair<Desktop, const char*> placed[] = {
        {GnomeX11, "to workspace board, to workspace alarm, place alarm at 804,259, show alarm, keep above alarm, "
                   "raise alarm, ask attention alarm"},
        {KwinX11, "to workspace board, to workspace alarm, place alarm at 804,259, show alarm, raise alarm, "
                  "ask attention alarm"},
        {Xfwm4, "to workspace board, to workspace alarm, place alarm at 804,259, no keyboard until mapped alarm, "
                "show alarm, keep above alarm, raise alarm, ask attention alarm"},
        {Unknown, "to workspace board, to workspace alarm, place alarm at 804,259, show alarm, keep above alarm, "
                  "raise alarm, ask attention board"},
    };
    for (const auto& [desktop, expected] : placed) {
        EXPECT_EQ(words(WindowPolicy(desktop).show(rang, seen)), expected) << desktopName(desktop);
    }
    // A Wayland compositor places it itself.
    EXPECT_EQ(words(WindowPolicy(GnomeWayland).show(rang, seen)), "show alarm, raise alarm, ask attention alarm");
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
    // Copied from editing, so the description dialog is open here too. The rows with this board
    // show that Hide outweighs the open dialog: the board's minimize is followed, not undone.
    EventBoard hidden = editing;
    hidden.mainWindowState = WindowState::Minimized;
    struct Row {
        ProgramWindow window;
        bool minimized;
        // A reference to one of the three boards above, which therefore have to outlive the table.
        const EventBoard& board;
        // The answer of minimizeReported() as the report comes in; later is that of
        // minimizeStill(). UndoSoon is thus a wait, and the minimize is undone only if it still
        // stands at the second question.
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
        // Three desktops that do report a minimize; the Wayland ones are asked separately below.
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
    // Both conditions are needed: the board was hidden by the program, and the desktop reports no
    // minimize. The second check lacks the first condition, and the third lacks the other, since
    // KwinX11 reports the board's return itself.
    EXPECT_TRUE(WindowPolicy(KwinWayland).activationRestoresBoard(hidden));
    EXPECT_FALSE(WindowPolicy(KwinWayland).activationRestoresBoard(board));
    EXPECT_FALSE(WindowPolicy(KwinX11).activationRestoresBoard(hidden));
}

}  // namespace
}  // namespace varnock
