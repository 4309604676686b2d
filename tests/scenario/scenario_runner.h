#pragma once

#include "board/event_board.h"
#include "script_words.h"
#include "support/fake_clock.h"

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

    int passed() const { return passed_; }
    int failed() const { return failed_; }

private:
    void runStatement(const std::vector<Word>& words);
    void setLocalTime(const std::string& date, const std::string& time);
    void zone(const std::vector<Word>& words);
    void expect(const std::vector<Word>& words);
    void check(const std::string& field, const std::string& expected, const std::string& actual);
    void dump() const;

    std::ostream& out_;
    EventBoard board_;
    testing::FakeClock clock_;
    testing::CountingSound sound_;
    std::string location_;
    int passed_ = 0;
    int failed_ = 0;
};

}  // namespace varnock::scenario
