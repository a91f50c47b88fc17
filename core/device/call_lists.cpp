/*
 * Keeps three fixed 20-slot lists; the call memory is one flat sequence, other calls first, then
 * distress calls.
 */
#include "call_lists.h"

#include <algorithm>

namespace navlo {

void CallLists::push_front(CallList& list, const CallRecord& call) {
    // Slots 0..18 move to 1..19; the old slot 19 is overwritten.
    std::move_backward(list.begin(), list.end() - 1, list.end());
    list[0] = call;
}

void CallLists::load_memory(const std::vector<CallRecord>& records) {
    other.fill(CallRecord{});
    distress.fill(CallRecord{});
    // Records beyond 40 are ignored; missing ones leave free slots. The sent list is always
    // cleared.
    for (std::size_t i = 0; i < records.size() && i < 2 * kListSize; ++i)
        (i < kListSize ? other[i] : distress[i - kListSize]) = records[i];
    sent.fill(CallRecord{});
}

std::vector<CallRecord> CallLists::memory_records() const {
    std::vector<CallRecord> out(other.begin(), other.end());
    out.insert(out.end(), distress.begin(), distress.end());
    return out;
}

}  // namespace navlo
