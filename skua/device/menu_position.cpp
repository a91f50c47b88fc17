// The own position (key 4) and the position entry that alerts and relays
// share: latitude and longitude, then the time of the fix.
#include "call_menus.h"

namespace navlo::skua {

namespace {

const QString kEditAccept = QStringLiteral("edit:CLR  accept:ENT");

// Where the fields stand in the entry's lines.
constexpr int kLatDegrees = 5, kLatMinutes = 8, kLatHemisphere = 11;
constexpr int kLonDegrees = 4, kLonMinutes = 8, kLonHemisphere = 11;
// Hour and minute columns in "time : __:__   UTC".
constexpr int kHourColumn = 7, kMinuteColumn = 10;

// Where a station with GPS is when the receiver has no fix yet.
constexpr Position kGpsSubstitute{5, 25, 'N', 55, 12, 'E', 0, 0};

// Zero-padded to two places: 7 gives "07".
QString two_digits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

}  // namespace

// Without GPS the stored position comes back unchanged, its time included. With GPS an unknown
// position becomes kGpsSubstitute, and the position time is the device clock's hour and minute.
Position CallMenus::own_position_now() const {
    Position p = state().own_position;
    if (!state().gps) return p;
    if (!position_known(p)) p = kGpsSubstitute;
    const QTime now = dev_.clock().time();
    p.hour = std::uint16_t(now.hour());
    p.minute = std::uint16_t(now.minute());
    return p;
}

void CallMenus::own_position() {
    const Position shown = own_position_now();
    Position p = shown;
    // Stored only when accepted with ENT and different from what was shown, so accepting it
    // untouched does not mark the lists changed.
    if (edit_position(p) == kEnt && p != shown) {
        state().own_position = p;
        dev_.lists_changed();
    }
}

// pos changes only on ENT. CLR enters a new position, which is then shown again for acceptance;
// any other key returns with pos unchanged.
std::uint8_t CallMenus::edit_position(Position& pos) {
    Position shown = pos;
    for (;;) {
        dev_.show(format_position(shown), kEditAccept);
        const std::uint8_t k = dev_.wait_confirm_or_clear();
        if (k == kEnt) pos = shown;
        if (k != kClr) return k;
        Position entered = shown;
        const std::uint8_t e = position_entry(entered);
        if (e != kEnt) return e;
        shown = entered;
    }
}

std::uint8_t CallMenus::position_entry(Position& p) {
    dev_.show(QStringLiteral("lat: __:__;_:N=2 S=8"), QStringLiteral("lon:___:__;_:W=4 E=6"));
    std::uint8_t k = dev_.edit_fields(1, QStringLiteral("     PP MM N"), QStringLiteral("    QQQ MM E"), true);
    if (k != kEnt) return k;
    const QString lat = dev_.line(1), lon = dev_.line(2);
    if (lat[kLatDegrees] == '_') {   // ENT at the first place: no position
        p = Position{};
        return kEnt;
    }
    // The columns follow the templates: latitude degrees at 5, minutes at 8 and hemisphere at 11;
    // longitude degrees take three places from 4.
    p.lat_degrees = lat.mid(kLatDegrees, 2).toUShort();
    p.lat_minutes = lat.mid(kLatMinutes, 2).toUShort();
    p.lat_hemisphere = lat[kLatHemisphere].toLatin1();
    p.lon_degrees = lon.mid(kLonDegrees, 3).toUShort();
    p.lon_minutes = lon.mid(kLonMinutes, 2).toUShort();
    p.lon_hemisphere = lon[kLonHemisphere].toLatin1();

    // The position time defaults to the device clock's hour and minute.
    const QTime now = dev_.clock().time();
    p.hour = std::uint16_t(now.hour());
    p.minute = std::uint16_t(now.minute());
    dev_.show(QStringLiteral("time : ") + two_digits(p.hour) + ':' + two_digits(p.minute) + QStringLiteral("   UTC"),
              kEditAccept);
    k = dev_.wait_confirm_or_clear();
    // ENT keeps the clock time and CLR lets the user type one; any other key returns as it is.
    if (k != kClr) return k;
    dev_.show(QStringLiteral("time : __:__   UTC"), QStringLiteral("          accept:ENT"));
    k = dev_.edit_fields(1, QStringLiteral("       99 99"), QString());
    if (k != kEnt) return k;
    p.hour = dev_.line(1).mid(kHourColumn, 2).toUShort();
    p.minute = dev_.line(1).mid(kMinuteColumn, 2).toUShort();
    return kEnt;
}

}  // namespace navlo::skua
