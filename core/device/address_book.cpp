/*
 * Maps the fixed 70-slot address and group tables to numbered keys in the settings' Controller
 * section: slot 0 is key number 1, slot 69 key number 70. Loading and storing go through those
 * keys; sorting, name lookup and identity listing work on the array in memory only.
 */
#include "address_book.h"

#include "basetools.h"

#include <algorithm>

namespace navlo {

namespace {
const QString kCtl = QStringLiteral("Controller");

std::pair<QString, QString> keys(TableKind kind) {
    return kind == TableKind::Addresses ? std::pair{QStringLiteral("ADRMMSI"), QStringLiteral("ADRNAME")}
                                        : std::pair{QStringLiteral("GRPMMSI"), QStringLiteral("GRPNAME")};
}
}  // namespace

bool AddressEntry::empty() const { return trim_blanks(mmsi).isEmpty() || trim_blanks(name).isEmpty(); }

AddressTable load_address_table(const Settings& s, TableKind kind) {
    const auto [mmsi_key, name_key] = keys(kind);
    AddressTable table;
    for (int i = 0; i < kAddressEntries; ++i) {
        const QString n = QString::number(i + 1);
        table[i] = {s.text(kCtl, mmsi_key + n), s.text(kCtl, name_key + n)};
    }
    return table;
}

void store_address_table(Settings& s, TableKind kind, const AddressTable& table) {
    const auto [mmsi_key, name_key] = keys(kind);
    for (int i = 0; i < kAddressEntries; ++i) {
        const QString n = QString::number(i + 1);
        // Comparing before writing leaves unchanged keys untouched in the settings.
        if (s.text(kCtl, mmsi_key + n) != table[i].mmsi) s.set_text(kCtl, mmsi_key + n, table[i].mmsi);
        if (s.text(kCtl, name_key + n) != table[i].name) s.set_text(kCtl, name_key + n, table[i].name);
    }
}

void sort_address_table(AddressTable& table) {
    for (AddressEntry& e : table)
        if (e.empty()) e = {};
    // Stable, so equal names keep their table order; QString's operator< compares code units, so
    // "Zulu" comes before "alpha".
    std::stable_sort(table.begin(), table.end(), [](const AddressEntry& a, const AddressEntry& b) {
        if (a.empty() != b.empty()) return !a.empty();
        return a.name < b.name;
    });
}

QString name_among_first_20(const AddressTable& table, const QString& mmsi) {
    // Only slots 0..19; with a duplicate identity the lowest slot wins, and incomplete entries
    // never match.
    for (int i = 0; i < kSearchedEntries; ++i)
        if (!table[i].empty() && table[i].mmsi == mmsi) return table[i].name;
    return {};
}

bool any_among_first_20(const AddressTable& table) {
    return std::any_of(table.begin(), table.begin() + kSearchedEntries, [](const AddressEntry& e) { return !e.empty(); });
}

// Always 70 items, each slot's identity as stored.
QStringList identities(const AddressTable& table) {
    QStringList ids;
    for (const AddressEntry& e : table) ids << e.mmsi;
    return ids;
}

}  // namespace navlo
