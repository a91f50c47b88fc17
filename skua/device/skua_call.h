// The skua call record: one 136-byte layout for every call that is composed,
// sent, received, stored in a memory or kept in a list, with the 14-byte
// position block inside it. Both are read and written field by field from
// their byte offsets; numbers are little-endian, texts short strings.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace navlo::skua {

inline constexpr int kCallSize = 136;
inline constexpr int kPositionSize = 14;

inline constexpr std::uint16_t kNoPositionHour = 99;
inline constexpr std::uint8_t kNoNature = 99;
inline constexpr std::uint8_t kNoChannel = 255;
inline constexpr int kMmsiChars = 9;        // address, distress MMSI, sender: 10-byte fields
inline constexpr int kTelephoneChars = 12;  // 13-byte field

// An address or MMSI that was not entered.
inline const QString kNotEntered = QStringLiteral("_________");
inline const QString kAllShips = QStringLiteral("all ships");
inline const QString kAreaCall = QStringLiteral("area call");

// Longitude first, then the latitude hemisphere, latitude, the longitude
// hemisphere, and the time of the fix: the order the block has on disk.
struct Position {
    std::uint16_t lon_degrees = 0;
    std::uint16_t lon_minutes = 0;
    char lat_hemisphere = 0;   // 'N' or 'S'
    std::uint16_t lat_degrees = 0;
    std::uint16_t lat_minutes = 0;
    char lon_hemisphere = 0;   // 'E' or 'W'
    std::uint16_t hour = kNoPositionHour;
    std::uint16_t minute = 0;

    bool operator==(const Position&) const = default;
};

void encode_position(const Position& p, std::uint8_t* out);
Position decode_position(const std::uint8_t* in);

// A position was given (hour not 99) and its numbers and hemispheres are in range.
bool position_known(const Position& p);

// "dd:mmH ddd:mmH hh:mm"; "no position" when the position is not known.
QString format_position(const Position& p);

// Day, month, year, hour, minute, second; day 0 means never.
using CallTime = std::array<std::uint16_t, 6>;

struct SkuaCall {
    std::uint8_t category = 0;      // 1 routine .. 5 distress; 0 marks an empty list entry
    std::uint8_t type = 0;          // 1 dialphone .. 6 distress
    std::uint8_t subtype = 0;
    std::uint8_t nature = 0;        // 1..12, kNoNature
    std::uint8_t answer = 0;        // the "ackn" form
    std::uint8_t handled = 0;
    std::uint8_t relay = 0;
    Position position;
    std::uint8_t area_height = 0;
    std::uint8_t area_width = 0;
    QString address;
    QString distress_mmsi;
    QString sender;
    std::uint8_t working_channel = 0;   // kNoChannel
    std::uint8_t frequency_index = 0;
    std::int32_t tx_frequency = 0;
    std::int32_t rx_frequency = 0;
    std::array<std::uint8_t, 22> reserved_a{};   // passed on unchanged
    std::uint8_t communication_type = 0;
    std::uint8_t information = 0;                // for "unable": the reason
    QString telephone;
    std::array<std::uint8_t, 12> reserved_b{};   // passed on unchanged
    CallTime received{};
    CallTime transmitted{};

    bool operator==(const SkuaCall&) const = default;
};

void encode_call(const SkuaCall& c, std::uint8_t* out);
SkuaCall decode_call(const std::uint8_t* in);

// An empty list entry: category 0, marked as handled.
SkuaCall empty_entry();

// A call with nothing given yet: no nature, no address, vessel in distress
// or sender, no working channel, phone simplex.
SkuaCall unset_call();

// Whether bytes from another station form a call worth receiving: category
// 1..5 and type 1..6 (anything else, an empty entry above all, is dropped).
bool is_receivable(const std::uint8_t* record);

// What a call is, whatever bytes stand for it: injected calls carry other
// type bytes than composed ones, and both must read alike everywhere.
enum class CallKind {
    Unknown,
    Dialphone, Selective, AllShips,
    Group, GeographicArea, Polling, PositionRequest, MedicalTransport, NeutralCraft,
    RelayAll, RelaySelective,
    Able, Unable,
    DistressAlert, DistressAcknowledgement, RelayAcknowledgement,
};

struct Kind {
    CallKind kind = CallKind::Unknown;
    bool ackn = false;   // a special call in its answering form
    bool operator==(const Kind&) const = default;
};

Kind call_kind(const SkuaCall& c);

// A working channel was given (255 and anything from 100 on mean none).
inline bool has_working_channel(const SkuaCall& c) { return c.working_channel < 100; }
// An MMSI field that was never entered: underscores or blanks.
bool mmsi_missing(const QString& mmsi);
// A group MMSI is "0" followed by a non-zero digit.
bool is_group_mmsi(const QString& mmsi);

}  // namespace navlo::skua
