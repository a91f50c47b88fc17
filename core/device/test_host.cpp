/*
 * Drives virtual time: pump() moves the clock to the earliest of its wait limit, the next scripted
 * event and the next tick, then runs due events before due ticks. Sounds are tracked by an end
 * time per player, which sound_playing() compares with the clock. Random draws come from the
 * scripted queue first, then from a fixed-seed generator, so runs repeat.
 */
#include "test_host.h"

#include <algorithm>
#include <limits>

namespace navlo {

TestHost::TestHost(QDateTime start) : start_(std::move(start)) {}

void TestHost::start_tone(int frequency_hz, int duration_ms) { tones_.push_back({now_, frequency_hz, duration_ms}); }

bool TestHost::play_sound(int player, const QString& file_name, bool loop) {
    sounds_.push_back({now_, player, file_name});
    // The attempt is recorded before the check, so sounds() also lists missing files, and any
    // earlier sound on that player stops.
    if (missing_.count(file_name)) {
        playing_until_.erase(player);
        return false;
    }
    playing_until_[player] = loop ? std::numeric_limits<std::int64_t>::max() : now_ + sound_length_;
    return true;
}

bool TestHost::sound_playing(int player) const {
    const auto it = playing_until_.find(player);
    return it != playing_until_.end() && now_ < it->second;
}

void TestHost::stop_sound(int player) { playing_until_.erase(player); }

int TestHost::random(int n) {
    if (n < 1) return 0;
    if (!draws_.empty()) {
        const int v = draws_.front();
        draws_.pop_front();
        // Scripted values outside 0..n-1 are clamped, e.g. 7 with n = 3 gives 2.
        return std::clamp(v, 0, n - 1);
    }
    return std::uniform_int_distribution<int>(0, n - 1)(rng_);
}

void TestHost::at(std::int64_t time_ms, std::function<void()> action) {
    // An event in the past is moved to now so the next pump runs it; events with equal times run
    // in insertion order.
    events_.emplace(std::max(time_ms, now_), std::move(action));
}

void TestHost::set_tick(int interval_ms, std::function<void()> tick) {
    tick_ = std::move(tick);
    tick_interval_ = std::max(1, interval_ms);
    next_tick_ = now_ + tick_interval_;
}

void TestHost::pump(int max_wait_ms) {
    ++pumps_;
    // Every pump lets at least one millisecond pass, so a loop that only
    // pumps still runs into the budget instead of hanging the test.
    const std::int64_t target = now_ + std::max(1, max_wait_ms);
    std::int64_t next = target;
    if (!events_.empty()) next = std::min(next, events_.begin()->first);
    if (tick_) next = std::min(next, next_tick_);
    now_ = std::max(next, now_ + 1);
    if (now_ > budget_)
        throw VirtualTimeExceeded("virtual time budget exceeded: the device did not finish waiting");

    while (!events_.empty() && events_.begin()->first <= now_) {
        auto action = std::move(events_.begin()->second);
        events_.erase(events_.begin());
        action();
    }
    while (tick_ && next_tick_ <= now_) {
        next_tick_ += tick_interval_;
        tick_();
    }
}

void TestHost::advance(std::int64_t ms) {
    // Each pump may stop early at an event or tick, so this repeats until the span has passed:
    // advance(1000) with a 300 ms tick pumps to 300, 600, 900 and 1000.
    const std::int64_t end = now_ + ms;
    while (now_ < end) pump(int(end - now_));
}

}  // namespace navlo
