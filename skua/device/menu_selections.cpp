// The selections of a call's codes: each shows its title and the current
// choice, NEXT steps through the choices allowed for the kind of call, ENT
// takes the one shown.
#include "call_menus.h"

#include <algorithm>
#include <numeric>

namespace navlo::skua {

namespace {

using K = CallKind;

// Choosing this communication type first asks for a modulation, which is stored in the call's
// information field.
constexpr int kData = 3;                 // communication type that asks for a modulation
// This value is a gateway and is never stored: choosing it switches the list to the values after
// it.
constexpr int kSpecialType = 4;          // opens the second part of the list
// This value, the last one in the second part, leads back to the first part of the list.
constexpr int kMainCommunication = 10;   // returns to the first part
constexpr int kFirstModulation = 3, kLastModulation = 10;

// The range includes both ends; for example, range(1, 5) gives {1, 2, 3, 4, 5}.
std::vector<int> range(int first, int last) {
    std::vector<int> v(std::size_t(last - first + 1));
    std::iota(v.begin(), v.end(), first);
    return v;
}

bool distress_or_relay(K k) {
    return k == K::DistressAlert || k == K::DistressAcknowledgement || k == K::RelayAll || k == K::RelaySelective;
}

std::vector<int> priorities(K k) {
    if (k == K::Polling || k == K::PositionRequest) return {1, 3, 4};
    if (k == K::NeutralCraft) return {3, 4};
    // Kinds not named above get priorities 1 to 5.
    return range(1, 5);
}

std::vector<int> communication_types(K k) {
    if (k == K::Dialphone) return range(1, 3);
    // Distress and relay calls get only these three types, so they never reach the second part of
    // the list.
    if (distress_or_relay(k)) return {1, 5, 6};
    // The range ends on kSpecialType, so the last choice opens the second part.
    return range(1, kSpecialType);
}

bool is_modulation(int information) { return information >= kFirstModulation && information <= kLastModulation; }

const QString kModulationTitle = QStringLiteral("select data mod type");

}  // namespace

CallMenus::Choice CallMenus::choose(const QString& title, const std::vector<int>& values, int start,
                                    const std::function<QString(int)>& name) {
    auto at = std::find(values.begin(), values.end(), start);
    // If start is not among the values, the first value is shown.
    std::size_t i = at == values.end() ? 0 : std::size_t(at - values.begin());
    for (;;) {
        dev_.show(title, name(values[i]));
        const std::uint8_t k = dev_.wait_select();
        // NEXT wraps around the list; any other key returns along with the value shown, and
        // callers store the value only on ENT.
        if (k == kNext) i = (i + 1) % values.size();
        else return {k, values[i]};
    }
}

std::uint8_t CallMenus::select_nature(SkuaCall& c, int count) {
    const NatureTables& natures = dev_.natures();
    const Choice ch = choose(QStringLiteral("select nat of distr"), range(1, count), c.nature,
                             [&natures](int n) { return natures.long_name(n); });
    // The list is 1 to count and starts at the call's current nature.
    if (ch.key == kEnt) c.nature = std::uint8_t(ch.value);
    return ch.key;
}

std::uint8_t CallMenus::select_priority(SkuaCall& c) {
    const std::vector<int> values = priorities(call_kind(c).kind);
    // The priority choice always starts at the first value allowed, not at the call's current
    // category.
    const Choice ch = choose(QStringLiteral("select priority"), values, values.front(), category_name);
    if (ch.key == kEnt) c.category = std::uint8_t(ch.value);
    return ch.key;
}

std::uint8_t CallMenus::select_communication_type(SkuaCall& c) {
    const QString title = QStringLiteral("select com type");
    int start = c.communication_type;
    for (;;) {
        Choice ch = choose(title, communication_types(call_kind(c).kind), start, communication_type_name);
        if (ch.key != kEnt) return ch.key;
        // Example: ENT on 4 shows values 5 to 10. Choosing 10 shows the first list again, starting
        // at 1, while choosing 5 to 9 stores that value.
        if (ch.value == kSpecialType) {
            ch = choose(title, range(kSpecialType + 1, kMainCommunication), kSpecialType + 1, communication_type_name);
            if (ch.key != kEnt) return ch.key;
            if (ch.value == kMainCommunication) {
                start = 1;
                continue;
            }
        } else if (ch.value == kData) {
            // If the modulation is not taken with ENT, the communication type also stays
            // unchanged.
            const Choice mod = choose(kModulationTitle, range(kFirstModulation, kLastModulation),
                                      c.information, information_name);
            if (mod.key != kEnt) return mod.key;
            c.information = std::uint8_t(mod.value);
        }
        c.communication_type = std::uint8_t(ch.value);
        return kEnt;
    }
}

std::uint8_t CallMenus::select_information(SkuaCall& c) {
    Choice ch;
    // A call that already holds a modulation (3 to 10) gets the modulation list again; any other
    // call that is not Unable chooses between 1 and 2.
    if (call_kind(c).kind == K::Unable)
        ch = choose(QStringLiteral("unable to comply"), range(0, 4), c.information, reason_name);
    else if (is_modulation(c.information))
        ch = choose(kModulationTitle, range(kFirstModulation, kLastModulation), c.information, information_name);
    else
        ch = choose(QStringLiteral("select add info"), {1, 2}, c.information, information_name);
    if (ch.key == kEnt) c.information = std::uint8_t(ch.value);
    return ch.key;
}

}  // namespace navlo::skua
