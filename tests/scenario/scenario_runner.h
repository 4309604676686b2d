#pragma once

#include "board/event_board.h"
#include "input_statement.h"
#include "script_words.h"
#include "support/board_steps.h"
#include "support/fake_clock.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace varnock::scenario {

// Replays scripts against one board on a fake clock and counts the checks that pass and fail.
class ScenarioRunner {
public:
    explicit ScenarioRunner(std::ostream& out);

    // Runs one script file. A line that cannot be read is reported and ends the file.
    void runFile(const std::string& path);

    // Called after each input and each move of the clock that a script makes.
    void onStep(std::function<void(const testing::BoardStep&)> stepTaken) { stepTaken_ = std::move(stepTaken); }

    int passed() const { return passed_; }
    int failed() const { return failed_; }

private:
    void runStatement(const std::vector<Word>& words);
    void step(const testing::BoardStep& step);
    void setLocalTime(const std::string& date, const std::string& time);
    void zone(const std::vector<Word>& words);
    void expect(const std::vector<Word>& words);
    void check(const std::string& field, const std::string& expected, const std::string& actual);
    void dump() const;

    std::ostream& out_;
    EventBoard board_;
    testing::FakeClock clock_;
    int sounds_ = 0;  // how often the board asked for the alarm sound
    int stops_ = 0;   // and to silence it
    std::function<void(const testing::BoardStep&)> stepTaken_;
    std::string location_;
    int passed_ = 0;
    int failed_ = 0;
};

}  // namespace varnock::scenario
