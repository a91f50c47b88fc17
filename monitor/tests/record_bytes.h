// Records written byte by byte at their offsets, the way another station or
// a hand-edited file would have them, without the trainers' own encoders.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace navlo::monitor::testing {

class RecordBytes {
public:
    explicit RecordBytes(int size) : bytes_(size, '\0') {}

    RecordBytes& u8(int at, int value) {
        bytes_[at] = char(std::uint8_t(value));
        return *this;
    }
    RecordBytes& u16(int at, int value) { return u8(at, value & 0xff).u8(at + 1, (value >> 8) & 0xff); }
    RecordBytes& i32(int at, std::int32_t value) {
        for (int i = 0; i < 4; ++i) u8(at + i, int((std::uint32_t(value) >> (8 * i)) & 0xff));
        return *this;
    }
    // A short string: its length byte, then the characters.
    RecordBytes& text(int at, const char* s) {
        const QByteArray t(s);
        u8(at, int(t.size()));
        for (int i = 0; i < t.size(); ++i) bytes_[at + 1 + i] = t[i];
        return *this;
    }
    const QByteArray& bytes() const { return bytes_; }
    operator QByteArray() const { return bytes_; }

private:
    QByteArray bytes_;
};

// Gannet (116) and fulmar/petrel (100): address, distress MMSI, sender, type,
// category, channel, reply flag.
inline RecordBytes dsc_call(int size, const char* to, const char* from, int type, int category, int channel = 0,
                            int reply = 0, const char* distress = "") {
    RecordBytes r(size);
    r.text(0, to).text(10, distress).text(20, from).u8(30, type).u8(31, category).u8(32, channel).u8(33, reply);
    r.i32(40 + 16, -1).i32(40 + 24, -1).i32(40 + 32, -1);   // no time, no position
    return r;
}

// Auklet (136): to, distress ID, sender, format, category, channel, acknowledgement flag.
inline RecordBytes auklet_call(const char* to, const char* from, int format, int category, int channel = 0,
                               int ack = 0, const char* distress = "") {
    RecordBytes r(136);
    r.text(0, to).text(10, distress).text(20, from).u8(30, format).u8(31, category).u8(32, channel).u8(33, ack);
    r.i32(40 + 16, -1).i32(40 + 24, -1).i32(40 + 36, -1);
    return r;
}

// Skua (136): category, type, subtype, nature, answer flag; address,
// distress MMSI, sender; working channel. No position (hour 99).
inline RecordBytes skua_call(int category, int type, int subtype, const char* address, const char* sender,
                             int channel = 255, const char* distress = "_________", int nature = 99, int answer = 0) {
    RecordBytes r(136);
    r.u8(0, category).u8(1, type).u8(2, subtype).u8(3, nature).u8(4, answer);
    r.u16(7 + 10, 99);
    r.text(23, address).text(33, distress).text(43, sender).u8(53, channel);
    return r;
}

}  // namespace navlo::monitor::testing
