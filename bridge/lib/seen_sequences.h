// Which records of which bridges were already taken, so a record delivered
// twice (a broker's redelivery after a lost acknowledgement, a resend after
// a reconnect) is appended once. Per bridge id, the highest sequence and a
// window of the ones below it are kept; a number far below the window is
// taken as seen (it can only be a very late copy).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>

namespace navlo::bridge {

class SeenSequences {
public:
    static constexpr std::uint64_t kWindow = 8192;
    // Bridges remembered at once; the one heard from longest ago is forgotten
    // first, so ids made up by a hostile sender cannot fill the memory.
    static constexpr std::size_t kMaxBridges = 256;

    bool seen(std::uint64_t bridge, std::uint64_t sequence) const;
    void mark(std::uint64_t bridge, std::uint64_t sequence);

private:
    struct Window {
        std::uint64_t highest = 0;
        std::deque<bool> below;   // below[i]: whether highest - 1 - i was taken
        std::uint64_t last_use = 0;
    };
    std::map<std::uint64_t, Window> bridges_;
    std::uint64_t uses_ = 0;
};

}  // namespace navlo::bridge
