// A trainer's call lists: received other calls, received distress calls
// (both kept in the call memory file) and the calls sent last (memory only).
// Each holds 20 entries, newest first; an entry with an empty sender is free.
#pragma once

#include "device/call_record.h"

#include <array>
#include <functional>
#include <vector>

namespace navlo {

inline constexpr int kListSize = 20;
using CallList = std::array<CallRecord, kListSize>;

struct CallLists {
    CallList other;
    CallList distress;
    CallList sent;

    // Puts `call` in front; the 20th falls out.
    static void push_front(CallList& list, const CallRecord& call);

    // Called by the device whenever a call was received, sent or deleted or
    // its viewed mark changed, so that the owner can write the call memory
    // at once instead of only when the program ends.
    std::function<void()> on_changed;
    void changed() const {
        if (on_changed) on_changed();
    }

    // The call memory file holds the other calls, then the distress calls.
    void load_memory(const std::vector<CallRecord>& records);
    std::vector<CallRecord> memory_records() const;
};

}  // namespace navlo
