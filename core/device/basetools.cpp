/*
 * Implements the shared text and number helpers. Most text results are capped at 255 characters by
 * cut(); numbers become text through fit_width or std::to_chars, so the locale never changes the
 * output. The parsers read the longest fitting prefix and fall back to 0 or a clamped value
 * instead of failing.
 */
#include "basetools.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace navlo {

namespace {
// Results longer than this are truncated by cut().
constexpr int kMaxShort = 255;   // every helper result is a short string

QString cut(QString s) {
    if (s.size() > kMaxShort) s.truncate(kMaxShort);
    return s;
}

// Keeps the last `width` characters or puts `fill` in front up to `width`.
QString fit_width(const QString& digits, int width, QChar fill) {
    if (width < 0) width = 0;
    // fit_width("12345", 3, '0') gives "345"; fit_width("7", 3, '0') gives "007".
    if (digits.size() > width) return digits.right(width);
    return QString(width - digits.size(), fill) + digits;
}

// Locale-independent fixed-point text (Qt sets the C library locale from the
// environment, so printf-style formatting could give a comma here).
std::string fixed_text(double x, int decimals) {
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    // Any to_chars error yields the text "0".
    if (res.ec != std::errc()) return "0";
    return std::string(buf, res.ptr);
}
}  // namespace

QString trim_blanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == QChar(' ')) ++b;
    while (e > b && s[e - 1] == QChar(' ')) --e;
    return s.mid(b, e - b);
}

QString upper_de(const QString& s) {
    QString r = s;
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        if (u >= 'a' && u <= 'z') c = QChar(u - 32);
        else if (u == 0xE4 || u == 0xF6 || u == 0xFC) c = QChar(u - 0x20);
    }
    return r;
}

QString spaces(int n) { return fill_char(QChar(' '), n); }

QString fill_char(QChar ch, int n) {
    if (n <= 0) return {};
    // Never longer than 255, whatever `n` asks for.
    return QString(std::min(n, kMaxShort), ch);
}

QString pad_right(const QString& s, int n) {
    if (s.size() >= n) return s;
    // Pads to `n`, but the result is then cut at 255 characters.
    return cut(s + spaces(n - int(s.size())));
}

bool only_digits(const QString& s) {
    for (QChar c : s)
        if (c < QChar('0') || c > QChar('9')) return false;
    return true;
}

QString word_to_str0(std::int64_t v, int width) {
    // The cast wraps modulo 65536: 65537 gives "1", -1 gives "65535".
    const auto w = static_cast<std::uint16_t>(v);
    return cut(fit_width(QString::number(w), width, QChar('0')));
}

QString int_to_str0(std::int32_t v, int width) {
    // int_to_str0(-5, 4) gives "  -5"; int_to_str0(42, 4) gives "0042".
    return cut(fit_width(QString::number(v), width, v >= 0 ? QChar('0') : QChar(' ')));
}

QString int_to_str0z(std::int32_t v, int width) {
    // The zero fill goes before the sign: int_to_str0z(-5, 4) gives "00-5".
    return cut(fit_width(QString::number(v), width, QChar('0')));
}

QString int_to_str_w(std::int32_t v, int width) {
    return cut(QString::number(v).rightJustified(width, QChar(' ')));
}

QString float_to_str(double x, int width, int decimals) {
    // Decimals are clamped to 0..300 before formatting.
    if (decimals < 0) decimals = 0;
    if (decimals > 300) decimals = 300;
    QString t = QString::fromStdString(fixed_text(x, decimals)).rightJustified(width, QChar(' '));
    t.replace(QChar('.'), QChar(','));
    // Only the two-decimal negative zero is caught: float_to_str(-0.001, 6, 2) goes " -0.00", "
    // -0,00", "  0,00"; with three decimals "-0,000" stays as it is.
    if (t.endsWith(QStringLiteral("-0,00"))) t.replace(t.size() - 5, 5, QStringLiteral(" 0,00"));
    return cut(t);
}

QString float_to_str_point(double x, int width, int decimals) {
    if (width >= 256 || decimals >= 256) return {};
    return float_to_str(x, width, decimals).replace(QChar(','), QChar('.'));
}

