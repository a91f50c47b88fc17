/*
 * Converts between code page 1252 bytes and QString, and uses that code page as the fallback when
 * bytes are not valid UTF-8. Only 0x80..0x9F differ from Latin-1, so one 32-entry table serves
 * both directions.
 */
#include "cp1252.h"

#include <QStringDecoder>

namespace navlo {

namespace {
// 0x80..0x9F; 0 marks the five unassigned positions, kept as their C1 code.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
}  // namespace

QString cp1252_to_qstring(const char* bytes, qsizetype n) {
    QString r(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Bytes outside 0x80..0x9F, and the unassigned ones inside it, map to the code point of
        // the same number.
        const char16_t u = (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80]) ? kHigh[b - 0x80] : char16_t(b);
        r[i] = QChar(u);
    }
    return r;
}

// Works per UTF-16 unit, so a character outside the Basic Multilingual Plane becomes two '?'
// bytes.
QByteArray qstring_to_cp1252(const QString& s) {
    QByteArray r(s.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        char out = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out = char(u);
        } else {
            for (int k = 0; k < 32; ++k)
                if (kHigh[k] == u || (kHigh[k] == 0 && u == 0x80 + k)) {
                    out = char(0x80 + k);
                    break;
                }
        }
        r[i] = out;
    }
    return r;
}

QString decode_utf8_or_cp1252(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(bytes);
    if (!utf8.hasError()) return s;
    return cp1252_to_qstring(bytes);
}

}  // namespace navlo
