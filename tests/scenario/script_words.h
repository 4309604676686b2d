#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace varnock::scenario {

// A line of a script that cannot be read.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Word {
    std::string text;
    bool quoted = false;  // written in double quotes, with \" and \\ as escapes
};

// Splits a line into words; '#' outside quotes starts a comment. Throws ScriptError for an
// unterminated quote or an unknown escape.
std::vector<Word> splitWords(std::string_view line);

// The text in double quotes, escaped again, as it is written in a script.
std::string quoted(std::string_view text);

// Throws ScriptError with the usage unless the statement has that many words.
void needWords(const std::vector<Word>& words, std::size_t count, const char* usage);
// An unquoted whole number; `what` names it in the error.
int readInt(const Word& word, const char* what);
// A row index, 0 to 9.
int readRow(const Word& word);

}  // namespace varnock::scenario
