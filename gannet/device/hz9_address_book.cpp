// The HZ9's address book and group list: the shared tables, with the HZ9's
// own way of showing a known identity.
#include "hz9_device.h"

namespace navlo::gannet {

void Hz9Device::load_address_tables() {
    adr_ = load_address_table(settings_, TableKind::Addresses);
    grp_ = load_address_table(settings_, TableKind::Groups);
}

void Hz9Device::store_address_tables() {
    next_sync_ms_ = 0;   // the fast timer polls with the new group list from its next tick
    store_address_table(settings_, TableKind::Addresses, adr_);
    store_address_table(settings_, TableKind::Groups, grp_);
}

void Hz9Device::sort_adress_tab() {
    sort_address_table(adr_);
    store_address_tables();
}

void Hz9Device::sort_group_tab() {
    sort_address_table(grp_);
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
