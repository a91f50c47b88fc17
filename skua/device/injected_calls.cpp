/*
 * Builds the practice calls and answers the device takes in as if received. Every call starts from
 * blank_call and is filled from a fixed table of sixteen stations, the device's own number,
 * position and groups, and the host's random function in InjectionSource. injected_call covers the
 * menu's selective, all ships, distress, relay and special calls; injected_answer builds a reply
 * to the newest transmitted call, reusing its address, channel, nature and position where they
 * fit. The order of the calls to src.random is fixed by the code, so a seeded random source always
 * gives the same call.
 */
#include "injected_calls.h"

#include "device/basetools.h"
#include "device/call_record.h"

#include <algorithm>

namespace navlo::skua {

namespace {

// Entries 1..8 are ships, 9..16 coast stations.
constexpr const char* kStations[16] = {
    "211345600", "211340040", "525019000", "211158580", "211180930", "211126070", "211155870", "211133560",
    "002113200", "002113100", "002191000", "002050480", "002111240", "002111240", "002113100", "002113100",
};
// Draw sizes over the 1-based station table: ships are entries 1..8, any station 1..13.
constexpr int kShips = 8;
constexpr int kAnyStations = 13;
constexpr int kFirstCoastDraw = 11;   // the coast stations drawn are entries 11..14
constexpr int kCoastDraws = 4;
// r(6) == 0 takes a random entry 1..10; the other five cases take a coast station 11..14.
constexpr int kMostlyCoastOdds = 6;   // 1 in 6: any of entries 1..10 instead
constexpr int kMostlyCoastOther = 10;

constexpr std::uint8_t kDistressChannel = 16;
constexpr std::uint8_t kRoutineCoastChannel = 28;
constexpr std::uint8_t kRoutineShipChannel = 72;
constexpr int kShipChannels[] = {6, 69, 10, 73, 77};
constexpr int kInformation = 5;
constexpr int kRandomNatures = 9;
constexpr int kDriftMinutes = 60;   // a random position lies within ±60' of the base

// Ranges of the duplex channels.
constexpr std::pair<int, int> kDuplexChannels[] = {{1, 5}, {18, 28}, {60, 66}, {78, 88}};

constexpr std::uint8_t kCategories[] = {1, 3, 4};   // routine, safety, urgency

using Random = std::function<int(int)>;

// `entry` is 1-based; there is no bounds check, so callers keep it in 1..16.
QString station(int entry) { return QString::fromLatin1(kStations[entry - 1]); }
QString any_station(const Random& r) { return station(1 + r(kAnyStations)); }
QString ship(const Random& r) { return station(1 + r(kShips)); }
QString coast_station(const Random& r) { return station(kFirstCoastDraw + r(kCoastDraws)); }
QString mostly_coast_station(const Random& r) {
    return r(kMostlyCoastOdds) == 0 ? station(1 + r(kMostlyCoastOther)) : coast_station(r);
}

// A leading "00" marks a coast station; every coast entry of the table has one and no ship entry
// does.
bool is_coast_station(const QString& mmsi) { return mmsi.startsWith(QLatin1String("00")); }

// A station's own number: nine digits, and not a group ("0" and a non-zero digit).
bool is_individual(const QString& address) {
    const QString a = trim_blanks(address);
    // The trimmed address must have exactly kMmsiChars characters, all digits.
    if (a.size() != kMmsiChars || !std::all_of(a.begin(), a.end(), [](QChar c) { return c.isDigit(); })) return false;
    // Example: "021000000" is a group and fails; "002111240" passes as a coast station's own
    // number.
    return !(a[0] == '0' && a[1] != '0');
}

std::uint8_t channel_of(const QString& sender, const Random& r) {
    // Two senders have fixed channels, one of them a coin toss between 5 and 66; other coast
    // stations get 23..28 and ships one of kShipChannels.
    if (sender == QLatin1String("002113100")) return 23;
    if (sender == QLatin1String("002113200")) return r(2) == 0 ? 5 : 66;
    if (is_coast_station(sender)) return std::uint8_t(23 + r(6));
    return std::uint8_t(kShipChannels[r(int(std::size(kShipChannels)))]);
}

// The own position (or a fixed one in the North Sea when there is none),
// each coordinate moved by up to a degree, stamped a minute ago.
Position random_position(const InjectionSource& src) {
    Position base = src.own_position;
    if (!position_known(base)) base = Position{5, 25, 'N', 54, 12, 'E', 0, 0};
    constexpr std::int64_t kPerDegree = 60;
    const auto sign = [](char hemisphere, char negative) { return hemisphere == negative ? -1 : 1; };
    // Positions become signed totals of minutes, south and west negative; e.g. 54° 12' N gives 54
    // × 60 + 12 = 3252.
    SignedFix fix{sign(base.lat_hemisphere, 'S') * (base.lat_degrees * kPerDegree + base.lat_minutes),
                  sign(base.lon_hemisphere, 'W') * (base.lon_degrees * kPerDegree + base.lon_minutes)};
    // Each offset lies in −60..60. North is drawn before east, so the order of the random draws is
    // fixed.
    const int north = src.random(2 * kDriftMinutes + 1) - kDriftMinutes;
    const int east = src.random(2 * kDriftMinutes + 1) - kDriftMinutes;
    fix = drift_fix(fix, north, east, kPerDegree);

    Position p;
    const std::int64_t lat = std::abs(fix.lat), lon = std::abs(fix.lon);
    p.lat_hemisphere = fix.lat < 0 ? 'S' : 'N';
    // Back from minutes: 3252 gives 3252 / 60 = 54 degrees and 3252 % 60 = 12 minutes, with the
    // sign choosing the hemisphere.
    p.lat_degrees = std::uint16_t(lat / kPerDegree);
    p.lat_minutes = std::uint16_t(lat % kPerDegree);
    p.lon_hemisphere = fix.lon < 0 ? 'W' : 'E';
    p.lon_degrees = std::uint16_t(lon / kPerDegree);
    p.lon_minutes = std::uint16_t(lon % kPerDegree);
    // The time of day comes from one minute before src.now.
    const QTime stamp = src.now.addSecs(-60).time();
    p.hour = std::uint16_t(stamp.hour());
    p.minute = std::uint16_t(stamp.minute());
    return p;
}

// Natures 1..9.
std::uint8_t random_nature(const Random& r) { return std::uint8_t(1 + r(kRandomNatures)); }

// What every injected call starts from: nothing given yet, with the usual information.
SkuaCall blank_call() {
    SkuaCall c = unset_call();
    c.information = kInformation;
    return c;
}

// An ordinary call's communication type follows its channel.
SkuaCall& with_channel(SkuaCall& c, std::uint8_t channel) {
    c.working_channel = channel;
    c.communication_type = communication_for(channel);
    return c;
}

SkuaCall distress_entry(std::uint8_t type, std::uint8_t subtype) {
    SkuaCall c = blank_call();
    // Category 5 and channel 16 are shared by the distress alerts, relays and distress answers
    // built from this.
    c.category = 5;
    c.type = type;
    c.subtype = subtype;
    c.working_channel = kDistressChannel;
    return c;
}

// An answer in the distress list, addressed to this station.
SkuaCall distress_answer(std::uint8_t type, std::uint8_t subtype, const InjectionSource& src) {
    SkuaCall c = distress_entry(type, subtype);
    c.answer = 1;
    // Answers carry information 0 instead of blank_call's 5.
    c.information = 0;
    c.address = src.own_mmsi;
    return c;
}

void take_distress(SkuaCall& c, const SkuaCall& from) {
    c.nature = from.nature;
    c.position = from.position;
}

// A vessel in distress made up: a ship, its nature and its position.
void invent_distress(SkuaCall& c, const InjectionSource& src) {
    c.distress_mmsi = ship(src.random);
    c.nature = random_nature(src.random);
    c.position = random_position(src);
}

QString group_or_own(const InjectionSource& src) {
    for (const QString& g : src.groups)
        if (!trim_blanks(g).isEmpty()) return trim_blanks(g);
    return src.own_mmsi;
}

// The special calls by subtype: category, whether the sender's channel is given, the address.
struct SpecialRow {
    std::uint8_t category;
    bool channel;
    enum { Own, AllShips, Area, Group } address;
};
// Row i is special call i + 1; the variant is also written as the call's subtype.
constexpr SpecialRow kSpecialRows[] = {
    {1, true, SpecialRow::Group},    {1, true, SpecialRow::Area},      {1, false, SpecialRow::Own},
    {1, false, SpecialRow::Own},     {4, true, SpecialRow::AllShips},  {3, true, SpecialRow::AllShips},
};

}  // namespace

std::uint8_t communication_for(int channel) {
    // A channel inside any inclusive range is duplex; e.g. 20 lies in 18..28 and gives 2, and 16
    // gives 1.
    const bool duplex = std::any_of(std::begin(kDuplexChannels), std::end(kDuplexChannels),
                                    [channel](auto r) { return channel >= r.first && channel <= r.second; });
    return duplex ? 2 : 1;
}

std::optional<SkuaCall> injected_call(int kind, int variant, const InjectionSource& src) {
    const Random& r = src.random;
    SkuaCall c = blank_call();
    switch (kind) {
    case kInjectSelective:
    case kInjectAllShips: {
        // Variants 1..3 pick routine, safety or urgency from kCategories.
        if (variant < 1 || variant > int(std::size(kCategories))) return std::nullopt;
        c.category = kCategories[variant - 1];
        c.type = kind == kInjectSelective ? 2 : 3;
        c.address = kind == kInjectSelective ? src.own_mmsi : kAllShips;
        c.sender = any_station(r);
        std::uint8_t channel;
        // All ships calls take the sender's channel. Selective safety or urgency calls use channel
        // 16; a routine one from a station starting with '0' uses 28; from a ship it uses 72 in 3
        // of 4 draws and no channel otherwise.
        if (kind == kInjectAllShips) channel = channel_of(c.sender, r);
        else if (c.category != 1) channel = kDistressChannel;
        else if (c.sender.startsWith('0')) channel = kRoutineCoastChannel;
        else channel = r(4) < 3 ? kRoutineShipChannel : kNoChannel;
        with_channel(c, channel);
        return c;
    }
    case kInjectDistress:
        // Written as an all ships call of category 5; it reads as a distress alert.
        c = distress_entry(3, 1);
        c.address = kAllShips;
        c.sender = ship(r);
        c.distress_mmsi = c.sender;
        // Distress and relay leave the switch and get their nature and position below, drawn after
        // the stations.
        break;
    case kInjectRelay:
        if (variant != 1 && variant != 2) return std::nullopt;
        // Variant 1 is the all ships relay (subtype 7), variant 2 the relay to this station
        // (subtype 8).
        c = distress_entry(4, variant == 1 ? 7 : 8);
        c.relay = 1;
        c.address = variant == 1 ? kAllShips : src.own_mmsi;
        c.distress_mmsi = ship(r);
        c.sender = mostly_coast_station(r);
        break;
    case kInjectSpecial: {
        if (variant < 1 || variant > int(std::size(kSpecialRows))) return std::nullopt;
        const SpecialRow& row = kSpecialRows[variant - 1];
        c.category = row.category;
        c.type = 4;
        c.subtype = std::uint8_t(variant);
        c.sender = mostly_coast_station(r);
        switch (row.address) {
        case SpecialRow::Own: c.address = src.own_mmsi; break;
        case SpecialRow::AllShips: c.address = kAllShips; break;
        case SpecialRow::Area: c.address = kAreaCall; break;
        case SpecialRow::Group: c.address = group_or_own(src); break;
        }
        with_channel(c, row.channel ? channel_of(c.sender, r) : kNoChannel);
        return c;
    }
    default: return std::nullopt;
    }
    // The distress calls: a random nature and position.
    c.nature = random_nature(r);
    c.position = random_position(src);
    return c;
}

std::optional<SkuaCall> injected_answer(int kind, const SkuaCall& sent, const InjectionSource& src) {
    const Random& r = src.random;
    switch (kind) {
    case kAnswerAble:
    case kAnswerUnable: {
        // A category of 0 marks an empty entry.
        if (sent.category == 0) return std::nullopt;   // nothing was sent
        SkuaCall c = blank_call();
        c.category = sent.category;
        c.type = 2;
        c.subtype = std::uint8_t(kind);
        c.answer = 1;
        c.address = src.own_mmsi;
        // The reply comes from the station that was called when the address is an individual
        // number; group, area and all ships addresses get a random station.
        c.sender = is_individual(sent.address) ? trim_blanks(sent.address) : any_station(r);
        c.position = sent.position;
        // A coast station names its own channel; a ship keeps the channel the sent call proposed.
        with_channel(c, is_coast_station(c.sender) ? channel_of(c.sender, r) : sent.working_channel);
        // The subtype is the answer kind itself (1 able, 2 unable). An unable answer carries
        // information 0 or 1 at random.
        c.information = kind == kAnswerAble ? kInformation : std::uint8_t(r(2));
        return c;
    }
    case kAnswerDistressAckn: {
        SkuaCall c = distress_answer(3, 101, src);
        c.sender = mostly_coast_station(r);
        // A category 5 sent call is taken as this station's own alert, so its nature and position
        // are echoed and this station is named in distress; otherwise a random vessel in distress
        // is made up.
        if (sent.category == 5) {
            take_distress(c, sent);
            c.distress_mmsi = src.own_mmsi;
        } else {
            invent_distress(c, src);
        }
        return c;
    }
    case kAnswerRelayAckn: {
        SkuaCall c = distress_answer(6, 102, src);
        // Only a sent relay (type 4, subtype 7 or 8, category 5) is acknowledged by its addressee,
        // with its own distress data.
        const bool relay = sent.category == 5 && sent.type == 4 && (sent.subtype == 7 || sent.subtype == 8);
        c.sender = relay && is_individual(sent.address) ? trim_blanks(sent.address) : mostly_coast_station(r);
        if (relay) {
            take_distress(c, sent);
            c.distress_mmsi = sent.distress_mmsi;
        } else {
            invent_distress(c, src);
        }
        return c;
    }
    default: return std::nullopt;
    }
}

}  // namespace navlo::skua
