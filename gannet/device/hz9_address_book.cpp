// The HZ9's address book and group list: 70 entries each, kept in the settings.
#include "device/basetools.h"
#include "hz9_device.h"

namespace navlo::gannet {

namespace {
const QString kCtl = QStringLiteral("Controller");

void load(const Settings& s, std::array<AddressEntry, 70>& table, const char* mmsi_key, const char* name_key) {
    for (int i = 0; i < 70; ++i) {
        const QString n = QString::number(i + 1);
        table[i] = {s.text(kCtl, mmsi_key + n), s.text(kCtl, name_key + n)};
    }
}

void store(Settings& s, const std::array<AddressEntry, 70>& table, const char* mmsi_key, const char* name_key) {
    for (int i = 0; i < 70; ++i) {
        const QString n = QString::number(i + 1);
        if (s.text(kCtl, mmsi_key + n) != table[i].mmsi) s.set_text(kCtl, mmsi_key + n, table[i].mmsi);
        if (s.text(kCtl, name_key + n) != table[i].name) s.set_text(kCtl, name_key + n, table[i].name);
    }
}

// Clears incomplete entries, then sorts by name with the empty ones last.
void tidy(std::array<AddressEntry, 70>& table) {
    for (AddressEntry& e : table)
        if (e.empty()) e = {};
    std::stable_sort(table.begin(), table.end(), [](const AddressEntry& a, const AddressEntry& b) {
        if (a.empty() != b.empty()) return !a.empty();
        return a.name < b.name;
    });
}

QString name_among_first_20(const std::array<AddressEntry, 70>& table, const QString& mmsi) {
    for (int i = 0; i < 20; ++i)
        if (!table[i].empty() && table[i].mmsi == mmsi) return table[i].name;
    return {};
}
}  // namespace

void Hz9Device::load_address_tables() {
    load(settings_, adr_, "ADRMMSI", "ADRNAME");
    load(settings_, grp_, "GRPMMSI", "GRPNAME");
}

void Hz9Device::store_address_tables() {
    next_sync_ms_ = 0;   // the fast timer polls with the new group list from its next tick
    store(settings_, adr_, "ADRMMSI", "ADRNAME");
    store(settings_, grp_, "GRPMMSI", "GRPNAME");
}

void Hz9Device::sort_adress_tab() {
    tidy(adr_);
    store_address_tables();
}

void Hz9Device::sort_group_tab() {
    tidy(grp_);
    store_address_tables();
}

QString Hz9Device::mmsi_anzeige(const QString& mmsi) const {
    const QString name = name_among_first_20(adr_, mmsi);
    return '<' + (name.isEmpty() ? mmsi : name).left(11);
}

QString Hz9Device::group_anzeige(const QString& group) const {
    const QString name = name_among_first_20(grp_, group);
    return name.isEmpty() ? group : name;
}

void Hz9Device::reset_controller() {
    for (MenuMemory* m : {&menu_dsc_, &menu_setup_, &menu_reduced_, &menu_set_mode_, &menu_set_mode_item_,
                          &menu_address_, &menu_group_, &menu_category_, &menu_nature_, &menu_ack_, &menu_action_,
                          &menu_received_, &menu_received_list_, &menu_delete_, &menu_choice_})
        *m = MenuMemory{};
}

}  // namespace navlo::gannet
