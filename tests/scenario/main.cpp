// scenario-runner FILE...: replays board scripts on a fake clock (tests/scenarios/README.md).
#include "scenario_runner.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: scenario-runner SCRIPT...\n";
        return 2;
    }
    varnock::scenario::ScenarioRunner runner(std::cout);
    for (int i = 1; i < argc; ++i) {
        runner.runFile(argv[i]);
    }
    std::cout << runner.passed() << " passed, " << runner.failed() << " failed\n";
    return runner.failed() == 0 ? 0 : 1;
}
