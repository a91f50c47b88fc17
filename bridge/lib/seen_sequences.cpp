/*
 * Remembers, per sending bridge, which sequence numbers were already taken. It keeps the highest
 * number heard and a deque of flags for the numbers just below it. Anything below the window
 * counts as seen. mark() slides or fills the window, and seen() only reads it. When 256 bridges
 * are held, a new bridge pushes out the one least recently marked, using a running use counter.
 */
#include "seen_sequences.h"

#include <algorithm>

namespace navlo::bridge {

bool SeenSequences::seen(std::uint64_t bridge, std::uint64_t sequence) const {
    const auto it = bridges_.find(bridge);
    if (it == bridges_.end()) return false;
    const Window& w = it->second;
    if (sequence > w.highest) return false;
    if (sequence == w.highest) return true;
    // This index counts back from the number just below highest. With highest 9, the index for 8
    // is 0 and the index for 5 is 3. It cannot underflow, because sequence < highest here.
    const std::uint64_t back = w.highest - 1 - sequence;
    // A number past the end of the window counts as seen. With a first mark of 5 the window covers
    // 4..1, so 0 falls just outside it and also counts as seen.
    return back >= w.below.size() || w.below[back];
}

void SeenSequences::mark(std::uint64_t bridge, std::uint64_t sequence) {
    auto it = bridges_.find(bridge);
    if (it == bridges_.end()) {
        if (bridges_.size() >= kMaxBridges)
            bridges_.erase(std::min_element(bridges_.begin(), bridges_.end(), [](const auto& a, const auto& b) {
                return a.second.last_use < b.second.last_use;
            }));
        it = bridges_.emplace(bridge, Window{}).first;
        // Nothing of this bridge came before: numbers below the first are not seen yet.
        it->second.highest = sequence;
        // The window covers every number from the first one down to 1, up to kWindow entries. For
        // example, a first mark of 5 gives four false flags for 4, 3, 2 and 1.
        it->second.below.assign(std::size_t(std::min<std::uint64_t>(sequence > 0 ? sequence - 1 : 0, kWindow)), false);
        it->second.last_use = ++uses_;
        return;
    }
    Window& w = it->second;
    w.last_use = ++uses_;
    if (sequence > w.highest) {
        // The old highest and the gap (numbers not heard yet) move into the window.
        const std::uint64_t gap = sequence - w.highest - 1;
        // The old highest is pushed first, then the gap. After 6, marking 9 gives below = [8:F,
        // 7:F, 6:T, 5:T, …].
        w.below.push_front(true);
        // The gap loop is capped at kWindow, so a huge jump costs at most kWindow pushes before
        // the trim.
        for (std::uint64_t i = 0; i < std::min(gap, kWindow); ++i) w.below.push_front(false);
        w.highest = sequence;
        while (w.below.size() > kWindow) w.below.pop_back();
        return;
    }
    const std::uint64_t back = w.highest - 1 - sequence;
    // A late number inside the window sets its flag. One already past the window needs nothing,
    // since seen() treats it as seen anyway.
    if (sequence < w.highest && back < w.below.size()) w.below[back] = true;
}

}  // namespace navlo::bridge
