// The key buffer between input handlers and a device engine: a ring of 20
// codes. One slot always stays free, so at most 19 codes wait; a code that
// arrives while it is full is dropped.
#pragma once

#include <array>
#include <cstdint>

namespace navlo {

class KeyBuffer {
public:
    static constexpr int kSlots = 20;

    bool empty() const { return read_ == write_; }
    bool full() const { return (write_ + 1) % kSlots == read_; }
    // False when the code was dropped.
    bool put(std::uint8_t code) {
        if (full()) return false;
        codes_[write_] = code;
        write_ = (write_ + 1) % kSlots;
        return true;
    }
    // The oldest code; 0 when empty.
    std::uint8_t take() {
        if (empty()) return 0;
        const std::uint8_t c = codes_[read_];
        read_ = (read_ + 1) % kSlots;
        return c;
    }
    void clear() { read_ = write_ = 0; }

private:
    std::array<std::uint8_t, kSlots> codes_{};
    int read_ = 0, write_ = 0;
};

}  // namespace navlo
