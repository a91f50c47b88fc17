// Composing a call (CALL): a new call through the type-of-call menu, a
// transmitted call again or a saved one, then the send screen.
#include "call_menus.h"

#include "call_pager.h"

namespace navlo::skua {

namespace {

using K = CallKind;

// The type number of special calls, both as the menu value and as the call's type.
constexpr int kSpecialType = 4;
constexpr int kBackToMain = 9;   // the entry after the eight special calls
// Subtype numbers of the eight special calls, in the order of the special call menu.
constexpr int kGroup = 1, kArea = 2, kPolling = 3, kPositionRequest = 4, kMedical = 5, kNeutral = 6,
              kRelayAll = 7, kRelaySelective = 8;

// A key that does not unwind the menus means the step was completed.
bool went_on(std::uint8_t key) { return !unwinds(key); }

QString send_title(const SkuaCall& c) {
    switch (call_kind(c).kind) {
    case K::RelayAll:
    case K::RelaySelective: return QStringLiteral("transmit relay: CALL");
    case K::DistressAlert: return QStringLiteral("transmit SOS: CALL");
    case K::DistressAcknowledgement: return QStringLiteral("transmit ackn:  CALL");
    default: return QStringLiteral("transmit: CALL");
    }
}

// Area entry: where the reference point and the size stand on the display.
constexpr int kRefLatColumn = 8, kRefLatHemisphere = 11, kRefLonColumn = 7, kRefLonHemisphere = 11;
constexpr int kHeightColumn = 5, kWidthColumn = 12;
// The hour of an area's position marks it as given.
constexpr int kAreaGiven = 1;

}  // namespace

// The call starts fresh before the loop, so every path through the menu works on a new call. Keys
// other than ENT, CALL, a digit or an unwinding key ask again.
void CallMenus::compose() {
    new_call();
    for (;;) {
        const std::uint8_t k = ask(QStringLiteral("edit:ENT;repeat:CALL"), QStringLiteral("send saved call:0..9"));
        if (unwinds(k)) return;
        if (k == kEnt) {
            if (type_of_call()) send_screen();
            return;
        }
        if (k == kCall) {
            if (transmitted_list(Browse::Repeat)) send_screen();
            return;
        }
        if (const int digit = digit_of(k); digit >= 0) {
            // A negative index means the browser was left without choosing.
            const int m = memory_browser(digit, true);
            if (m < 0 || state().memories[m].category == 0) return;   // an empty memory ends the menu
            call() = state().memories[m];
            send_screen();
            return;
        }
    }
}

bool CallMenus::type_of_call() {
    // The channel, communication type, information and transmitted fields are reset once before
    // the menu, so a return to the main list keeps whatever a special call set.
    SkuaCall& c = call();
    c.working_channel = kNoChannel;
    c.communication_type = 1;
    c.information = 1;
    c.transmitted = {};
    static const char* const kTypes[] = {"dialphone call", "selective call", "all ships call", "special call"};
    for (;;) {
        const Choice ch = choose(QStringLiteral("type of call"), {1, 2, 3, kSpecialType}, 1,
                                 [](int t) { return QString::fromLatin1(kTypes[t - 1]); });
        // Any key but ENT leaves without a call.
        if (ch.key != kEnt) return false;
        c.type = std::uint8_t(ch.value);
        c.subtype = 0;
        switch (ch.value) {
        case 1:
            c.category = 1;
            return went_on(dev_.enter_address(c)) && went_on(dev_.enter_telephone(c));
        case 2:
            c.category = 1;
            return went_on(dev_.enter_address(c));
        case 3:
            // Only the new controller version sends all ships calls as safety (3); the old one
            // uses routine (1).
            c.category = new_version() ? 3 : 1;
            c.nature = kNoNature;
            c.address = kAllShips;
            return went_on(dev_.enter_working_channel(c));
        default:
            if (special_call(c)) return true;
            // special_call returned false: an unwinding key leaves the menu, any other (such as
            // choosing "back to main call") shows the type list again.
            if (unwinds(dev_.key())) return false;
            break;   // back to the main list
        }
    }
}

bool CallMenus::special_call(SkuaCall& c) {
    const Choice ch = choose(QStringLiteral("type of call"), {1, 2, 3, 4, 5, 6, 7, 8, kBackToMain}, 1, [](int s) {
        return s == kBackToMain ? QStringLiteral("back to main call") : special_call_name(s);
    });
    if (ch.key != kEnt || ch.value == kBackToMain) return false;
    c.type = kSpecialType;
    c.subtype = std::uint8_t(ch.value);
    c.category = 1;
    switch (ch.value) {
    case kGroup:
        c.communication_type = 1;
        c.information = 1;
        // The entered group address is checked before the working channel is asked.
        if (!went_on(dev_.enter_group_address(c))) return false;
        check_group_address(c);
        return went_on(dev_.enter_working_channel(c));
    case kArea:
        c.address = kAreaCall;
        return went_on(area_entry(c)) && went_on(dev_.enter_working_channel(c));
    case kPolling:
    case kPositionRequest:
        // Polling and position requests name no working channel.
        c.working_channel = kNoChannel;
        c.communication_type = 1;
        return went_on(dev_.enter_address(c));
    case kMedical:
    case kNeutral:
        // Medical calls are urgency (4), neutral calls safety (3).
        c.category = ch.value == kMedical ? 4 : 3;
        c.address = kAllShips;
        return went_on(dev_.enter_working_channel(c));
    default: return relay(c, ch.value == kRelaySelective);
    }
}

bool CallMenus::relay(SkuaCall& c, bool selective) {
    c.category = 5;
    c.working_channel = kNoChannel;
    // A selective relay asks the address first; an all ships relay gets kAllShips only once the
    // distress MMSI has been entered.
    if (selective && !went_on(dev_.enter_address(c))) return false;
    if (!went_on(dev_.enter_distress_mmsi(c))) return false;
    if (!selective) c.address = kAllShips;
    if (!went_on(select_nature(c, dev_.natures().count()))) return false;
    return went_on(edit_position(c.position));
}

// The reference point in whole degrees and the extent; CLR at the summary starts again.
std::uint8_t CallMenus::area_entry(SkuaCall& c) {
    for (;;) {
        dev_.show(QStringLiteral("ref     __;_ N=2 S=8"), QStringLiteral("point  ___;_ W=4 E=6"));
        // Any key but ENT, such as CLR or an unwinding key, is handed back to the caller
        // unchanged.
        std::uint8_t k = dev_.edit_fields(1, QStringLiteral("        PP N"), QStringLiteral("       QQQ E"));
        if (k != kEnt) return k;
        Position p;
        p.lat_degrees = dev_.line(1).mid(kRefLatColumn, 2).toUShort();
        p.lat_hemisphere = dev_.line(1)[kRefLatHemisphere].toLatin1();
        p.lon_degrees = dev_.line(2).mid(kRefLonColumn, 3).toUShort();
        p.lon_hemisphere = dev_.line(2)[kRefLonHemisphere].toLatin1();
        p.hour = kAreaGiven;
        p.minute = 0;

        dev_.show(QStringLiteral("size of area"), QStringLiteral("vert:__ hor:__ deg"));
        k = dev_.edit_fields(2, QString(), QStringLiteral("     99     99"));
        if (k != kEnt) return k;
        // The call's position and size change only once both screens were accepted; leaving at the
        // size screen leaves them as they were.
        c.position = p;
        c.area_height = std::uint8_t(dev_.line(2).mid(kHeightColumn, 2).toUInt());
        c.area_width = std::uint8_t(dev_.line(2).mid(kWidthColumn, 2).toUInt());

        dev_.show(QStringLiteral("geographic area"), area_text(c));
        k = dev_.wait_for({kEnt, kClr, kCall});
        // CLR at the summary starts the area entry again; ENT or CALL is returned.
        if (k != kClr) return k;
    }
}

void CallMenus::send_screen() {
    for (;;) {
        const std::uint8_t k = ask(send_title(call()), QStringLiteral("show:NEXT  save:0..9"));
        if (unwinds(k)) return;
        // Saving and showing the pages keep the send screen open; only a successful send leaves
        // it.
        if (const int digit = digit_of(k); digit >= 0) save_to_memory(digit);
        else if (k == kNext) pager(call(), true);
        else if (k == kCall && send()) return;
        // An incomplete call stays here to be completed through the pager.
        if (unwinds(dev_.key())) return;
    }
}

bool CallMenus::send() {
    // The key is cleared before transmitting, so the key check in send_screen does not see the
    // CALL that sent and treat it as a request to leave.
    dev_.set_key(kNoKey);   // the key that sends is used up
    if (!dev_.transmit_call()) return false;
    // Only a distress alert is repeated automatically, after it went out once.
    if (call_kind(call()).kind == K::DistressAlert) auto_repeat();
    return true;
}

}  // namespace navlo::skua
