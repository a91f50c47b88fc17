/*
 * Checks the basetools text and number helpers, short strings and the code page 1252 conversion
 * against tables of inputs and expected results. Each row is computed when its array is built,
 * then compared in one loop.
 */
#include "device/basetools.h"
#include "device/cp1252.h"
#include "device/short_string.h"

#include <gtest/gtest.h>

using namespace navlo;

// int_to_str0 and word_to_str0 keep the rightmost digits when the number is too wide, while
// int_to_str_w and pad_right never cut. int_to_str0 pads with blanks, int_to_str0z with zeros.
TEST(Basetools, NumberToText) {
    struct Case {
        QString got, want;
    } cases[] = {
        {word_to_str0(123456, 4), "7920"},    // modulo 65536 = 57920, last four digits
        {word_to_str0(7, 3), "007"},
        {word_to_str0(-1, 5), "65535"},
        {int_to_str0(7, 2), "07"},
        {int_to_str0(123, 2), "23"},
        {int_to_str0(-5, 4), "  -5"},
        {int_to_str0(0, 0), ""},
        {int_to_str0z(-5, 4), "00-5"},
        {int_to_str0z(5412510, 7), "5412510"},
        {int_to_str0z(525340, 8), "00525340"},
        {int_to_str_w(42, 5), "   42"},
        {int_to_str_w(123456, 3), "123456"},   // never truncated
        {float_to_str(3.14159, 8, 2), "    3,14"},
        {float_to_str(-0.001, 6, 2), "  0,00"},  // a negative that rounds to zero loses its sign
        {float_to_str(-1.5, 6, 2), " -1,50"},
        {float_to_str(-10.0, 6, 2), "-10,00"},
        {float_to_str(2.5, 0, 1), "2,5"},
        {float_to_str_point(-0.001, 6, 2), "  0.00"},
        {float_to_str_point(359.44, 5, 1), "359.4"},
        {float_to_str_point(1, 256, 1), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Basetools, TextToNumber) {
    struct Case {
        const char* text;
        int want;
    } ints[] = {
        {" 12ab", 12}, {"", 0}, {"   ", 0}, {"-17", -17}, {"+8", 8}, {"$ff", 255}, {"0x1F", 31},
        {"0xg", 0}, {"12.7", 12}, {"abc", 0}, {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
    };
    // parse_int reads a leading number and ignores the rest, accepts "$" and "0x" hexadecimal, and
    // saturates at the int range.
    for (const auto& c : ints) EXPECT_EQ(parse_int(c.text), c.want) << c.text;

    // Unlike parse_int, parse_int16 yields 0 rather than a clamped value when the number leaves 16
    // bits, e.g. "40000" or "0x10000".
    EXPECT_EQ(parse_int16("123"), 123);
    EXPECT_EQ(parse_int16("-32767"), -32767);
    EXPECT_EQ(parse_int16("40000"), 0);
    EXPECT_EQ(parse_int16("1e9"), 0);
    EXPECT_EQ(parse_int16("12,5"), 12);
    EXPECT_EQ(parse_int16("$7FFF"), 32767);
    EXPECT_EQ(parse_int16("$FFFFF"), 0);   // a hexadecimal value beyond 16 bits
    EXPECT_EQ(parse_int16("0x10000"), 0);

    // parse_real skips the blank in "1 234,5", accepts comma or point as the decimal mark and
    // ignores trailing text.
    struct RealCase {
        const char* text;
        double want;
    } reals[] = {{"1 234,5", 1234.5}, {"", 0}, {"3.25", 3.25}, {"-0,5", -0.5}, {"+2", 2}, {"x", 0}, {"7abc", 7}};
    for (const auto& c : reals) EXPECT_DOUBLE_EQ(parse_real(c.text), c.want) << c.text;
}

TEST(Basetools, TextHelpers) {
    // Only spaces are trimmed, so a tab at either end stays.
    EXPECT_EQ(trim_blanks("  a b\t "), "a b\t");
    EXPECT_EQ(trim_blanks("\tx "), "\tx");
    // Umlauts are raised while ß stays as it is.
    EXPECT_EQ(upper_de(QString::fromUtf8("größe äöü az")), QString::fromUtf8("GRÖßE ÄÖÜ AZ"));
    EXPECT_EQ(spaces(3), "   ");
    EXPECT_EQ(spaces(-1), "");
    EXPECT_EQ(fill_char('#', 4), "####");
    EXPECT_EQ(pad_right("ab", 4), "ab  ");
    EXPECT_EQ(pad_right("abcdef", 4), "abcdef");
    EXPECT_TRUE(only_digits(""));
    EXPECT_TRUE(only_digits("0123456789"));
    EXPECT_FALSE(only_digits("12 3"));
}

TEST(Basetools, AnglesAndReals) {
    EXPECT_NEAR(sin_deg(30), 0.5, 1e-12);
    EXPECT_NEAR(cos_deg(60), 0.5, 1e-12);
    EXPECT_NEAR(atan_deg(1), 45, 1e-12);
    EXPECT_TRUE(std::isnan(atan_deg(std::nan(""))));   // the argument itself comes back
    EXPECT_TRUE(same_real(1.000001, 1.000004));
    EXPECT_FALSE(same_real(1.00001, 1.00002));
    EXPECT_TRUE(same_real_sci(0.1 + 0.2, 0.3));
}

TEST(Basetools, RoundsHalvesToEven) {
    const struct {
        double x;
        std::int64_t want;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {2.51, 3}, {1.49, 1}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {-2.6, -3}, {18.5, 18}};
    // Exact halves go to the even neighbour, e.g. 2.5 to 2 and -1.5 to -2, while 2.51 rounds up to
    // 3.
    for (const auto& c : cases) EXPECT_EQ(round_half_even(c.x), c.want) << c.x;
}

TEST(ShortString, RoundTripAndHostileLength) {
    std::uint8_t field[10];
    put_short_string(field, 9, QString::fromUtf8("Größe°€xyz"));
    EXPECT_EQ(field[0], 9);                     // cut to the field
    EXPECT_EQ(field[3], 0xF6);                  // ö in code page 1252
    EXPECT_EQ(field[6], 0xB0);                  // degree sign
    EXPECT_EQ(field[7], 0x80);                  // euro sign
    EXPECT_EQ(get_short_string(field, 9), QString::fromUtf8("Größe°€xy"));

    field[0] = 200;                             // a length byte beyond the field
    EXPECT_EQ(get_short_string(field, 9).size(), 9);
    put_short_string(field, 9, "ab");
    EXPECT_EQ(field[3], 0);                     // unused bytes are cleared
    // A character outside code page 1252 becomes a question mark.
    EXPECT_EQ(qstring_to_cp1252(QString::fromUtf8("漢")), QByteArray("?"));
}

TEST(Cp1252, Utf8OrLegacyBytes) {
    EXPECT_EQ(decode_utf8_or_cp1252(QByteArray("T\xC3\xB6ne")), QString::fromUtf8("Töne"));
    // Valid UTF-8 is read as UTF-8; the lone byte 0xF6 is not valid, so that input falls back to
    // code page 1252.
    EXPECT_EQ(decode_utf8_or_cp1252(QByteArray("T\xF6ne")), QString::fromUtf8("Töne"));
}
