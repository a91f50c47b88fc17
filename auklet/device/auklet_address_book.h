// The auklet's address book: 70 individual and 70 group entries in the
// settings ("ADRMMSI"/"ADRNAME" n, "GRPMMSI"/"GRPNAME" n), kept compacted
// and sorted by name.
#pragma once

#include "device/address_book.h"

namespace navlo::auklet {

struct AddressBook {
    AddressTable individuals;
    AddressTable groups;
};

// Entries without MMSI are removed and the rest move up in order; then the
// named entries are sorted by name in byte order among their slots, while an
// entry without a name keeps its slot.
void compact_and_sort(AddressTable& table);

// Both tables from the settings, compacted and sorted.
AddressBook load_address_book(const Settings& settings);
// Puts both tables into the settings in memory.
void store_address_book(Settings& settings, const AddressBook& book);

// Entries with both MMSI and name: the count the device's address menus use.
int address_count(const AddressTable& table);

}  // namespace navlo::auklet
