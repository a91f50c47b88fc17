/*
 * Encodes and decodes the position, call and log records to and from fixed byte layouts, and maps
 * code numbers to display texts. Each encode first zeroes its whole size and then writes fields at
 * fixed offsets; decode reads the same offsets. The log entry holds the call record at offset 0,
 * and the call holds the position at offset 40. Code fields travel as single bytes: code_byte
 * clamps them on the way out, while code passes every byte through unchanged.
 */
#include "auklet_records.h"

#include "device/byte_fields.h"
#include "device/code_tables.h"
#include "device/short_string.h"

#include <algorithm>
#include <cstring>

namespace navlo::auklet {

namespace {
// A byte of the file taken as a code: any value 0..255 is kept, the lists decide what it means.
int code(std::uint8_t b) { return b; }
// Clamps rather than truncates: 300 is written as 255 and -1 as 0.
std::uint8_t code_byte(int v) { return std::uint8_t(std::clamp(v, 0, 255)); }

const QString kUnknown = QString::fromLatin1(kUnknownCode);

// The third argument given to table_text below matches the first code in the header's ranges:
// lists counted from 1 are categories, natures and call types, lists counted from 0 are reasons
// and comply.
const char* const kCategories[] = {"Routine", "Safety", "Urgency", "Distress"};
const char* const kNatures[] = {"Undesignated", "Fire,Explosion", "Flooding", "Collision", "Grounding", "Capsizing",
                                "Sinking", "Adrift", "Abandoning", "Piracy", "Man Overboard"};
const char* const kReasons[] = {"", "No reason given", "Congestion", "Busy", "Queue indication", "Station barred",
                                "No operator", "Operator unavailable", "Equipment disable", "Channel unable",
                                "Mode unable"};
const char* const kComply[] = {"unable", "able"};
const char* const kCallTypes[] = {"Distress", "Individual", "Group", "All Ships", "Position request", "Area",
                                  "Distress relay", "Test"};
// Differs from kCallTypes only at format 2, which uses the heading text shown after "RCVD ".
const char* const kReceivedNames[] = {"Distress", "INDIVIDUAL CALL", "Group", "All Ships", "Position request", "Area",
                                      "Distress relay", "Test"};

struct TitleEntry {
    int format;
    bool ack;
    const char* title;
};
// Format 7 and 8 carry one title whatever the flag says.
const TitleEntry kTitles[] = {
    {1, false, "DISTRESS ALERT"}, {1, true, "DISTRESS CANCEL"}, {2, false, "INDIVIDUAL CALL"}, {2, true, "INDIVIDUAL ACK"},
    {3, false, "GROUP CALL"},     {4, false, "ALL SHIPS CALL"},  {7, false, "DISTRESS RELAY"},
    {7, true, "DISTRESS RELAY"},  {8, false, "TEST CALL"},       {8, true, "TEST CALL"},
};
}  // namespace

void AukletPosition::encode(std::uint8_t* p) const {
    // Gaps between fields and the bytes after the east/west field stay zero from this memset.
    std::memset(p, 0, kSize);
    put_short_string(p, 12, datetime);
    put_i32(p + 16, hour);
    put_i32(p + 20, minute);
    put_i32(p + 24, lat);
    put_i32(p + 28, lat_fraction);
    put_short_string(p + 32, 1, ns);
    put_i32(p + 36, lon);
    put_i32(p + 40, lon_fraction);
    put_short_string(p + 44, 1, ew);
}

AukletPosition AukletPosition::decode(const std::uint8_t* p) {
    AukletPosition r;
    r.datetime = get_short_string(p, 12);
    r.hour = get_i32(p + 16);
    r.minute = get_i32(p + 20);
    r.lat = get_i32(p + 24);
    r.lat_fraction = get_i32(p + 28);
    r.ns = get_short_string(p + 32, 1);
    r.lon = get_i32(p + 36);
    r.lon_fraction = get_i32(p + 40);
    r.ew = get_short_string(p + 44, 1);
    return r;
}

void AukletCallRecord::encode(std::uint8_t* p) const {
    // The three 9-character short strings sit at 0, 10 and 20, the codes at 30..36, and bytes
    // 37..39 stay zero. The position fills 40..111 of the 136 bytes.
    std::memset(p, 0, kSize);
    put_short_string(p, 9, to);
    put_short_string(p + 10, 9, distress_id);
    put_short_string(p + 20, 9, self_id);
    p[30] = code_byte(format);
    p[31] = code_byte(category);
    p[32] = code_byte(channel);
    p[33] = code_byte(ack);
    p[34] = code_byte(comply);
    p[35] = code_byte(reason);
    p[36] = code_byte(nature);
    pos.encode(p + 40);
}

QByteArray AukletCallRecord::encode() const {
    // Sized to kSize, so the pointer overload writes within the array.
    QByteArray bytes(kSize, '\0');
    encode(reinterpret_cast<std::uint8_t*>(bytes.data()));
    return bytes;
}

AukletCallRecord AukletCallRecord::decode(const std::uint8_t* p) {
    AukletCallRecord r;
    r.to = get_short_string(p, 9);
    r.distress_id = get_short_string(p + 10, 9);
    r.self_id = get_short_string(p + 20, 9);
    // Codes are kept as read, so a value outside every list survives a decode followed by an
    // encode unchanged.
    r.format = code(p[30]);
    r.category = code(p[31]);
    r.channel = code(p[32]);
    r.ack = code(p[33]);
    r.comply = code(p[34]);
    r.reason = code(p[35]);
    r.nature = code(p[36]);
    r.pos = AukletPosition::decode(p + 40);
    return r;
}

void AukletLogEntry::encode(std::uint8_t* p) const {
    // The call's 136 bytes come first, then the read flag at 136 and the 4-character time from
    // 137.
    std::memset(p, 0, kSize);
    call.encode(p);
    p[136] = code_byte(read);
    put_short_string(p + 137, 4, time);
}

AukletLogEntry AukletLogEntry::decode(const std::uint8_t* p) {
    AukletLogEntry e;
    e.call = AukletCallRecord::decode(p);
    e.read = code(p[136]);
    e.time = get_short_string(p + 137, 4);
    return e;
}

QString category_text(int c) { return table_text(kCategories, c, 1, kUnknown); }
QString nature_text(int c) { return table_text(kNatures, c, 1, kUnknown); }
QString reason_text(int c) { return table_text(kReasons, c, 0, kUnknown); }
QString comply_text(int c) { return table_text(kComply, c, 0, kUnknown); }
QString call_type_text(int format) { return table_text(kCallTypes, format, 1, kUnknown); }
QString received_call_text(int format) { return table_text(kReceivedNames, format, 1, kUnknown); }

// For example, format 2 with ack true gives "INDIVIDUAL ACK", while format 3 with ack true finds
// no entry.
QString transmitted_title(int format, bool ack) {
    for (const TitleEntry& t : kTitles)
        if (t.format == format && t.ack == ack) return QString::fromLatin1(t.title);
    return kUnknown;
}

}  // namespace navlo::auklet
