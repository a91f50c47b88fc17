// The address book and the group list of the DSC controllers: 70 entries
// each, an identity of at most 9 digits and a name of at most 15
// characters, kept in the settings. Only the first 20 entries are searched
// when a received identity is turned into a name.
#pragma once

#include "settings.h"

#include <QString>
#include <QStringList>
#include <array>

namespace navlo {

struct AddressEntry {
    QString mmsi;   // at most 9 characters
    QString name;   // at most 15 characters
    // An entry without identity or without name (blanks do not count) is free.
    bool empty() const;
};

inline constexpr int kAddressEntries = 70;
inline constexpr int kSearchedEntries = 20;
using AddressTable = std::array<AddressEntry, kAddressEntries>;

// "ADRMMSI"/"ADRNAME" n or "GRPMMSI"/"GRPNAME" n, n = 1..70, section "Controller".
enum class TableKind { Addresses, Groups };

AddressTable load_address_table(const Settings& s, TableKind kind);
// Writes only the keys whose value changed.
void store_address_table(Settings& s, TableKind kind, const AddressTable& table);

// Clears incomplete entries, then sorts by name with the free entries last.
void sort_address_table(AddressTable& table);

// The name of the first entry among the first 20 with this identity; empty when none.
QString name_among_first_20(const AddressTable& table, const QString& mmsi);
// Whether one of the first 20 entries is in use (a group call can be made).
bool any_among_first_20(const AddressTable& table);
// The identities in table order (free entries give "").
QStringList identities(const AddressTable& table);

}  // namespace navlo
