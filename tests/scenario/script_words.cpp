/*
 * Splits a script line into words and reads those words as operands, reporting whatever it cannot
 * accept as a ScriptError. The quoted mark set while splitting lets the number readers refuse a
 * number in quotes. Row reading builds on whole-number reading and adds the range check.
 */
#include "script_words.h"

#include "board/event_board.h"

#include <charconv>

namespace varnock::scenario {

std::vector<Word> splitWords(std::string_view line)
{
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // The word is marked as quoted from the start, so "" still yields a word, with empty
            // text.
            Word word{{}, true};
            ++i;
            for (;;) {
                if (i >= line.size()) {
                    throw ScriptError("a quoted text has no closing quote");
                }
                if (line[i] == '"') {
                    ++i;
                    break;
                }
                if (line[i] == '\\') {
                    if (i + 1 >= line.size() || (line[i + 1] != '"' && line[i + 1] != '\\')) {
                        throw ScriptError("only \\\" and \\\\ may follow a backslash");
                    }
                    // Skipping the backslash lets the append below take the next character
                    // unexamined, so \" does not end the text.
                    ++i;
                }
                word.text += line[i++];
            }
            words.push_back(std::move(word));
        } else {
            Word word;
            // A quote inside a bare word is an ordinary character, while '#' ends the word: 5#x
            // gives 5.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
                word.text += line[i++];
            }
            words.push_back(std::move(word));
        }
    }
    return words;
}

std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + '"';
}

void needWords(const std::vector<Word>& words, std::size_t count, const char* usage)
{
    if (words.size() != count) {
        throw ScriptError(std::string("expected: ") + usage);
    }
}

int readInt(const Word& word, const char* what)
{
    int n = 0;
    auto [end, error] = std::from_chars(word.text.data(), word.text.data() + word.text.size(), n);
    // Parsing stops at the first character that does not fit, so the end check refuses 12x; an
    // overflowing number comes back as an error.
    if (word.quoted || error != std::errc{} || end != word.text.data() + word.text.size()) {
        throw ScriptError(std::string(what) + " must be a whole number, not " + word.text);
    }
    return n;
}

int readRow(const Word& word)
{
    const int k = readInt(word, "a row index");
    if (k < 0 || k >= kRowCount) {
        throw ScriptError("row " + std::to_string(k) + " is outside 0 to 9");
    }
    return k;
}

}  // namespace varnock::scenario
