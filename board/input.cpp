/*
 * Dispatches one input to the rule that handles it: the variant's alternative picks the lambda,
 * which unpacks the input's fields and passes on the board, with the clock and the effects only
 * where that rule takes them. The rules change the board in place and record what they did beyond
 * it in one Effects object, which goes back to the caller.
 */
#include "board/input.h"

#include "board/board_commands.h"
#include "board/ticks.h"

namespace varnock {

namespace {

// One rule for each kind of input.
template <typename... Rule>
struct Rules : Rule... {
    using Rule::operator()...;
};
// Lets Rules{...} take its base types from the lambdas it is given, whose types have no names to
// write.
template <typename... Rule>
Rules(Rule...) -> Rules<Rule...>;

}  // namespace

Effects apply(EventBoard& board, const Input& input, const Clock& clock)
{
    // Fresh for each call, so nothing of an earlier input is reported again.
    Effects effects;
    // std::visit must be able to call this with each alternative, so a type added to Input without
    // a lambda here does not compile.
    std::visit(Rules{
                   [&](const ToggleSetting& in) { toggleSetting(board, in.row, clock, effects); },
                   [&](const MoveDuration& in) { moveDuration(board, in.row, in.value, clock, effects); },
                   [&](const TypeDuration& in) { typeDuration(board, in.row, in.text, clock, effects); },
                   [&](const StartStop& in) { startStop(board, in.row, clock, effects); },
                   [&](const ClearRow& in) { clearRow(board, in.row, clock, effects); },
                   [&](const OpenDescription& in) { openDescription(board, in.row); },
                   [&](const EditDescription& in) { editDescription(board, in.shortText, in.expandedText); },
                   [&](const ApplyDescription&) { applyDescription(board); },
                   [&](const CloseDescription&) { closeDescription(board); },
                   [&](const HideMain&) { hideMain(board); },
                   [&](const WindowStateChanged& in) { windowStateChanged(board, in.state); },
                   [&](const AcknowledgeAlarm&) { acknowledgeAlarm(board, effects); },
                   [&](const CancelAlarm&) { cancelAlarm(board, clock, effects); },
                   [&](const CountdownTick&) { countdownTick(board, clock, effects); },
                   [&](const BlinkTick&) { blinkTick(board); },
                   [&](const FlashTick&) { flashTick(board, clock); },
                   [&](const AlarmKey& in) { alarmKey(board, in.button, clock, effects); },
                   [&](const AlarmClick& in) { alarmClick(board, in.button, clock, effects); },
                   [&](const AlarmShown& in) { alarmShown(board, in.keyboardFromElsewhere, clock); },
                   [&](const AlarmTurnedTo&) { alarmTurnedTo(board, clock); },
               },
               input);
    return effects;
}

}  // namespace varnock
