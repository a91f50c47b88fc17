/*
 * Converts call records to and from their fixed-size byte images, and formats and moves the coded
 * positions they carry. Both record sizes share the offsets up to the position block at 40. Only
 * the 116-byte form also stores course and an 80-bit speed, and each form keeps 20 reserved bytes
 * at its end, copied through untouched. call_record_plausible is the separate sanity check for
 * bytes read from outside. The position helpers work in thousandths of a minute, turning the
 * ddmmmmm coding into a plain count and back.
 */
#include "call_record.h"

#include "basetools.h"
#include "byte_fields.h"
#include "short_string.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace navlo {

namespace {
// Offsets of the record; the position block starts at 40 in both sizes.
enum Offset : int {
    // Each text field has one length byte before its characters, so a 9-character identity takes
    // 10 bytes: 0..9, 10..19 and 20..29.
    kAddress = 0, kDistressMmsi = 10, kSelfId = 20, kType = 30, kCategory = 31, kChannel = 32,
    kReply = 33, kComply = 34, kReason = 35, kNature = 36, kPos = 40,
};
// Offsets inside the position block.
enum PosOffset : int {
    // Integers are 4 bytes, and the 12-character date text with its length byte fills 0..12, so
    // the hour starts at 16. Speed's 10 bytes end at block offset 54, which is record offset 94.
    kDateTime = 0, kHour = 16, kMinute = 20, kLat = 24, kNS = 28, kLon = 32, kEW = 36, kCourse = 40, kSpeed = 44,
};
constexpr int kReservedSize = 20;
// The reserved area is the last 20 bytes: offset 96 in the 116-byte record and 80 in the 100-byte
// one, so reserved[17] is byte 113 of the larger record.
int reserved_offset(RecordFormat f) { return record_size(f) - kReservedSize; }

}  // namespace

// Stores a double as a 64-bit mantissa with an explicit integer bit, followed by a word holding
// the sign and a 15-bit exponent biased by 16383, all little-endian. Example: 1.0 has exponent
// 1023 and no fraction, so the mantissa is 0x8000000000000000 and the word is 0x3FFF, giving bytes
// 00 00 00 00 00 00 00 80 FF 3F. Zero keeps exponent and mantissa 0 but keeps its sign.
void put_extended(std::uint8_t* dst, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = bits >> 63;
    const int exp = int((bits >> 52) & 0x7FF);
    const std::uint64_t frac = bits & ((std::uint64_t(1) << 52) - 1);
    std::uint64_t mant = 0;
    int exp80 = 0;
    if (exp == 0x7FF) {                          // infinity, not a number
        exp80 = 0x7FFF;
        mant = (std::uint64_t(1) << 63) | (frac << 11);
    } else if (exp != 0) {                       // normal
        exp80 = exp - 1023 + 16383;
        mant = (std::uint64_t(1) << 63) | (frac << 11);
    } else if (frac != 0) {                      // subnormal double: normal in 80 bits
        const int top = 63 - std::countl_zero(frac);
        mant = frac << (63 - top);
        exp80 = top - 1074 + 16383;
    }
    for (int i = 0; i < 8; ++i) dst[i] = std::uint8_t(mant >> (8 * i));
    const int se = exp80 | (negative ? 0x8000 : 0);
    dst[8] = std::uint8_t(se);
    dst[9] = std::uint8_t(se >> 8);
}

// The value is the mantissa times 2 to the power (exponent − 16383 − 63), so the integer bit
// counts as stored. Magnitudes beyond the double range come back from ldexp as infinity, or as
// zero or a subnormal.
double get_extended(const std::uint8_t* src) {
    std::uint64_t mant = 0;
    for (int i = 0; i < 8; ++i) mant |= std::uint64_t(src[i]) << (8 * i);
    const int se = src[8] | (src[9] << 8);
    const bool negative = se & 0x8000;
    const int exp = se & 0x7FFF;
    double v;
    // At the top exponent, only an all-zero fraction below the integer bit means infinity; the
    // integer bit itself is ignored.
    if (exp == 0x7FFF) v = (mant << 1) == 0 ? INFINITY : NAN;
    else if (exp == 0 && mant == 0) v = 0.0;
    else v = std::ldexp(double(mant), exp - 16383 - 63);
    return negative ? -v : v;
}

