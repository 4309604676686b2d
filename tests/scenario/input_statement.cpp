/*
 * Turns the words of one script statement into the board input it stands for. inputStatement looks
 * the first word up in a table of readings, and the reading found there checks the word count,
 * converts the operands and returns the Input. A first word that is not in the table gives
 * nullopt, while a known statement with a wrong operand throws ScriptError, so a caller can tell
 * the two apart.
 */
#include "input_statement.h"

#include <functional>
#include <map>
#include <string>

namespace varnock::scenario {

namespace {

using Reading = std::function<Input(const std::vector<Word>&)>;

template <typename RowInput>
Reading rowInput(const char* usage)
{
    // The lambda keeps the pointer, not the text, and lives on in the static table, so usage has
    // to be a string literal or last as long.
    return [usage](const std::vector<Word>& words) -> Input {
        needWords(words, 2, usage);
        return RowInput{readRow(words[1])};
    };
}

template <typename BoardInput>
Reading boardInput(const char* usage)
{
    return [usage](const std::vector<Word>& words) -> Input {
        needWords(words, 1, usage);
        return BoardInput{};
    };
}

Input spin(const std::vector<Word>& words)
{
    // The count includes the statement's own word, so "spin 2 90" is 3. It comes before the
    // operands are indexed, since operator[] checks no bounds.
    needWords(words, 3, "spin K V");
    const int k = readRow(words[1]);
    const int value = readInt(words[2], "a spin value");
    // Both ends are allowed, kNoDuration included. The message spells the upper end out as 1440
    // and has to change with the constant.
    if (value < 0 || value > kNoDuration) {
        throw ScriptError("a spin value is 0 to 1440, not " + words[2].text);
    }
    return MoveDuration{k, value};
}

Input type(const std::vector<Word>& words)
{
    needWords(words, 3, "type \"SHORT\" \"EXPANDED\"");
    // Even a single word needs its quotes: type a "b" throws.
    if (!words[1].quoted || !words[2].quoted) {
        throw ScriptError("type takes two quoted texts");
    }
    return EditDescription{words[1].text, words[2].text};
}

Input typeDuration(const std::vector<Word>& words)
{
    needWords(words, 3, "typeDuration K \"TEXT\"");
    if (!words[2].quoted) {
        throw ScriptError("typeDuration takes the typed text quoted");
    }
    // The text is passed on unparsed, so a script can also type something that is no duration.
    return TypeDuration{readRow(words[1]), words[2].text};
}

// otherKey is true for alarmKey alone: "alarmKey other" gives AlarmButton::None, while "alarmClick
// other" throws. A quoted word matches no button.
AlarmButton alarmButton(const Word& word, bool otherKey)
{
    if (!word.quoted && word.text == "acknowledge") {
        return AlarmButton::Acknowledge;
    }
    if (!word.quoted && word.text == "cancel") {
        return AlarmButton::Cancel;
    }
    if (otherKey && !word.quoted && word.text == "other") {
        return AlarmButton::None;
    }
    throw ScriptError(std::string("an alarm button is acknowledge or cancel") +
                      (otherKey ? ", or other for another key" : "") + ", not " + word.text);
}

Input alarmKey(const std::vector<Word>& words)
{
    needWords(words, 2, "alarmKey acknowledge|cancel|other");
    return AlarmKey{alarmButton(words[1], true)};
}

Input alarmClick(const std::vector<Word>& words)
{
    needWords(words, 2, "alarmClick acknowledge|cancel");
    return AlarmClick{alarmButton(words[1], false)};
}

Input alarmShown(const std::vector<Word>& words)
{
    needWords(words, 2, "alarmShown elsewhere|here");
    if (words[1].quoted || (words[1].text != "elsewhere" && words[1].text != "here")) {
        throw ScriptError("the keyboard was elsewhere or here, not " + words[1].text);
    }
    // Only the two words are left after the check above, so anything but elsewhere means here,
    // which gives false.
    return AlarmShown{words[1].text == "elsewhere"};
}

Input windowState(const std::vector<Word>& words)
{
    needWords(words, 2, "windowState Normal|Minimized");
    if (words[1].quoted || (words[1].text != "Normal" && words[1].text != "Minimized")) {
        throw ScriptError("a window state is Normal or Minimized, not " + words[1].text);
    }
    return WindowStateChanged{words[1].text == "Normal" ? WindowState::Normal : WindowState::Minimized};
}

}  // namespace

std::optional<Input> inputStatement(const std::vector<Word>& words)
{
    // Built on the first call and kept. A std::map drops a repeated key silently, so each
    // statement needs a name of its own.
    static const std::map<std::string, Reading> statements{
        {"toggleSetting", rowInput<ToggleSetting>("toggleSetting K")},
        {"spin", spin},
        {"typeDuration", typeDuration},
        {"startStop", rowInput<StartStop>("startStop K")},
        {"clearRow", rowInput<ClearRow>("clearRow K")},
        {"openDescription", rowInput<OpenDescription>("openDescription K")},
        {"type", type},
        {"applyDescription", boardInput<ApplyDescription>("applyDescription")},
        {"closeDescription", boardInput<CloseDescription>("closeDescription")},
        {"hideMain", boardInput<HideMain>("hideMain")},
        {"windowState", windowState},
        {"acknowledgeAlarm", boardInput<AcknowledgeAlarm>("acknowledgeAlarm")},
        {"cancelAlarm", boardInput<CancelAlarm>("cancelAlarm")},
        {"alarmKey", alarmKey},
        {"alarmClick", alarmClick},
        {"alarmShown", alarmShown},
        {"alarmTurnedTo", boardInput<AlarmTurnedTo>("alarmTurnedTo")},
        {"countdown", boardInput<CountdownTick>("countdown")},
        {"blink", boardInput<BlinkTick>("blink")},
        {"flash", boardInput<FlashTick>("flash")},
    };
    // An empty list of words throws std::out_of_range here, which keeps words[0] below in range. A
    // quoted first word is no statement, even if its text matches one.
    const auto statement = statements.find(words.at(0).text);
    if (statement == statements.end() || words[0].quoted) {
        return std::nullopt;
    }
    return statement->second(words);
}

}  // namespace varnock::scenario
