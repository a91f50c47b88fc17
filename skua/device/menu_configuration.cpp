// The configuration (key 2) with its tests, the device clock, the automatic
// acknowledgement and the fixed information screens; the protected
// configuration (key 6 there) and the own identification (key 8).
#include "station_menus.h"

#include "device_clock.h"
#include "skua_settings.h"
#include "device/basetools.h"
#include "device/display_chars.h"


#include <algorithm>

namespace navlo::skua {

namespace {

constexpr int kProtectedKey = 6;
constexpr int kDisplayTestSeconds = 5;

// Items count from 1 so that item - 1 indexes kConfigItems; both must keep the same order.
enum ConfigItem { kSelftest = 1, kDateAndTime, kAutoAcknowledgement, kPrinter, kRadioConfig, kVersionNumber };
constexpr const char* kConfigItems[] = {"selftest", "date and time", "auto acknowledgement", "printer",
                                        "show radio config", "show version number"};
constexpr const char* kTests[] = {"modem test",   "display test",        "keyboard test",
                                  "printer test", "external alarm test", "radio input test"};
// Values count from 1 in the order of kTests, as selftest offers them through one_to(6).
enum Test { kModemTest = 1, kDisplayTest, kKeyboardTest, kPrinterTest };
constexpr const char* kAutoAckKinds[] = {"selective call", "polling call", "position request"};
constexpr const char* kPrintItems[] = {"print selection", "characters / line", "normal / test mode"};

const QString kEditAccept = QStringLiteral("edit:CLR accept:ENT");

// Builds the 1-based values the choice menus offer: one_to(3) gives {1, 2, 3}, and zero or less
// gives an empty list.
std::vector<int> one_to(int n) {
    std::vector<int> v;
    for (int i = 1; i <= n; ++i) v.push_back(i);
    return v;
}

// Turns a 1-based menu value into its table text, so names(kTests)(2) yields "display test". The
// lambda holds a reference to the table, and every table passed here is a namespace-level array.
template <std::size_t N>
std::function<QString(int)> names(const char* const (&table)[N]) {
    return [&table](int i) { return QString::fromLatin1(table[i - 1]); };
}

// The first page of the display test: the character codes 32..71.
QString codes_from(int first) {
    QString s;
    // Fills one display line with consecutive character codes, one per column; the two calls on
    // the first page start at 32 and 52.
    for (int c = first; c < first + kDisplayColumns; ++c) s += QChar(c);
    return s;
}

// The keyboard test: where each key's digit or word stands.
struct KeyMark {
    std::uint8_t key;
    int line, column, length;   // column from 0
};
constexpr KeyMark kKeyMarks[] = {
    {kDigit0, 1, 10, 1}, {1, 1, 11, 1}, {2, 1, 12, 1}, {3, 1, 13, 1}, {4, 1, 14, 1},   {5, 1, 15, 1},
    {6, 1, 16, 1},       {7, 1, 17, 1}, {8, 1, 18, 1}, {9, 1, 19, 1}, {kClr, 2, 0, 3}, {kCall, 2, 5, 4},
    {kNext, 2, 10, 4},
};

// "dd mm  yyyy hh mm ss" as the clock entry leaves it; nothing unless it is a real date and time.
std::optional<QDateTime> entered_date_time(const QString& line) {
    // Reads n characters from column at as a number; a non-numeric field reads 0, which makes the
    // date or time invalid, so nothing is returned.
    const auto number = [&line](int at, int n) { return line.mid(at, n).toInt(); };
    // Day at column 0, month at 3 and year at 7, after the double blank; hour, minute and second
    // follow at 12, 15 and 18.
    const QDate date(number(7, 4), number(3, 2), number(0, 2));
    const QTime time(number(12, 2), number(15, 2), number(18, 2));
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    // The entered values are taken as UTC.
    return QDateTime(date, time, Qt::UTC);
}

constexpr int kMmsiColumn = 6;   // "MMSI: " then nine digits

}  // namespace

void StationMenus::own_identification() {
    // Shows the stored own MMSI as it stands, with no trimming and no missing-number text, until
    // RESET.
    dev_.show(QStringLiteral("own identification"), state().own_mmsi);
    dev_.wait_reset();
}

// Returns the key that closed the confirm wait; configuration reads it back afterwards through
// dev_.key().
std::uint8_t StationMenus::until_ent(const QString& line1, const QString& line2) {
    dev_.show(line1, line2);
    return dev_.wait_confirm();
}

void StationMenus::configuration() {
    // The menu starts at the first item each time it opens; NEXT walks through the items and ENT
    // runs the one shown.
    int item = kSelftest;
    for (;;) {
        dev_.show(QStringLiteral("select configuration"), QString::fromLatin1(kConfigItems[item - 1]));
        const std::uint8_t k = dev_.wait_for({kNext, kEnt, kProtectedKey});
        if (unwinds(k)) return;
        // Wraps after the last item: with six items, item 6 gives 6 % 6 + 1 = 1.
        if (k == kNext) item = item % int(std::size(kConfigItems)) + 1;
        if (k == kProtectedKey) protected_configuration();
        if (k == kEnt) {
            switch (item) {
            case kSelftest: selftest(); break;
            case kDateAndTime: date_and_time(); break;
            case kAutoAcknowledgement: auto_acknowledgement(); break;
            case kPrinter:
                menus_.choose(QStringLiteral("select print config"), one_to(3), 1, names(kPrintItems));
                break;
            case kRadioConfig:
                until_ent(QStringLiteral("6330 4800 Bd no ackn"), QStringLiteral("sim  trx hook- cd-  "));
                break;
            case kVersionNumber:
                until_ent(QStringLiteral("Navlo version."), QString::fromLatin1(kVersion));
                break;
            }
        }
        // The key a sub-screen ended on stays in dev_.key(), so an unwinding key there also leaves
        // this menu instead of showing it again.
        if (unwinds(dev_.key())) return;
    }
}

void StationMenus::selftest() {
    int test = kModemTest;
    for (;;) {
        // The last test run stays preselected when the test menu returns; any key but ENT leaves
        // selftest.
        const CallMenus::Choice ch = menus_.choose(QStringLiteral("select testmode"), one_to(6), test, names(kTests));
        if (ch.key != kEnt) return;
        test = ch.value;
        switch (test) {
        case kModemTest: dev_.self_test(); break;
        case kDisplayTest: display_test(); break;
        case kKeyboardTest: keyboard_test(); break;
        case kPrinterTest:
            menus_.ask(QStringLiteral("printer test"), QStringLiteral("1200 Bd  8Bit  noPar"));
            break;
        }
        if (unwinds(dev_.key())) return;
    }
}

void StationMenus::display_test() {
    const QString black(kDisplayColumns, kBlockChar);
    // Four pages in turn: the codes from 32, two pages of letters and signs, and full blocks on
    // both lines.
    const std::pair<QString, QString> pages[] = {
        {codes_from(32), codes_from(52)},
        {QStringLiteral("HIJKLMNOPQRSTUVWXYZ["), QStringLiteral("#]^_'abcdefghijklmno")},
        {QStringLiteral("pqrstuvwxyz{"), QString()},
        {black, black},
    };
    for (const auto& [line1, line2] : pages) {
        dev_.show(line1, line2);
        // hold returns the key pressed during the wait; an unwinding key stops the test before the
        // closing prompt.
        if (unwinds(hold(kDisplayTestSeconds))) return;
    }
    menus_.ask(QStringLiteral("end of display test"), QString());
}

void StationMenus::keyboard_test() {
    dev_.show(QStringLiteral("press key:0123456789"), QStringLiteral("CLR  CALL NEXT"));
    for (;;) {
        const std::uint8_t k = menus_.any_key();
        // ENT ends the test normally; keys not listed in kKeyMarks leave the screen as it is.
        if (unwinds(k) || k == kEnt) return;
        for (const KeyMark& m : kKeyMarks)
            if (m.key == k) dev_.set_line(m.line, dev_.line(m.line).replace(m.column, m.length, QString(m.length, ' ')));
        dev_.refresh_display();
    }
}

// The entry moves the device's own clock only (a simulated offset); the
// computer's clock is never touched.
void StationMenus::date_and_time() {
    for (;;) {
        // The device clock is read again on each pass, so an accepted entry shows at once.
        const QString now = date_time_text(call_time(dev_.clock()));
        dev_.show(now, kEditAccept);
        // Only CLR opens the entry; ENT or any other key leaves.
        if (dev_.wait_confirm_or_clear() != kClr) return;
        dev_.show(now, QStringLiteral("__ __  ____ __:__:__"));
        const std::uint8_t k = dev_.edit_fields(2, QString(), QStringLiteral("99 99  9999 99 99 99"));
        if (unwinds(k)) return;
        // A key other than ENT, or a date or time that does not exist, keeps the clock and shows
        // it again.
        if (const auto entered = entered_date_time(dev_.line(2)); k == kEnt && entered) dev_.set_clock(*entered);
    }
}

void StationMenus::auto_acknowledgement() {
    // Member pointers in the order of kAutoAckKinds, so choice value v selects settings[v - 1].
    std::uint8_t DeviceState::*const settings[] = {&DeviceState::auto_ack_selective, &DeviceState::auto_ack_polling,
                                                   &DeviceState::auto_ack_position};
    for (;;) {
        dev_.show(QStringLiteral("sel:%1 pol:%2 pos:%3")
                      .arg(state().auto_ack_selective)
                      .arg(state().auto_ack_polling)
                      .arg(state().auto_ack_position),
                  kEditAccept);
        if (dev_.wait_confirm_or_clear() != kClr) return;
        // The kind menu always starts at selective call; any key but ENT leaves.
        const CallMenus::Choice kind = menus_.choose(QStringLiteral("select auto ackn"), one_to(3), 1, names(kAutoAckKinds));
        if (kind.key != kEnt) return;
        std::uint8_t& setting = state().*settings[kind.value - 1];
        // The current state is offered first and preselected, so ENT at once keeps it: with the
        // setting on, the values are {1, 0}.
        const CallMenus::Choice on = menus_.choose(
            QString::fromLatin1(kAutoAckKinds[kind.value - 1]), {setting ? 1 : 0, setting ? 0 : 1}, setting ? 1 : 0,
            [](int v) { return v ? QStringLiteral("auto ackn ON") : QStringLiteral("auto ackn OFF"); });
        if (on.key != kEnt) return;
        // The chosen value, 1 for ON and 0 for OFF, goes straight into the device state.
        setting = std::uint8_t(on.value);
        dev_.lists_changed();
    }
}

// The own MMSI changes only to nine digits ended with ENT; ENT on the
// untouched field clears it. Every other way out keeps it.
void StationMenus::protected_configuration() {
    // Evaluated again on every pass, because storing an MMSI without a hardware key closes access.
    const auto open = [this] { return mmsi_missing(state().own_mmsi) || state().hardware_key != 0; };
    if (!open()) {
        menus_.ask(QStringLiteral("protected config"), QStringLiteral("sorry, no hardkey"));
        return;
    }
    dev_.show(QStringLiteral("protected config"), QStringLiteral("input code: _"));
    // Only the access code key goes on; anything else ends the wait and leaves.
    if (dev_.wait_for({kAccessCodeKey}) != kAccessCodeKey) return;
    for (;;) {
        const QString mmsi = trim_blanks(state().own_mmsi);
        dev_.show(QStringLiteral("own identification"),
                  QStringLiteral("MMSI: ") + (mmsi_missing(mmsi) ? QStringLiteral("no mmsi") : mmsi));
        if (dev_.wait_confirm_or_clear() != kClr) return;
        // Without access, CLR only shows the MMSI again.
        if (!open()) continue;
        dev_.show(QStringLiteral("own identification"), QStringLiteral("MMSI: _________"));
        if (dev_.edit_fields(2, QString(), QStringLiteral("      999999999"), true) != kEnt) return;
        // Takes kMmsiChars characters after "MMSI: ", where editing began.
        const QString typed = dev_.line(2).mid(kMmsiColumn, kMmsiChars);
        // Complete only when every position holds a digit, so a partly typed number is never
        // stored.
        const bool complete = typed.size() == kMmsiChars && std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); });
        if (complete) state().own_mmsi = typed;
        else if (mmsi_missing(typed)) state().own_mmsi.clear();
        dev_.lists_changed();
    }
}

}  // namespace navlo::skua
