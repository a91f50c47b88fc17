/*
 * Builds the byte sequences that drive the external panel and runs the serial link to it.
 * init_extern takes the port, handshakes and version; start opens the port, sends the
 * initialisation sequence and then the current screen. display_changed compares a snapshot of the
 * engine's display with the last one sent, so only changes are written. Bytes read from the panel
 * are looked up in the key table and fed to the engine as key presses. A line error counts up and
 * stops the link. The free functions read and store the panel's settings in one section.
 */
#include "panel_link.h"

#include "device/cp1252.h"
#include "device/display_chars.h"

#include <QFileInfo>

namespace navlo::skua {

namespace {

constexpr char kEsc = 27;
// A byte of 255 is a cell with every dot lit; the test page is made of these.
constexpr char kLitCell = char(255);
const QString kSection = QStringLiteral("BEDIENTEIL");

// The panel's own characters for some of the display's.
constexpr struct {
    char16_t shown;
    char sent;
} kPanelChars[] = {{0xA6, ':'}, {26, '~'}, {kBlockChar.unicode(), kLitCell}};

constexpr struct {
    char byte;
    std::uint8_t key;
} kPanelKeys[] = {
    {'R', kReset}, {'T', kClr}, {'M', kSos}, {'#', kEnt}, {'*', kNext}, {'F', kCall}, {'0', kDigit0},
    {'1', 1},      {'2', 2},    {'3', 3},    {'4', 4},    {'5', 5},     {'6', 6},     {'7', 7},
    {'8', 8},      {'9', 9},
};

QByteArray esc(const char* text) { return QByteArray(1, kEsc) + text; }

// A 0-based row or column as raw byte values; from 10 on as tens and units.
QByteArray place_bytes(int n) {
    // Example: row 1 is the byte 1, and column 12 is the bytes 1 and 2. The hundreds digit is
    // dropped.
    if (n < 10) return QByteArray(1, char(n));
    return QByteArray(1, char(n / 10 % 10)) + char(n % 10);
}

QByteArray go_to(int row, int column) { return esc("[") + place_bytes(row) + ';' + place_bytes(column) + 'H'; }

QByteArray panel_text(const QString& line) {
    // Each line is cut or padded with blanks to exactly kDisplayColumns characters.
    QString padded = line.left(kDisplayColumns).leftJustified(kDisplayColumns, ' ');
    QByteArray out;
    for (const QChar c : padded) {
        const auto own = std::find_if(std::begin(kPanelChars), std::end(kPanelChars),
                                      [c](const auto& p) { return p.shown == c.unicode(); });
        // The panel's own characters take precedence; every other character is sent in CP1252.
        out += own != std::end(kPanelChars) ? QByteArray(1, own->sent) : qstring_to_cp1252(QString(c));
    }
    return out;
}

}  // namespace

QByteArray panel_init_sequence(bool version_16) {
    // Only a version 1.6 panel gets ESC "&P1"; every panel then gets the rest of the sequence,
    // which ends with the cursor hidden.
    QByteArray out = version_16 ? esc("&P1") : QByteArray();
    out += esc("&S") + char(4) + esc("&B") + char(0) + esc("&D");
    return out;
}

QByteArray panel_display_message(const QString& line1, const QString& line2) {
    return panel_cursor_off() + go_to(0, 0) + panel_text(line1) + panel_text(line2);
}

QByteArray panel_cursor(int row, int column) { return esc("&C") + go_to(row, column); }
QByteArray panel_cursor_off() { return esc("&D"); }
QByteArray panel_blank() { return esc("&#"); }
// The test page is a blank screen followed by both lines of lit cells.
QByteArray panel_test_page() { return panel_blank() + QByteArray(2 * kDisplayColumns, kLitCell); }

std::optional<std::uint8_t> panel_key(char byte) {
    // The first matching byte decides the key; unknown bytes give nothing.
    for (const auto& k : kPanelKeys)
        if (k.byte == byte) return k.key;
    return std::nullopt;
}

PanelLineSettings panel_line_settings(const Settings& s) {
    return {s.flag(kSection, QStringLiteral("FlowControl")), s.flag(kSection, QStringLiteral("RtsFlowControl")),
            s.flag(kSection, QStringLiteral("XonFlowControl")), s.flag(kSection, QStringLiteral("V16"))};
}

void store_panel_line_settings(Settings& s, const PanelLineSettings& line) {
    s.store_flag(kSection, QStringLiteral("FlowControl"), line.dtr);
    s.store_flag(kSection, QStringLiteral("RtsFlowControl"), line.rts);
    s.store_flag(kSection, QStringLiteral("XonFlowControl"), line.xon);
    s.store_flag(kSection, QStringLiteral("V16"), line.version_16);
}

SerialPortPaths panel_port_paths(const Settings& s) {
    SerialPortPaths paths;
    for (int p = 1; p <= kSerialPorts; ++p) {
        const QString stored = s.text(kSection, QStringLiteral("Port%1").arg(p)).trimmed();
        // A blank entry falls back to a default path; for example, an empty "Port1" gives
        // "/dev/ttyS0".
        paths[std::size_t(p - 1)] = stored.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(p - 1) : stored;
    }
    return paths;
}

BaudRate panel_test_rate(const Settings& s) {
    constexpr struct {
        int value;
        BaudRate rate;
    } kTestRates[] = {{2400, br_002400}, {4800, br_004800}, {9600, br_009600}, {14400, br_014400}};
    // toInt gives 0 for text that is not a number, which matches no rate and so falls back to
    // 9600.
    const int stored = s.text(kSection, QStringLiteral("BaudRate")).trimmed().toInt();
    for (const auto& r : kTestRates)
        if (r.value == stored) return r.rate;
    return br_009600;
}

void apply_handshakes(TSerial& serial, const PanelLineSettings& line) {
    serial.setHandshakeDtrDsr(line.dtr);
    serial.setHandshakeRtsCts(line.rts);
    serial.setHandshakeXOnXOff(line.xon);
}

PanelLink::PanelLink(SkuaDevice& device, const SerialPortPaths& paths, QObject* parent)
    : QObject(parent), device_(device), serial_(paths) {
    serial_.setCOMPort(0);   // never restored at start
    connect(&serial_, &TSerial::received, this, &PanelLink::take_keys);
    connect(&serial_, &TSerial::lineError, this, &PanelLink::line_error);
}

void PanelLink::init_extern(const PanelLineSettings& line) {
    // start reads panel_port from the device state, and 0 leaves the link closed, so init_extern
    // has to set the port first.
    serial_.setCOMPort(device_.state().panel_port);
    apply_handshakes(serial_, line);
    version_16_ = line.version_16;
}

void PanelLink::start() {
    if (device_.state().panel_port == 0) return;
    // The port is closed before it is opened, so start also reopens a link that is already open.
    serial_.close();
    const bool opened = serial_.open();
    set_active(opened);
    if (!opened) return;
    serial_.write(panel_init_sequence(version_16_));
    // Forgetting what was last sent makes display_changed send the whole screen, even if it
    // matches the screen before the restart.
    sent_.reset();
    display_changed();
}

void PanelLink::stop() {
    serial_.close();
    set_active(false);
}

void PanelLink::set_active(bool on) {
    if (on == active_) return;
    active_ = on;
    emit activeChanged(on);
}

PanelLink::Shown PanelLink::now() const {
    const TextDisplay& d = device_.display();
    return {d.drawn(1), d.drawn(2), device_.dark_phase(), d.cursor_active(), d.cursor_line(), d.cursor_column()};
}

void PanelLink::display_changed() {
    if (!active_) return;
    const Shown shown = now();
    // A snapshot equal to the one last sent writes nothing.
    if (sent_ && *sent_ == shown) return;
    send(shown);
    sent_ = shown;
}

void PanelLink::send(const Shown& s) {
    // In the dark blink phase the panel is only blanked, and the cursor is not sent.
    if (s.dark) {
        serial_.write(panel_blank());
        return;
    }
    // The display test lights every dot: the panel has its own page for that.
    const QString lit(kDisplayColumns, kBlockChar);
    if (s.line1 == lit && s.line2 == lit) {
        serial_.write(panel_test_page());
        return;
    }
    QByteArray out = panel_display_message(s.line1, s.line2);
    // The engine counts lines and columns from 1; the panel counts from 0.
    if (s.cursor) out += panel_cursor(s.cursor_line - 1, s.cursor_column - 1);
    serial_.write(out);
}

// Bytes from the panel are outside input: only the key table counts, and the
// engine's queue drops what it cannot hold.
void PanelLink::take_keys() {
    // The bytes are read even while the link is inactive, which empties the port's buffer; the
    // keys in them are dropped.
    const QByteArray bytes = serial_.read_all();
    if (!active_) return;
    for (const char b : bytes)
        if (const auto key = panel_key(b)) {
            // Each panel key is pressed and released at once, so it counts as a single keystroke.
            device_.put_key(*key);
            device_.release_key(*key);
        }
}

void PanelLink::line_error() {
    ++errors_;
    // Stopping makes the link inactive and emits activeChanged(false) if it was active.
    stop();
}

}  // namespace navlo::skua
