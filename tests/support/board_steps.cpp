/*
 * Turns bytes into board steps and steps back into bytes. BoardSteps::next() takes an operation
 * byte, makes the input or clock move it selects, and fills an input's operands through Reader;
 * stepBytes() goes the other way through Writer. Both directions walk the operands in the one
 * order that operands() gives, so a change of width or encoding in Reader needs the same change in
 * Writer. Reader takes its bytes from the same BoardSteps that read the operation, so both move
 * one read position.
 */
#include "support/board_steps.h"

#include <algorithm>
#include <utility>

namespace varnock::testing {

namespace {

constexpr std::size_t kInputs = std::variant_size_v<Input>;
// The clock operations are numbered straight after Input's alternatives, so an input's variant
// index is its operation byte. Adding an alternative shifts these numbers and the modulus
// kOperations, and bytes saved earlier then read as other steps.
enum ClockOperation : std::size_t { kMillis = kInputs, kSeconds, kOneSecond, kOperations };
constexpr std::size_t kLongestText = 15;

// Reads operands from the steps' bytes.
struct Reader {
    BoardSteps& steps;
    void row(int& k) { k = steps.byte() % kRowCount; }
    void value(int& v) { v = steps.word() % (kNoDuration + 1); }
    void state(WindowState& s) { s = steps.byte() % 2 == 0 ? WindowState::Normal : WindowState::Minimized; }
    void button(AlarmButton& b) { b = static_cast<AlarmButton>(steps.byte() % 3); }
    void flag(bool& f) { f = steps.byte() % 2 != 0; }
    void text(std::string& t)
    {
        for (int length = steps.byte() % (kLongestText + 1); length > 0; --length) {
            t += static_cast<char>(steps.byte());
        }
    }
};

// Writes operands as Reader reads them.
struct Writer {
    std::string& bytes;
    void put(unsigned value) { bytes += static_cast<char>(value & 0xff); }
    void row(const int& k) { put(static_cast<unsigned>(k)); }
    void value(const int& v)
    {
        put(static_cast<unsigned>(v));
        put(static_cast<unsigned>(v) >> 8);
    }
    void state(const WindowState& s) { put(s == WindowState::Normal ? 0 : 1); }
    void button(const AlarmButton& b) { put(static_cast<unsigned>(b)); }
    void flag(const bool& f) { put(f ? 1 : 0); }
    void text(const std::string& t)
    {
        // Capped at 15, the length byte comes through Reader's modulo 16 unchanged: a 20-byte text
        // is written as 15 and its first 15 bytes.
        const std::size_t length = std::min(t.size(), kLongestText);
        put(static_cast<unsigned>(length));
        bytes += t.substr(0, length);
    }
};

// Each input's operands, once for both directions.
template <typename Io, typename In>
void operands(Io& io, In& in)
{
    using T = std::remove_const_t<In>;
    if constexpr (std::is_same_v<T, ToggleSetting> || std::is_same_v<T, StartStop> || std::is_same_v<T, ClearRow> ||
                  std::is_same_v<T, OpenDescription>) {
        io.row(in.row);
    } else if constexpr (std::is_same_v<T, MoveDuration>) {
        io.row(in.row);
        io.value(in.value);
    } else if constexpr (std::is_same_v<T, TypeDuration>) {
        io.row(in.row);
        io.text(in.text);
    } else if constexpr (std::is_same_v<T, EditDescription>) {
        io.text(in.shortText);
        io.text(in.expandedText);
    } else if constexpr (std::is_same_v<T, WindowStateChanged>) {
        io.state(in.state);
    } else if constexpr (std::is_same_v<T, AlarmKey> || std::is_same_v<T, AlarmClick>) {
        io.button(in.button);
    } else if constexpr (std::is_same_v<T, AlarmShown>) {
        io.flag(in.keyboardFromElsewhere);
    } else {
        static_assert(std::is_empty_v<T>, "an input with operands needs them read and written here");
    }
}

template <std::size_t... I>
Input inputAt(std::size_t index, std::index_sequence<I...>)
{
    // The fold below compares index with each alternative's number and emplaces the one that
    // matches. An index past the last would leave the first alternative; next() returns its clock
    // moves before it gets here.
    Input input;
    ((index == I ? (void)input.emplace<I>() : void()), ...);
    return input;
}

}  // namespace

std::uint8_t BoardSteps::byte()
{
    return at_ < size_ ? data_[at_++] : 0;
}

std::uint16_t BoardSteps::word()
{
    // Read in a statement of its own, because the operands of | may be evaluated in either order.
    // The bytes 0x34, 0x12 give 0x1234.
    const std::uint16_t low = byte();
    return static_cast<std::uint16_t>(low | byte() << 8);
}

std::int32_t BoardSteps::signedLong()
{
    const std::uint32_t low = word();
    return static_cast<std::int32_t>(low | static_cast<std::uint32_t>(word()) << 16);
}

BoardStep BoardSteps::next()
{
    const std::size_t operation = byte() % kOperations;
    switch (operation) {
    // The cast makes the word signed, so 0xffff is one millisecond back.
    case kMillis: return ClockMove{static_cast<std::int16_t>(word()) * 1000LL};
    case kSeconds: return ClockMove{signedLong() * 1'000'000LL};
    case kOneSecond: return ClockMove{1'000'000};
    default: break;
    }
    Input input = inputAt(operation, std::make_index_sequence<kInputs>{});
    Reader reader{*this};
    std::visit([&](auto& in) { operands(reader, in); }, input);
    return input;
}

std::string stepBytes(const BoardStep& step)
{
    std::string bytes;
    Writer writer{bytes};
    if (const auto* input = std::get_if<Input>(&step)) {
        writer.put(static_cast<unsigned>(input->index()));
        std::visit([&](const auto& in) { operands(writer, in); }, *input);
        return bytes;
    }
    // The division drops what is below a millisecond, towards zero: 1,999 microseconds become 1
    // ms, and a move of 999 gives no bytes.
    std::int64_t millis = std::get<ClockMove>(step).micros / 1000;
    while (millis / 1000 != 0) {  // whole seconds, at most 68 years a move
        // A count too large for 32 bits goes out as several moves. 90,500 ms is written as 90
        // seconds here and 500 ms after the loop.
        const std::int64_t seconds = std::clamp<std::int64_t>(millis / 1000, INT32_MIN, INT32_MAX);
        writer.put(kSeconds);
        for (int shift = 0; shift < 32; shift += 8) {
            writer.put(static_cast<unsigned>(static_cast<std::uint32_t>(seconds) >> shift));
        }
        millis -= seconds * 1000;
    }
    if (millis != 0) {
        writer.put(kMillis);
        // What is left lies between -999 and 999, so 16 bits hold it with its sign, as next()
        // reads it.
        writer.value(static_cast<int>(millis));
    }
    return bytes;
}

}  // namespace varnock::testing
