#include "sound/alarm_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace varnock {
namespace {

using namespace std::chrono_literals;

// Waits, generously, until the player's thread has finished `count` requests.
bool handledWithin(const AlarmPlayer& player, long count)
{
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (player.handled() < count) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Requests from several callers at once, with the ring's rhythm running on the player's thread and
// no sound server to answer (as on a machine whose server is not up yet): every request is handled,
// and the player ends when it is destroyed. Under ThreadSanitizer this is where a race between the
// callers and the player's thread shows.
TEST(AlarmPlayer, HandlesRequestsFromSeveralThreadsWithoutAServer)
{
    ::setenv("PULSE_SERVER", "unix:/nonexistent/varnock-test/native", 1);
    for (const auto period : {1ms, 20ms}) {
        AlarmPlayer player("/nonexistent/alarm.wav", period);
        player.prepare();
        std::thread callers[3];
        for (auto& caller : callers) {
            caller = std::thread([&player] {
                for (int i = 0; i < 50; ++i) {
                    player.play();
                    if (i % 3 == 0) {
                        player.stop();
                    }
                    player.prepare();  // asked once only, whoever asks again
                }
            });
        }
        for (auto& caller : callers) {
            caller.join();
        }
        player.stop();
        // One prepare, and each thread's 50 plays and 17 stops, and the last stop: requests that
        // come in together are handled as one, so the count reaches the last request's.
        EXPECT_TRUE(handledWithin(player, 1 + 3 * (50 + 17) + 1));
    }
}

}  // namespace
}  // namespace varnock