// Examples: "$1F" gives 31, "-0x10" gives -16, "12ab" gives 12, "" gives 0.
std::int32_t parse_int(const QString& text) {
    const QString s = trim_blanks(text);
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == QChar('+') || s[i] == QChar('-'))) negative = s[i++] == QChar('-');
    int base = 10;
    if (i < s.size() && s[i] == QChar('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == QChar('0') && (s[i + 1] == QChar('x') || s[i + 1] == QChar('X'))) {
        base = 16;
        i += 2;
    }
    std::int64_t value = 0;
    for (; i < s.size(); ++i) {
        const int d = s[i].isDigit() && s[i].unicode() < 128 ? s[i].unicode() - '0'
                      : base == 16 && s[i].toLower() >= QChar('a') && s[i].toLower() <= QChar('f')
                          ? s[i].toLower().unicode() - 'a' + 10
                          : -1;
        if (d < 0) break;
        value = value * base + d;
        // Stopping just past INT32_MAX + 1 keeps "-2147483648" exact and stops long digit strings
        // before the 64-bit value can overflow; the clamp below handles the rest.
        if (value > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1) break;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

namespace {
// Reads the longest leading real of `s` (which has no blanks); 0 when none.
double leading_real(const std::string& s) {
    std::size_t i = 0;
    // A hexadecimal prefix is not read here: "0x10" gives 0 and "$10" gives 0.
    if (i < s.size() && s[i] == '+') ++i;     // from_chars takes '-' but not '+'
    double v = 0;
    const auto res = std::from_chars(s.data() + i, s.data() + s.size(), v, std::chars_format::general);
    // result_out_of_range becomes infinity, which the callers then reject as out of range.
    if (res.ec == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
    return res.ec == std::errc() ? v : 0.0;
}
}  // namespace

int parse_int16(const QString& s) {
    const double r = leading_real(trim_blanks(s).toStdString());
    // The negated comparison also turns NaN into 0. Example: "40000" gives 0; "1e3" reads 1000 as
    // a real, so parse_int is asked and returns 1.
    if (!(r >= -32767 && r <= 32767)) return 0;
    // A hexadecimal text is no real number (it reads as 0 above): its value
    // gets the same range rule, so the result always fits in 16 bits.
    const std::int32_t v = parse_int(s);
    // "$9000" reads as 0 above, but parse_int gives 36864, so the result is 0.
    return v >= -32767 && v <= 32767 ? v : 0;
}

double parse_real(const QString& text) {
    QString s = text;
    s.remove(QChar(' '));
    const qsizetype comma = s.indexOf(QChar(','));
    // Only the first comma becomes a point: "1 234,5" reads 1234.5, "1,2,3" reads 1.2.
    if (comma >= 0) s[comma] = QChar('.');
    if (s.isEmpty()) return 0;
    const double v = leading_real(s.toStdString());
    // Infinity from an overflowing text or a NaN result both give 0.
    return std::isfinite(v) ? v : 0.0;
}

namespace {
// 2π/360, the same factor as π/180.
constexpr double kDegToRad = 2 * std::numbers::pi / 360;
}

double sin_deg(double degrees) { return std::sin(degrees * kDegToRad); }
double cos_deg(double degrees) { return std::cos(degrees * kDegToRad); }

double atan_deg(double x) {
    const double r = std::atan(x) / kDegToRad;
    // atan only gives NaN for a NaN argument, which is then returned as it came.
    return std::isnan(r) ? x : r;
}

bool same_real(double a, double b) { return float_to_str_point(a, 12, 5) == float_to_str_point(b, 12, 5); }

bool same_real_sci(double a, double b) {
    auto sci = [](double x) {
        char buf[64];
        // 14 digits after the point, 15 significant digits in all; 64 bytes hold any such text.
        auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
        return std::string(buf, res.ptr);
    };
    return sci(a) == sci(b);
}

}  // namespace navlo

namespace navlo {

std::int64_t round_half_even(double x) {
    const double below = std::floor(x);
    const double rest = x - below;
    std::int64_t n = std::int64_t(below);
    // 2.5 gives 2 (n even), 3.5 gives 4; -2.5 has floor -3 and rest 0.5, and -3 is odd, so the
    // result is -2.
    if (rest > 0.5 || (rest == 0.5 && n % 2 != 0)) ++n;
    return n;
}

}  // namespace navlo
