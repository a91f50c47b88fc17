/*
 * Loads the individual and group address tables from the settings, compacts and sorts each, stores
 * them back and counts the usable entries. compact_and_sort works in two passes. The first pass
 * moves entries with an MMSI to the front and blanks the rest. The second pass sorts only the
 * entries that also have a name, writing them back into the same slots they held, so an unnamed
 * entry never moves in that pass. load_address_book applies this to both tables;
 * store_address_book writes them as given.
 */
#include "auklet_address_book.h"

#include "device/cp1252.h"

#include <algorithm>
#include <vector>

namespace navlo::auklet {

void compact_and_sort(AddressTable& table) {
    // stable_partition keeps the kept entries in their order: MMSIs in slots 0, 2 and 5 end up in
    // slots 0, 1 and 2.
    auto kept = std::stable_partition(table.begin(), table.end(), [](const AddressEntry& e) { return !e.mmsi.isEmpty(); });
    // Resets the trailing slots to default entries, so no name is left behind there without its
    // MMSI.
    std::fill(kept, table.end(), AddressEntry{});

    std::vector<int> named_slots;
    std::vector<AddressEntry> named;
    // Slot numbers and copies are collected together, so the sorted copies go back into exactly
    // the slots named entries held; with named entries in slots 0 and 2 and an unnamed one in slot
    // 1, slot 1 stays put.
    for (int i = 0; i < kAddressEntries; ++i)
        if (!table[i].mmsi.isEmpty() && !table[i].name.isEmpty()) {
            named_slots.push_back(i);
            named.push_back(table[i]);
        }
    // Byte order of the names as the files hold them (code page 1252).
    std::stable_sort(named.begin(), named.end(), [](const AddressEntry& a, const AddressEntry& b) {
        return qstring_to_cp1252(a.name) < qstring_to_cp1252(b.name);
    });
    for (std::size_t k = 0; k < named.size(); ++k) table[named_slots[k]] = named[k];
}

AddressBook load_address_book(const Settings& s) {
    AddressBook book{load_address_table(s, TableKind::Addresses), load_address_table(s, TableKind::Groups)};
    compact_and_sort(book.individuals);
    compact_and_sort(book.groups);
    return book;
}

void store_address_book(Settings& s, const AddressBook& book) {
    store_address_table(s, TableKind::Addresses, book.individuals);
    store_address_table(s, TableKind::Groups, book.groups);
}

int address_count(const AddressTable& table) {
    return int(std::count_if(table.begin(), table.end(),
                             [](const AddressEntry& e) { return !e.mmsi.isEmpty() && !e.name.isEmpty(); }));
}

}  // namespace navlo::auklet