QByteArray encode_call(const CallRecord& c, RecordFormat f) {
    // Bytes not written below stay zero, among them the two bytes between the end of the position
    // block and the reserved area.
    QByteArray out(record_size(f), '\0');
    auto* b = reinterpret_cast<std::uint8_t*>(out.data());
    put_short_string(b + kAddress, 9, c.address);
    put_short_string(b + kDistressMmsi, 9, c.distress_mmsi);
    put_short_string(b + kSelfId, 9, c.self_id);
    b[kType] = c.type;
    b[kCategory] = c.category;
    b[kChannel] = c.channel;
    b[kReply] = c.reply;
    b[kComply] = c.comply;
    b[kReason] = c.reason;
    b[kNature] = c.nature;
    std::uint8_t* p = b + kPos;
    put_short_string(p + kDateTime, 12, c.pos.datetime);
    put_i32(p + kHour, c.pos.hour);
    put_i32(p + kMinute, c.pos.minute);
    put_i32(p + kLat, c.pos.lat);
    put_short_string(p + kNS, 1, c.pos.ns);
    put_i32(p + kLon, c.pos.lon);
    put_short_string(p + kEW, 1, c.pos.ew);
    // In the 100-byte form the course offset is record byte 80, where the reserved area begins, so
    // course and speed must not be written there.
    if (f == RecordFormat::Gannet116) {
        put_i32(p + kCourse, c.pos.course);
        put_extended(p + kSpeed, c.pos.speed);
    }
    std::memcpy(b + reserved_offset(f), c.reserved.data(), kReservedSize);
    return out;
}

bool call_record_plausible(const char* data, RecordFormat) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(data);
    struct Field {
        int offset, width;
    };
    static constexpr Field kStrings[] = {{kAddress, 9}, {kDistressMmsi, 9}, {kSelfId, 9},
                                         {kPos + int(kDateTime), 12}, {kPos + int(kNS), 1}, {kPos + int(kEW), 1}};
    // Each text field's first byte is its length and must not exceed the field width. The same
    // offsets serve both record sizes.
    for (const Field& f : kStrings)
        if (b[f.offset] > f.width) return false;
    return b[kType] >= 1 && b[kType] <= 11 && b[kCategory] >= 1 && b[kCategory] <= 4;
}

CallRecord decode_call(const char* data, RecordFormat f) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(data);
    CallRecord c;
    c.address = get_short_string(b + kAddress, 9);
    c.distress_mmsi = get_short_string(b + kDistressMmsi, 9);
    c.self_id = get_short_string(b + kSelfId, 9);
    c.type = b[kType];
    c.category = b[kCategory];
    c.channel = b[kChannel];
    c.reply = b[kReply];
    c.comply = b[kComply];
    c.reason = b[kReason];
    c.nature = b[kNature];
    const std::uint8_t* p = b + kPos;
    c.pos.datetime = get_short_string(p + kDateTime, 12);
    c.pos.hour = get_i32(p + kHour);
    c.pos.minute = get_i32(p + kMinute);
    c.pos.lat = get_i32(p + kLat);
    c.pos.ns = get_short_string(p + kNS, 1);
    c.pos.lon = get_i32(p + kLon);
    c.pos.ew = get_short_string(p + kEW, 1);
    // A 100-byte record leaves course and speed at their defaults of 0.
    if (f == RecordFormat::Gannet116) {
        c.pos.course = get_i32(p + kCourse);
        const double speed = get_extended(p + kSpeed);
        c.pos.speed = std::isfinite(speed) ? speed : 0.0;
    }
    std::memcpy(c.reserved.data(), b + reserved_offset(f), kReservedSize);
    return c;
}

