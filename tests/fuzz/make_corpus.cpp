// fuzz-corpus DIRECTORY SCRIPT...: writes the fuzz target's seeds, one file per scenario script, each
// the steps that the script takes (its checks left out), as the fuzz target reads them. One seed more
// runs the clock to the end of its range and a second beyond.
#include "scenario_runner.h"
#include "support/board_steps.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

using namespace varnock;

void write(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
    std::cout << file.filename().string() << ": " << bytes.size() << " bytes\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: fuzz-corpus DIRECTORY SCRIPT...\n";
        return 2;
    }
    const std::filesystem::path corpus = argv[1];
    std::filesystem::create_directories(corpus);
    std::ostringstream reports;  // the scripts' checks are the scenario tests' business
    for (int i = 2; i < argc; ++i) {
        std::string bytes;
        scenario::ScenarioRunner runner(reports);
        runner.onStep([&](const testing::BoardStep& step) { bytes += testing::stepBytes(step); });
        runner.runFile(argv[i]);
        write(corpus / std::filesystem::path(argv[i]).stem(), bytes);
    }
    // A running row, then the clock moved on by 68 years at a time until it stops at the end of 9999.
    std::string bytes = testing::stepBytes(ToggleSetting{0}) + testing::stepBytes(MoveDuration{0, 1439}) +
                        testing::stepBytes(StartStop{0});
    for (int move = 0; move < 120; ++move) {
        bytes += testing::stepBytes(testing::ClockMove{std::int64_t{INT32_MAX} * 1'000'000}) +
                 testing::stepBytes(CountdownTick{});
    }
    write(corpus / "clock_leaves_range", bytes + testing::stepBytes(testing::ClockMove{1'000'000}));
    return 0;
}
