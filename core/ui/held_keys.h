// Keyboard holds that survive X11 auto-repeat. X11 reports a held key as
// release/press pairs; Qt flags them as auto-repeat only when the press is
// already queued when the release is read, so on a busy machine a release
// arrives unflagged and a hold would end too early. A release therefore
// counts only when no press of the same key follows within a grace time; a
// real tap is never that fast twice.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class QKeyEvent;

namespace navlo {

class HeldKeys {
public:
    static constexpr int kGraceMs = 40;

    // `now_ms` is the monotonic clock the releases are timed by.
    explicit HeldKeys(std::function<std::int64_t()> now_ms, int grace_ms = kGraceMs);

    // A key press: true when it is a new press, false when it only continues
    // a key still held (flagged auto-repeat, or the press half of an unflagged pair).
    bool press(const QKeyEvent& event);
    // A key release: deferred by the grace time (a flagged auto-repeat release is dropped).
    void release(const QKeyEvent& event);
    // The keys (Qt::Key) whose release is now certain, oldest first; call from a fast timer.
    std::vector<int> take_releases();
    // The releases still waiting, taken at once (e.g. when the window loses the focus).
    std::vector<int> take_all();
    bool release_waiting(int key) const { return waiting_.count(key) != 0; }
    bool any_release_waiting() const { return !waiting_.empty(); }

private:
    std::vector<int> take_older_than(std::int64_t limit);

    std::function<std::int64_t()> now_ms_;
    int grace_ms_;
    std::map<int, std::int64_t> waiting_;   // key -> time of its release
};

}  // namespace navlo
