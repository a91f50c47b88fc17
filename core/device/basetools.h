// Text and number helpers shared by every trainer.
//
// Texts are QStrings in memory; the fixed widths, fill characters and
// rounding rules below are what the device displays and the stored files
// rely on, so they are kept exactly.
#pragma once

#include <QString>
#include <cstdint>

namespace navlo {

// ---- text ---------------------------------------------------------------

QString trim_blanks(const QString& s);          // character 32 only
QString upper_de(const QString& s);             // a..z and ä ö ü; ß stays
QString spaces(int n);
QString fill_char(QChar ch, int n);
QString pad_right(const QString& s, int n);     // never shortens
bool only_digits(const QString& s);             // "" gives true

// ---- number to text -------------------------------------------------------

// Unsigned 16-bit value; keeps the last `width` digits or fills with '0'.
QString word_to_str0(std::int64_t v, int width);
// Signed 32-bit; fill '0' for v >= 0, blank for v < 0; keeps the last `width` characters.
QString int_to_str0(std::int32_t v, int width);
// As int_to_str0, always filled with '0'.
QString int_to_str0z(std::int32_t v, int width);
// Right-aligned in `width` with blanks; never truncated.
QString int_to_str_w(std::int32_t v, int width);
// Fixed point with a decimal comma; a trailing "-0,00" reads " 0,00".
QString float_to_str(double x, int width, int decimals);
// The same text with points; width or decimals of 256 or more give an empty text.
QString float_to_str_point(double x, int width, int decimals);

// ---- text to number -------------------------------------------------------

// Trims blanks, accepts a sign and a '$' or "0x" hex prefix, stops at the
// first character that does not fit and returns what was read (0 for nothing).
std::int32_t parse_int(const QString& s);
// 0 when the text read as a real, or its parse_int value, lies outside
// -32767..32767; else parse_int.
int parse_int16(const QString& s);
// Removes every blank, takes the first ',' as the decimal point; "" gives 0.
double parse_real(const QString& s);

// ---- angles and reals -------------------------------------------------------

double sin_deg(double degrees);
double cos_deg(double degrees);
double atan_deg(double x);                      // x itself when the result is not a number
bool same_real(double a, double b);             // same text at width 12, 5 decimals
bool same_real_sci(double a, double b);         // same scientific text
// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
std::int64_t round_half_even(double x);

}  // namespace navlo
