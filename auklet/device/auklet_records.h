// The auklet's records, byte-exact as its exchange and log files hold them:
// the call record (136 bytes), the position inside it (72 bytes) and the log
// entry (144 bytes). Numbers are little-endian, texts short strings; bytes
// the records do not use are written as zero and ignored on reading.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace navlo::auklet {

struct AukletPosition {
    static constexpr int kSize = 72;

    QString datetime = QStringLiteral("190101010000");   // "yyyymmddhhnn"
    std::int32_t hour = -1;                                // negative: no position time
    std::int32_t minute = 0;
    std::int32_t lat = -1;                                 // ddmm; negative: no position
    std::int32_t lat_fraction = 0;                         // ten-thousandths of a minute
    QString ns = QStringLiteral("N");
    std::int32_t lon = -1;                                 // dddmm
    std::int32_t lon_fraction = 0;
    QString ew = QStringLiteral("E");

    bool has_time() const { return hour >= 0; }
    bool has_position() const { return lat >= 0; }

    void encode(std::uint8_t* bytes) const;   // kSize bytes
    static AukletPosition decode(const std::uint8_t* bytes);
    bool operator==(const AukletPosition&) const = default;
};

// Formats of the call record.
enum CallFormat : int { kDistressAlert = 1, kIndividual = 2, kGroup = 3, kAllShips = 4, kDistressAckRelay = 7, kTest = 8 };

struct AukletCallRecord {
    static constexpr int kSize = 136;

    QString to;            // empty: all ships
    QString distress_id;
    QString self_id;
    int format = 0;
    int category = 0;
    int channel = 0;       // channel table number; 100 and more: intership
    int ack = 0;           // 1: acknowledgement (format 1: cancel)
    int comply = 0;        // 1 able, 0 unable
    int reason = 0;
    int nature = 0;
    AukletPosition pos;

    void encode(std::uint8_t* bytes) const;   // kSize bytes
    QByteArray encode() const;
    static AukletCallRecord decode(const std::uint8_t* bytes);
    bool operator==(const AukletCallRecord&) const = default;
};

struct AukletLogEntry {
    static constexpr int kSize = 144;

    AukletCallRecord call;
    int read = 1;    // 0 unread, 1 read
    QString time;    // "hhmm" of the own position time at logging, "----" when unknown

    // An empty slot: no "to" and no sender.
    static AukletLogEntry cleared() { return {}; }

    void encode(std::uint8_t* bytes) const;   // kSize bytes
    static AukletLogEntry decode(const std::uint8_t* bytes);
    bool operator==(const AukletLogEntry&) const = default;
};

// The texts of the codes; a code outside its list reads as kUnknownCode.
inline const char* const kUnknownCode = "?";
QString category_text(int code);           // 1 "Routine" .. 4 "Distress"
QString nature_text(int code);             // 1 "Undesignated" .. 11 "Man Overboard"
QString reason_text(int code);             // 0 "" .. 10 "Mode unable"
QString comply_text(int code);             // 0 "unable", 1 "able"
QString call_type_text(int format);        // plain text: 1 "Distress" .. 8 "Test"
QString received_call_text(int format);    // after "RCVD ": 2 "INDIVIDUAL CALL" ...
QString transmitted_title(int format, bool ack);   // "DISTRESS ALERT", "INDIVIDUAL ACK", ...

}  // namespace navlo::auklet
