/*
 * Defers key releases so that X11 auto-repeat pairs do not end a hold. release() stamps the key
 * with the clock, a following press() of the same key removes the stamp, and the takers hand out
 * stamps old enough to count as real releases.
 */
#include "held_keys.h"

#include <QKeyEvent>
#include <algorithm>

namespace navlo {

HeldKeys::HeldKeys(std::function<std::int64_t()> now_ms, int grace_ms)
    : now_ms_(std::move(now_ms)), grace_ms_(grace_ms) {}

bool HeldKeys::press(const QKeyEvent& event) {
    // The press half of an unflagged release/press pair cancels the pending release.
    const bool continued = waiting_.erase(event.key()) > 0;
    // A flagged auto-repeat press and the press half of a pair both report false; a press after
    // the release was already taken counts as new.
    return !event.isAutoRepeat() && !continued;
}

void HeldKeys::release(const QKeyEvent& event) {
    if (event.isAutoRepeat()) return;
    waiting_[event.key()] = now_ms_();
}

// Example: with a grace of 40 at now 100, releases stamped at 60 or earlier are taken.
std::vector<int> HeldKeys::take_releases() { return take_older_than(now_ms_() - grace_ms_); }

std::vector<int> HeldKeys::take_all() { return take_older_than(INT64_MAX); }

std::vector<int> HeldKeys::take_older_than(std::int64_t limit) {
    std::vector<std::pair<std::int64_t, int>> due;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->second <= limit) {
            due.emplace_back(it->second, it->first);
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
    // Sorting on the release time gives oldest first; the map alone would give key order.
    std::sort(due.begin(), due.end());
    std::vector<int> keys;
    for (const auto& d : due) keys.push_back(d.second);
    return keys;
}

}  // namespace navlo
