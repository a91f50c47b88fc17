// Short strings: a length byte followed by up to N characters in code page
// 1252, occupying N + 1 bytes in a record. Decoding never trusts the length
// byte: a value larger than N is cut to N, nothing is read past the field.
#pragma once

#include <QString>
#include <cstdint>

namespace navlo {

// Writes `s` (cut to `max_chars`) into the N + 1 bytes at `field`; unused bytes become 0.
void put_short_string(std::uint8_t* field, int max_chars, const QString& s);
QString get_short_string(const std::uint8_t* field, int max_chars);

}  // namespace navlo
