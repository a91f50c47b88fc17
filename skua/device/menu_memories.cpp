// Transmitted and saved calls (key 0), the transmitted list with its repeat
// and the ten call memories.
#include "call_menus.h"

#include <QDateTime>

namespace navlo::skua {

namespace {

// NEXT wraps the transmitted list after this many entries.
constexpr int kTransmittedEntries = 5;
constexpr int kMemories = 10;
// 900 seconds, compared in repeat_blocked.
constexpr std::int64_t kRepeatBlockSeconds = 15 * 60;   // a dialphone call waits this long to be repeated
constexpr int kNoticeSeconds = 2;

}  // namespace

// Each action returns once it is done; only keys that neither unwind nor match a branch show this
// prompt again.
void CallMenus::transmitted_and_saved() {
    for (;;) {
        const std::uint8_t k = ask(QStringLiteral("new:ENT    sent:NEXT"), QStringLiteral("saved call:    0...9"));
        if (unwinds(k)) return;
        if (const int digit = digit_of(k); digit >= 0) {
            const int m = memory_browser(digit, false);
            // Leaving the browser or choosing an empty memory ends here without touching the
            // current call.
            if (m < 0 || state().memories[m].category == 0) return;
            // The memory is copied into the current call, which can then be saved to another
            // memory or paged.
            call() = state().memories[m];
            save_call_screen();
            return;
        }
        if (k == kEnt) {
            new_call();
            if (type_of_call()) save_call_screen();
            return;
        }
        if (k == kNext) {
            transmitted_list(Browse::Show);
            return;
        }
    }
}

void CallMenus::save_call_screen() {
    for (;;) {
        const std::uint8_t k = ask(QStringLiteral("save call : 0...9"), QStringLiteral("show call : NEXT"));
        if (unwinds(k)) return;
        if (const int digit = digit_of(k); digit >= 0) save_to_memory(digit);
        else if (k == kNext) pager(call(), true);
        if (unwinds(dev_.key())) return;
    }
}

// In Show mode ENT opens the entry read-only. In Repeat mode ENT or CALL loads it into the current
// call and returns true; false means nothing was loaded.
bool CallMenus::transmitted_list(Browse mode) {
    int i = 0;
    for (;;) {
        const SkuaCall& entry = state().transmitted[i];
        const EntryLines lines = list_entry(ListKind::Transmitted, i, entry, dev_.natures());
        const std::uint8_t k = ask(lines.line1, lines.line2);
        if (unwinds(k)) return false;
        if (k == kNext) {
            i = (i + 1) % kTransmittedEntries;
            continue;
        }
        const bool loads = mode == Browse::Repeat && (k == kEnt || k == kCall);
        // Empty entries, and keys that do nothing in this mode, leave the list on the same entry.
        if (entry.category == 0 || (k != kEnt && !loads)) continue;
        if (!loads) {
            // The pager gets a copy, so the stored entry stays as it is.
            SkuaCall shown = entry;
            pager(shown, false);
            if (unwinds(dev_.key())) return false;
            continue;
        }
        if (repeat_blocked(entry)) {
            // Only CALL explains the block; ENT on a blocked entry returns quietly.
            if (k == kCall) {
                dev_.set_line(2, QStringLiteral("blocked for 15 min"));
                dev_.refresh_display();
                any_key();
            }
            return false;
        }
        call() = entry;
        return true;
    }
}

// A dialphone call sent less than 15 minutes ago, by the full date and time.
bool CallMenus::repeat_blocked(const SkuaCall& entry) const {
    // A first transmitted field of 0 marks an entry that was never sent, and only dialphone calls
    // are blocked.
    if (call_kind(entry).kind != CallKind::Dialphone || entry.transmitted[0] == 0) return false;
    const CallTime& t = entry.transmitted;
    // The fields hold day, month, year, hour, minute and second at indexes 0..5.
    const QDateTime sent(QDate(t[2], t[1], t[0]), QTime(t[3], t[4], t[5]), Qt::UTC);
    if (!sent.isValid()) return false;
    const std::int64_t elapsed = sent.secsTo(dev_.clock());
    // Sent 600 seconds ago: 0 <= 600 < 900, so blocked. A send time later than the device clock
    // gives a negative value and is not blocked.
    return elapsed >= 0 && elapsed < kRepeatBlockSeconds;
}

// Returns the index picked with ENT, or with CALL when call_loads is set, or -1 when an unwinding
// key left; NEXT wraps 9 to 0.
int CallMenus::memory_browser(int n, bool call_loads) {
    for (;;) {
        const EntryLines lines = list_entry(ListKind::Memory, n, state().memories[n], dev_.natures());
        const std::uint8_t k = ask(lines.line1, lines.line2);
        if (unwinds(k)) return -1;
        if (k == kNext) n = (n + 1) % kMemories;
        else if (k == kEnt || (k == kCall && call_loads)) return n;
    }
}

void CallMenus::save_to_memory(int n) {
    SkuaCall& memory = state().memories[n];
    // An occupied memory is shown first and is overwritten only after ENT on the store question.
    if (memory.category != 0) {
        notice(QStringLiteral("memory is occupied  "), QStringLiteral("with call           "), kNoticeSeconds);
        if (memory_browser(n, false) < 0) return;
        // Checked again after browsing, before the store question.
        if (memory.category != 0) {
            dev_.show(QStringLiteral("store: ENT          "), QStringLiteral("cancel: CLR         "));
            if (dev_.wait_confirm_or_clear() != kEnt) return;   // the old call stays
            memory = empty_entry();
        }
    }
    // Copies the whole current call into the memory, its transmitted time included.
    memory = call();
    dev_.lists_changed();
    notice(QStringLiteral("call is saved"), QStringLiteral("memory number : ") + QString::number(n), kNoticeSeconds);
}

}  // namespace navlo::skua
