// The key buffer between input handlers and a device engine: a ring of
// `Slots` codes (20 for the loop trainers). One slot always stays free, so
// at most Slots - 1 codes wait; a code that arrives while it is full is
// dropped.
#pragma once

#include <array>
#include <cstdint>

namespace navlo {

template <int Slots>
class KeyRing {
public:
    static constexpr int kSlots = Slots;

    bool empty() const { return read_ == write_; }
    bool full() const { return (write_ + 1) % kSlots == read_; }
    // False when the code was dropped.
    bool put(std::uint8_t code) {
        if (full()) return false;
        codes_[write_] = code;
        write_ = (write_ + 1) % kSlots;
        return true;
    }
    // The oldest code; `when_empty` when there is none.
    std::uint8_t take(std::uint8_t when_empty = 0) {
        if (empty()) return when_empty;
        const std::uint8_t c = codes_[read_];
        read_ = (read_ + 1) % kSlots;
        return c;
    }
    void clear() { read_ = write_ = 0; }

private:
    std::array<std::uint8_t, kSlots> codes_{};
    int read_ = 0, write_ = 0;
};

using KeyBuffer = KeyRing<20>;

}  // namespace navlo