namespace {
// dd°mm.mmm' (with_thousandths) or dd°mm' from the coded digits, with `deg_digits` digits of degrees.
QString angle_text(std::int32_t coded, int deg_digits, bool with_thousandths, const QString& hemisphere) {
    // The code becomes a fixed-width digit string made of the degrees, two minute digits and, with
    // thousandths, three more. Example: 5412510 with two degree digits splits into "54", "12" and
    // "510" and gives 54°12.510' followed by the hemisphere letter.
    const QString d = int_to_str0z(coded, deg_digits + (with_thousandths ? 5 : 2));
    QString text = d.left(deg_digits) + QChar(0xB0) + d.mid(deg_digits, 2);
    if (with_thousandths) text += '.' + d.mid(deg_digits + 2, 3);
    return text + '\'' + hemisphere;
}
}  // namespace

QString lat_text(std::int32_t lat, const QString& ns) { return angle_text(lat, 2, true, ns); }
QString lon_text(std::int32_t lon, const QString& ew) { return angle_text(lon, 3, true, ew); }
QString vhf_lat_text(std::int32_t lat, const QString& ns) { return angle_text(lat, 2, false, ns); }
QString vhf_lon_text(std::int32_t lon, const QString& ew) { return angle_text(lon, 3, false, ew); }

std::int32_t add_arc_minutes(std::int32_t coded, std::int32_t delta) {
    // Work in thousandths of a minute, so 59.500' + 1' is 1°00.500', and
    // 54°02' - 6' is 53°56', in either direction.
    const std::int64_t total = std::int64_t(coded / 100000) * 60000 + coded % 100000 + delta;
    if (total < 0) return 0;
    return std::int32_t(total / 60000 * 100000 + total % 60000);
}

// Latitude is clamped to ±90 degrees, and longitude is folded into the range above −180° up to
// 180°. Example with 60000 per degree: 179°30'E is 10,770,000. Moving 1° east gives 10,830,000,
// which is beyond 10,800,000, so 21,600,000 is subtracted and the result, −10,770,000, is
// 179°30'W.
SignedFix drift_fix(SignedFix p, std::int64_t north, std::int64_t east, std::int64_t per_degree) {
    p.lat = std::clamp<std::int64_t>(p.lat + north, -90 * per_degree, 90 * per_degree);
    p.lon += east;
    while (p.lon > 180 * per_degree) p.lon -= 360 * per_degree;
    while (p.lon <= -180 * per_degree) p.lon += 360 * per_degree;
    return p;
}

void drift_position(PositionBlock& p, std::int32_t north, std::int32_t east) {
    // A missing latitude or a negative longitude leaves the position as it is.
    if (!p.has_position() || p.lon < 0) return;
    auto total = [](std::int32_t coded) { return std::int64_t(coded / 100000) * 60000 + coded % 100000; };
    auto coded = [](std::int64_t t) { return std::int32_t(t / 60000 * 100000 + t % 60000); };
    constexpr std::int64_t kDegree = 60000;

    // Any hemisphere letter other than "S" counts as north, and any other than "W" counts as east.
    SignedFix fix{(p.ns == QStringLiteral("S") ? -1 : 1) * total(p.lat),
                  (p.ew == QStringLiteral("W") ? -1 : 1) * total(p.lon)};
    fix = drift_fix(fix, north, east, kDegree);
    // A result exactly on the equator or the zero meridian gets "N" or "E".
    p.ns = fix.lat < 0 ? QStringLiteral("S") : QStringLiteral("N");
    p.lat = coded(fix.lat < 0 ? -fix.lat : fix.lat);
    p.ew = fix.lon < 0 ? QStringLiteral("W") : QStringLiteral("E");
    p.lon = coded(fix.lon < 0 ? -fix.lon : fix.lon);
}

}  // namespace navlo
