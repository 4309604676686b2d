#include "script_words.h"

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
                    ++i;
                }
                word.text += line[i++];
            }
            words.push_back(std::move(word));
        } else {
            Word word;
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

}  // namespace varnock::scenario
