// The DSC call record of gannet (116 bytes) and of the VHF trainers fulmar
// and petrel (100 bytes), as it travels through the exchange file and lies
// in the call memory. Numbers are little-endian, texts short strings.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace navlo {

enum class RecordFormat { Gannet116, Vhf100 };
constexpr int record_size(RecordFormat f) { return f == RecordFormat::Gannet116 ? 116 : 100; }

// A station's position as it is kept and put into calls. Latitude and
// longitude are coded degrees and minutes: in the 116-byte record
// ddmm.mmm as ddmmmmm (54°12.510' = 5412510), in the 100-byte record ddmm.
struct PositionBlock {
    QString datetime = QStringLiteral("190101010000");   // "yyyymmddhhnn"
    std::int32_t hour = -1;                                // -1: no time
    std::int32_t minute = 0;
    std::int32_t lat = -1;                                 // -1: no position
    QString ns = QStringLiteral("N");
    std::int32_t lon = -1;
    QString ew = QStringLiteral("E");
    std::int32_t course = 0;                               // 116-byte record only
    double speed = 0;                                      // knots; 116-byte record only

    bool has_time() const { return hour >= 0; }
    bool has_position() const { return lat >= 0; }
};

struct CallRecord {
    QString address;          // called MMSI, group MMSI ("0..."), empty = all stations
    QString distress_mmsi;    // vessel in distress (acknowledgements, relays)
    QString self_id;          // sender's MMSI
    std::uint8_t type = 0;    // call type code 1..11
    std::uint8_t category = 0;
    std::uint8_t channel = 0; // working channel, 0 = no information
    std::uint8_t reply = 0;   // 1 = reply/acknowledgement to a call of the same type
    std::uint8_t comply = 0;  // 1 able, 0 unable
    std::uint8_t reason = 0;
    std::uint8_t nature = 0;
    PositionBlock pos;
    std::array<std::uint8_t, 20> reserved{};   // kept as read; see the marks below

    bool distress_mark() const { return reserved[2] != 0; }
    void set_distress_mark(bool on) { reserved[2] = on ? 1 : 0; }
    // Gannet's received-call lists mark viewed entries in the record's byte 113.
    bool viewed() const { return reserved[17] != 0; }
    void set_viewed(bool on) { reserved[17] = on ? 1 : 0; }
    // A list slot whose sender is empty holds no call.
    bool is_empty_slot() const { return self_id.isEmpty(); }
};

QByteArray encode_call(const CallRecord& call, RecordFormat format);
// `data` holds record_size(format) bytes. Nothing is trusted: lengths are
// cut to their fields and a speed that is not a finite number reads as 0.
CallRecord decode_call(const char* data, RecordFormat format);
// Basic checks of a record read from the exchange file: every length byte
// within its field, call type 1..11, category 1..4. A record that fails is
// garbage (a torn or hand-made record) and is never delivered.
bool call_record_plausible(const char* data, RecordFormat format);

// 80-bit extended-precision reals as stored in the 116-byte record.
void put_extended(std::uint8_t* dst, double value);
double get_extended(const std::uint8_t* src);

// "54°12.510'N" from the 7-digit coded latitude, "005°25.340'E" from the
// 8-digit coded longitude (116-byte record scheme).
QString lat_text(std::int32_t lat, const QString& ns);
QString lon_text(std::int32_t lon, const QString& ew);
// "54°12'N" from the 4-digit coded latitude, "005°25'E" from the 5-digit
// coded longitude (100-byte record scheme, whole minutes).
QString vhf_lat_text(std::int32_t lat, const QString& ns);
QString vhf_lon_text(std::int32_t lon, const QString& ew);

// Adds `delta` thousandths of a minute of arc to a coded ddmmmmm / dddmmmmm
// value with the carry (or borrow) between minutes and degrees.
std::int32_t add_arc_minutes(std::int32_t coded, std::int32_t delta);

// A latitude and longitude as signed counts of some unit of arc, north and
// east positive; `per_degree` of them make one degree.
struct SignedFix {
    std::int64_t lat = 0;
    std::int64_t lon = 0;
    bool operator==(const SignedFix&) const = default;
};
// Moves a fix north and east: the latitude stops at the poles, the longitude
// wraps across the date line (180° itself counts as east). Every record's
// position moves through this one rule; the caller turns the signs back into
// hemisphere letters.
SignedFix drift_fix(SignedFix p, std::int64_t north, std::int64_t east, std::int64_t per_degree);

// Moves a known position (116-byte scheme) by thousandths of a minute of arc
// north and east. Crossing the equator or the date line changes the
// hemisphere letter; the latitude stops at the poles.
void drift_position(PositionBlock& p, std::int32_t north, std::int32_t east);

}  // namespace navlo
