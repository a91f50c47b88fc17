// What the reset dialog clears. Each box clears only its own part: the
// individual book and the group book are reset apart.
#pragma once

#include "auklet_address_book.h"
#include "call_logs.h"

namespace navlo::auklet {

struct ResetChoice {
    bool individual_ids = false;
    bool group_ids = false;
    bool received_calls = false;      // both received logs: emptied and marked read
    bool transmitted_calls = false;
    bool controller_options = false;  // channel group DSC, UTC offset 0, every favourite mark set
};

// Changes memory only; the files follow at program close.
void apply_reset(const ResetChoice& choice, AddressBook& book, CallLogs& logs, Settings& settings);

}  // namespace navlo::auklet
