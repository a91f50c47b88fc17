// The entries that sending and the menus share: an MMSI or group MMSI for
// the address, the working channel and the telephone number. Each is a
// template on the display, a mask for the field editor and a rule that
// takes the edited line into the call.
#include "skua_device.h"

namespace navlo::skua {

namespace {

struct Entry {
    const char* title;      // line 1
    const char* field;      // line 2 as the entry starts
    const char* mask;       // for line 2
};

constexpr Entry kAddressEntry{"radio station MMSI #", "_________", "RRRRRRRRR"};
constexpr Entry kGroupEntry{"group MMSI #", "_________", "RRRRRRRRR"};
constexpr Entry kDistressEntry{"ship in distress", "_________", "RRRRRRRRR"};
constexpr Entry kChannelEntry{"working channel", "CH__", "  88"};
constexpr Entry kTelephoneEntry{"dialnumber", "TN#:________________", "    TTTTTTTTTTTTTTTT"};

constexpr int kChannelColumn = 2;   // "CH" then two digits
constexpr int kNumberColumn = 4;    // "TN#:" then the number

// The editor's key code; line 2 holds the result when it is ENT.
std::uint8_t run_entry(SkuaDevice& dev, const Entry& e) {
    dev.show(QString::fromLatin1(e.title), QString::fromLatin1(e.field));
    return dev.edit_fields(2, QString(), QString::fromLatin1(e.mask));
}

std::uint8_t enter_mmsi(SkuaDevice& dev, const Entry& e, QString& mmsi) {
    const std::uint8_t k = run_entry(dev, e);
    // A recalled entry shows its name after the number.
    if (k == kEnt) mmsi = dev.line(2).left(kMmsiChars);
    return k;
}

}  // namespace

std::uint8_t SkuaDevice::enter_address(SkuaCall& call) { return enter_mmsi(*this, kAddressEntry, call.address); }

std::uint8_t SkuaDevice::enter_group_address(SkuaCall& call) { return enter_mmsi(*this, kGroupEntry, call.address); }

std::uint8_t SkuaDevice::enter_distress_mmsi(SkuaCall& call) {
    return enter_mmsi(*this, kDistressEntry, call.distress_mmsi);
}

std::uint8_t SkuaDevice::enter_working_channel(SkuaCall& call) {
    const std::uint8_t k = run_entry(*this, kChannelEntry);
    const QString digits = line(2).mid(kChannelColumn, 2);
    if (k == kEnt && digits.size() == 2 && digits[0].isDigit() && digits[1].isDigit())
        call.working_channel = std::uint8_t(digits.toInt());
    return k;
}

std::uint8_t SkuaDevice::enter_telephone(SkuaCall& call) {
    const std::uint8_t k = run_entry(*this, kTelephoneEntry);
    if (k == kEnt)
        call.telephone = line(2).mid(kNumberColumn).replace('_', ' ').trimmed().left(kTelephoneChars);
    return k;
}

}  // namespace navlo::skua
