// Records for the exchange benches, of any size the trainers use: the first
// eight bytes name the writer and the sequence number, every further byte
// depends on both, so a record spliced from two writes or cut short never
// passes for one that was written.
#pragma once

#include <QByteArray>
#include <cstdint>

namespace bench {

inline constexpr int kMinRecordSize = 8;

inline QByteArray bench_record(int size, int writer, int seq) {
    QByteArray r(size, '\0');
    for (int i = 0; i < 4; ++i) {
        r[i] = char(std::uint32_t(writer) >> (8 * i));
        r[4 + i] = char(std::uint32_t(seq) >> (8 * i));
    }
    for (int i = 8; i < size; ++i) r[i] = char((writer * 131 + seq * 31 + i * 7) & 0xFF);
    return r;
}

// Writer and sequence number of a record; false when its bytes were never written so.
inline bool read_bench_record(const char* p, int size, int& writer, int& seq) {
    std::uint32_t w = 0, s = 0;
    for (int i = 0; i < 4; ++i) {
        w |= std::uint32_t(std::uint8_t(p[i])) << (8 * i);
        s |= std::uint32_t(std::uint8_t(p[4 + i])) << (8 * i);
    }
    writer = int(w);
    seq = int(s);
    if (writer < 0 || writer > 255 || seq < 0) return false;
    return bench_record(size, writer, seq) == QByteArray(p, size);
}

}  // namespace bench
