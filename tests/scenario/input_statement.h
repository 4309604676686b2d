#pragma once

#include "board/input.h"
#include "script_words.h"

#include <optional>
#include <vector>

namespace varnock::scenario {

// The statement as the board input it gives ("startStop 2", "spin 2 1435", "countdown"), or nothing
// if it gives none. Throws ScriptError for an input statement with the wrong words.
std::optional<Input> inputStatement(const std::vector<Word>& words);

}  // namespace varnock::scenario
