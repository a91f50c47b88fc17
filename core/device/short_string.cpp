/*
 * Packs a QString into a length-prefixed code page 1252 field and unpacks it, using the cp1252
 * conversions for the characters.
 */
#include "short_string.h"

#include "cp1252.h"

#include <algorithm>
#include <cstring>

namespace navlo {

void put_short_string(std::uint8_t* field, int max_chars, const QString& s) {
    const QByteArray bytes = qstring_to_cp1252(s.left(max_chars));
    // Clearing the whole field first leaves no bytes of a longer earlier value behind.
    std::memset(field, 0, std::size_t(max_chars) + 1);
    field[0] = static_cast<std::uint8_t>(bytes.size());
    std::memcpy(field + 1, bytes.constData(), std::size_t(bytes.size()));
}

QString get_short_string(const std::uint8_t* field, int max_chars) {
    const int n = std::min<int>(field[0], max_chars);
    return cp1252_to_qstring(reinterpret_cast<const char*>(field + 1), n);
}

}  // namespace navlo
