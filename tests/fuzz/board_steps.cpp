#include "board_steps.h"

#include "board/board_commands.h"
#include "board/ticks.h"

#include <algorithm>

namespace varnock::testing {

std::uint8_t BoardSteps::byte()
{
    return at_ < size_ ? data_[at_++] : 0;
}

std::uint16_t BoardSteps::word()
{
    const std::uint16_t low = byte();
    return static_cast<std::uint16_t>(low | byte() << 8);
}

std::int32_t BoardSteps::signedLong()
{
    const std::uint32_t low = word();
    return static_cast<std::int32_t>(low | static_cast<std::uint32_t>(word()) << 16);
}

namespace {

// The board is defined from the end of 1899 to the end of 9999, and the fake clock refuses a move
// beyond: a move that would leave the range stops at its end, so that every step tries the board.
void move(FakeClock& clock, std::int64_t micros)
{
    const std::int64_t room = micros < 0 ? -clock.micros() : FakeClock::kLatestMicros - clock.micros();
    clock.setMicros(clock.micros() + (micros < 0 ? std::max(micros, room) : std::min(micros, room)));
}

}  // namespace

void BoardSteps::step(EventBoard& board, FakeClock& clock, CountingSound& sound)
{
    const std::uint8_t op = byte();
    const auto row = [this] { return byte() % kRowCount; };
    switch (op % 19) {
    case 0: toggleSetting(board, row(), clock); break;
    case 1: startStop(board, row(), clock); break;
    case 2: clearRow(board, row(), clock); break;
    case 3: openDescription(board, row()); break;
    case 4: applyDescription(board); break;
    case 5: closeDescription(board); break;
    case 6: hideMain(board); break;
    case 7: acknowledgeAlarm(board, sound); break;
    case 8: cancelAlarm(board, clock, sound); break;
    case 9: {
        const int k = row();
        setDurationValue(board, k, word() % (kNoDuration + 1), clock);
        break;
    }
    case 10: {
        const int k = row();
        setDurationValue(board, k, byte() % 2 == 0 ? 0 : kNoDuration, clock);  // the ends
        break;
    }
    case 11: {
        std::string texts[2];
        for (std::string& text : texts) {
            for (int length = byte() % 16; length > 0; --length) {
                text += static_cast<char>(byte());
            }
        }
        editDescription(board, texts[0], texts[1]);
        break;
    }
    case 12: countdownTick(board, clock, sound); break;
    case 13: blinkTick(board); break;
    case 14: flashTick(board); break;
    case 15: move(clock, static_cast<std::int16_t>(word()) * 1000LL); break;  // up to half a minute
    case 16: move(clock, signedLong() * 1'000'000LL); break;                  // up to 68 years
    case 17: windowStateChanged(board, byte() % 2 == 0 ? WindowState::Normal : WindowState::Minimized); break;
    default: move(clock, FakeClock::kMicrosPerSecond); break;
    }
}

}  // namespace varnock::testing
