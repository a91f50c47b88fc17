// The link to the external control panel: a box with its own two-line
// display and keys on a serial line. While the link is active the panel
// mirrors the controller's display (one display message whenever what it
// shows changed) and its keys go into the engine's key queue. Any line
// error switches the link off.
#pragma once

#include "skua_device.h"
#include "tserial.h"

#include "device/settings.h"

#include <QByteArray>
#include <QObject>
#include <optional>

namespace navlo::skua {

// ---- the panel's byte formats ----
// Sent when the link opens; a version 1.6 panel first gets ESC "&P1".
QByteArray panel_init_sequence(bool version_16);
// ESC "&D" ESC "[" 0 ";" 0 "H" and both lines padded to 20 characters.
QByteArray panel_display_message(const QString& line1, const QString& line2);
// The cursor at a 0-based row and column, and hidden.
QByteArray panel_cursor(int row, int column);
QByteArray panel_cursor_off();
// The dark blink phase, and the display test's page of lit dots.
QByteArray panel_blank();
QByteArray panel_test_page();
// The key a byte from the panel stands for; nothing for any other byte.
std::optional<std::uint8_t> panel_key(char byte);

// ---- the panel's settings ("BEDIENTEIL") ----
struct PanelLineSettings {
    bool dtr = false;   // "FlowControl"
    bool rts = true;    // "RtsFlowControl"
    bool xon = false;   // "XonFlowControl"
    bool version_16 = true;   // "V16"
};
PanelLineSettings panel_line_settings(const Settings& s);
void store_panel_line_settings(Settings& s, const PanelLineSettings& line);
// "Port1".."Port4": the device paths of "COM1".."COM4" ("/dev/ttyS0".. when not set).
SerialPortPaths panel_port_paths(const Settings& s);
// "BaudRate" of the test window: 2400, 4800, 9600 or 14400; anything else is 9600.
BaudRate panel_test_rate(const Settings& s);
// The handshakes of `line` given to a port.
void apply_handshakes(TSerial& serial, const PanelLineSettings& line);

// The controller's side of the link.
class PanelLink : public QObject {
    Q_OBJECT
public:
    PanelLink(SkuaDevice& device, const SerialPortPaths& paths, QObject* parent = nullptr);

    TSerial& serial() { return serial_; }
    bool active() const { return active_; }
    int errors() const { return errors_; }

    // Takes the port from the device state and the handshakes and version from `line`.
    void init_extern(const PanelLineSettings& line);
    // With a port: opens it, writes the initialisation sequence and the
    // current display; the link is active only when the port opened.
    void start();
    // Closes the port; the link is inactive.
    void stop();
    // The engine's display changed: sends what the panel shows differently.
    void display_changed();

signals:
    void activeChanged(bool active);

private:
    // What the panel shows; a difference is sent.
    struct Shown {
        QString line1, line2;
        bool dark = false;
        bool cursor = false;
        int cursor_line = 1, cursor_column = 1;
        bool operator==(const Shown&) const = default;
    };
    Shown now() const;
    void send(const Shown& shown);
    void take_keys();
    void line_error();
    void set_active(bool on);

    SkuaDevice& device_;
    TSerial serial_;
    bool version_16_ = true;
    bool active_ = false;
    int errors_ = 0;
    std::optional<Shown> sent_;
};

}  // namespace navlo::skua
