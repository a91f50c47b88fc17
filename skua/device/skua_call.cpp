/*
 * Converts call records and their 14-byte position blocks between the SkuaCall and Position
 * structs and the fixed byte layout, and sorts calls into kinds. The two offset enums are the only
 * layout description, and both directions use them: encode_call zeroes the record and writes each
 * field at its offset, and decode_call reads the same offsets back. call_kind reads only the
 * category, type, subtype and answer bytes. is_receivable and the MMSI tests let callers judge raw
 * records and text fields without a full decode.
 */
#include "skua_call.h"

#include "device/byte_fields.h"
#include "device/short_string.h"

#include <algorithm>
#include <cstring>

namespace navlo::skua {

namespace {

// Offsets inside the position block: each number takes two bytes and each hemisphere one, so
// latitude's hemisphere sits at 4 after longitude minutes at 2..3, and minute at 12..13 ends the
// block at 14 bytes, kPositionSize.
enum PositionOffset : int {
    kLonDeg = 0, kLonMin = 2, kLatHemi = 4, kLatDeg = 5, kLatMin = 7, kLonHemi = 9, kHour = 10, kMinute = 12,
};

// Offsets in the 136-byte record, each following from the size of the field before it. The
// position at 7 runs to 20, so area height is at 21. The three MMSI fields are 10 bytes apart.
// Reserved A covers 63..84, which is 22 bytes. The telephone covers 87..99, 13 bytes. The two
// times take 12 bytes each and end exactly at 136.
enum CallOffset : int {
    kCategory = 0, kType = 1, kSubtype = 2, kNature = 3, kAnswer = 4, kHandled = 5, kRelay = 6, kPosition = 7,
    kAreaHeight = 21, kAreaWidth = 22, kAddress = 23, kDistressMmsi = 33, kSender = 43, kChannel = 53,
    kFrequencyIndex = 54, kTxFrequency = 55, kRxFrequency = 59, kReservedA = 63, kCommunicationType = 85,
    kInformation = 86, kTelephone = 87, kReservedB = 100, kReceived = 112, kTransmitted = 124,
};

// A CallTime is six 16-bit numbers written as consecutive pairs, 12 bytes in all.
void put_time(std::uint8_t* p, const CallTime& t) {
    for (std::size_t i = 0; i < t.size(); ++i) put_u16(p + 2 * i, t[i]);
}
CallTime get_time(const std::uint8_t* p) {
    CallTime t{};
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = get_u16(p + 2 * i);
    return t;
}

// Reserved arrays are copied verbatim; the length comes from the array type, so the record must
// have N bytes at p.
template <std::size_t N>
void put_bytes(std::uint8_t* p, const std::array<std::uint8_t, N>& a) { std::memcpy(p, a.data(), N); }
template <std::size_t N>
void get_bytes(const std::uint8_t* p, std::array<std::uint8_t, N>& a) { std::memcpy(a.data(), p, N); }

// The fields are unsigned, so only upper bounds are checked. Hemispheres must be exactly the
// uppercase letters; a zero byte fails.
bool in_range(const Position& p) {
    return p.lat_degrees <= 90 && p.lat_minutes <= 59 && p.lon_degrees <= 180 && p.lon_minutes <= 59 &&
           (p.lat_hemisphere == 'N' || p.lat_hemisphere == 'S') &&
           (p.lon_hemisphere == 'E' || p.lon_hemisphere == 'W') && p.hour <= 23 && p.minute <= 59;
}

}  // namespace

// Writes exactly kPositionSize bytes from out, which the caller must provide.
void encode_position(const Position& p, std::uint8_t* out) {
    put_u16(out + kLonDeg, p.lon_degrees);
    put_u16(out + kLonMin, p.lon_minutes);
    out[kLatHemi] = std::uint8_t(p.lat_hemisphere);
    put_u16(out + kLatDeg, p.lat_degrees);
    put_u16(out + kLatMin, p.lat_minutes);
    out[kLonHemi] = std::uint8_t(p.lon_hemisphere);
    put_u16(out + kHour, p.hour);
    put_u16(out + kMinute, p.minute);
}

// Hemisphere bytes are taken as they are, unchecked; whether the result is usable is left to
// position_known.
Position decode_position(const std::uint8_t* in) {
    Position p;
    p.lon_degrees = get_u16(in + kLonDeg);
    p.lon_minutes = get_u16(in + kLonMin);
    p.lat_hemisphere = char(in[kLatHemi]);
    p.lat_degrees = get_u16(in + kLatDeg);
    p.lat_minutes = get_u16(in + kLatMin);
    p.lon_hemisphere = char(in[kLonHemi]);
    p.hour = get_u16(in + kHour);
    p.minute = get_u16(in + kMinute);
    return p;
}

// Hour 99 marks a call sent without a fix. Any out-of-range field also counts as unknown, so a
// garbled block prints as "no position".
bool position_known(const Position& p) { return p.hour != kNoPositionHour && in_range(p); }

// Example: latitude 53°7' N, longitude 8°5' E at 14:07 gives "53:07N 008:05E 14:07"; longitude
// degrees are padded to three digits, everything else to two.
QString format_position(const Position& p) {
    if (!position_known(p)) return QStringLiteral("no position");
    const auto n = [](int v, int width) { return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0')); };
    return n(p.lat_degrees, 2) + ':' + n(p.lat_minutes, 2) + QChar::fromLatin1(p.lat_hemisphere) + ' ' +
           n(p.lon_degrees, 3) + ':' + n(p.lon_minutes, 2) + QChar::fromLatin1(p.lon_hemisphere) + ' ' +
           n(p.hour, 2) + ':' + n(p.minute, 2);
}

// The whole record is zeroed first, so any byte a field writer leaves untouched is zero and not
// leftover data; out must hold kCallSize bytes.
void encode_call(const SkuaCall& c, std::uint8_t* out) {
    std::memset(out, 0, kCallSize);
    out[kCategory] = c.category;
    out[kType] = c.type;
    out[kSubtype] = c.subtype;
    out[kNature] = c.nature;
    out[kAnswer] = c.answer;
    out[kHandled] = c.handled;
    out[kRelay] = c.relay;
    encode_position(c.position, out + kPosition);
    out[kAreaHeight] = c.area_height;
    out[kAreaWidth] = c.area_width;
    put_short_string(out + kAddress, kMmsiChars, c.address);
    put_short_string(out + kDistressMmsi, kMmsiChars, c.distress_mmsi);
    put_short_string(out + kSender, kMmsiChars, c.sender);
    out[kChannel] = c.working_channel;
    out[kFrequencyIndex] = c.frequency_index;
    put_i32(out + kTxFrequency, c.tx_frequency);
    put_i32(out + kRxFrequency, c.rx_frequency);
    put_bytes(out + kReservedA, c.reserved_a);
    out[kCommunicationType] = c.communication_type;
    out[kInformation] = c.information;
    put_short_string(out + kTelephone, kTelephoneChars, c.telephone);
    put_bytes(out + kReservedB, c.reserved_b);
    put_time(out + kReceived, c.received);
    put_time(out + kTransmitted, c.transmitted);
}

// Reads the same offsets encode_call writes; in must hold kCallSize bytes.
SkuaCall decode_call(const std::uint8_t* in) {
    SkuaCall c;
    c.category = in[kCategory];
    c.type = in[kType];
    c.subtype = in[kSubtype];
    c.nature = in[kNature];
    c.answer = in[kAnswer];
    c.handled = in[kHandled];
    c.relay = in[kRelay];
    c.position = decode_position(in + kPosition);
    c.area_height = in[kAreaHeight];
    c.area_width = in[kAreaWidth];
    c.address = get_short_string(in + kAddress, kMmsiChars);
    c.distress_mmsi = get_short_string(in + kDistressMmsi, kMmsiChars);
    c.sender = get_short_string(in + kSender, kMmsiChars);
    c.working_channel = in[kChannel];
    c.frequency_index = in[kFrequencyIndex];
    c.tx_frequency = get_i32(in + kTxFrequency);
    c.rx_frequency = get_i32(in + kRxFrequency);
    get_bytes(in + kReservedA, c.reserved_a);
    c.communication_type = in[kCommunicationType];
    c.information = in[kInformation];
    c.telephone = get_short_string(in + kTelephone, kTelephoneChars);
    get_bytes(in + kReservedB, c.reserved_b);
    c.received = get_time(in + kReceived);
    c.transmitted = get_time(in + kTransmitted);
    return c;
}

// Category stays 0, which is_receivable rejects and which marks the slot as empty in a list.
SkuaCall empty_entry() {
    SkuaCall c;
    c.handled = 1;
    return c;
}

// Each field gets its "not given" value: nature 99, channel 255, which has_working_channel treats
// as none, and underscore MMSIs, which mmsi_missing reports as missing.
SkuaCall unset_call() {
    SkuaCall c;
    c.nature = kNoNature;
    c.address = kNotEntered;
    c.distress_mmsi = kNotEntered;
    c.sender = kNotEntered;
    c.working_channel = kNoChannel;
    c.communication_type = 1;
    return c;
}

// Works on raw bytes, so a record can be judged before decoding. Example: an empty entry has
// category 0 and is dropped.
bool is_receivable(const std::uint8_t* record) {
    return record[kCategory] >= 1 && record[kCategory] <= 5 && record[kType] >= 1 && record[kType] <= 6;
}

// The order of the tests matters. The relay test comes first, so category 5 with type 4 is a relay
// and not a distress alert. Example: category 5, type 4, subtype 8 gives RelaySelective; subtype 7
// or any other subtype gives RelayAll.
Kind call_kind(const SkuaCall& c) {
    const bool relay_subtype = c.type == 4 && (c.subtype == 7 || c.subtype == 8);
    if (relay_subtype || (c.category == 5 && c.type == 4))
        return {c.subtype == 8 ? CallKind::RelaySelective : CallKind::RelayAll};
    if (c.category == 5) {
        if (c.subtype == 101) return {CallKind::DistressAcknowledgement};
        if (c.subtype == 102) return {CallKind::RelayAcknowledgement};
        return {CallKind::DistressAlert};
    }
    if (c.type == 5 || (c.type == 2 && c.answer))
        return {c.subtype == 2 ? CallKind::Unable : CallKind::Able};
    // Special calls by subtype, from group call on.
    static constexpr CallKind kSpecial[] = {CallKind::Group, CallKind::GeographicArea, CallKind::Polling,
                                            CallKind::PositionRequest, CallKind::MedicalTransport,
                                            CallKind::NeutralCraft};
    // Example: type 4, subtype 3 maps to kSpecial[2], Polling, with ackn taken from the answer
    // byte. Type 4 subtypes outside 1..8 and type 6 outside category 5 fall through to Unknown.
    switch (c.type) {
    case 1: return {CallKind::Dialphone};
    case 2: return {CallKind::Selective};
    case 3: return {CallKind::AllShips};
    case 4:
        if (c.subtype >= 1 && c.subtype <= 6) return {kSpecial[c.subtype - 1], c.answer != 0};
        break;
    }
    return {};
}

// Only the first two characters count: "01…" through "09…" are group numbers, while "00…" and "1…"
// are not; strings shorter than two characters never are.
bool is_group_mmsi(const QString& mmsi) {
    return mmsi.size() >= 2 && mmsi[0] == '0' && mmsi[1] >= '1' && mmsi[1] <= '9';
}

// all_of holds for an empty string, so an empty field also counts as missing, as does kNotEntered.
bool mmsi_missing(const QString& mmsi) {
    return std::all_of(mmsi.begin(), mmsi.end(), [](QChar c) { return c == '_' || c == ' '; });
}

}  // namespace navlo::skua
