// The menu tree, its settings lists and option lists, the level settings,
// the UTC offset editor and the MMSI/GPS page.
#include "menu_screens.h"

#include "auklet_settings.h"
#include "display_primitives.h"
#include "kv_device.h"

#include <algorithm>

namespace navlo::auklet {

namespace {
// The full root has the two DSC entries first; the short root lacks them, so root_menu adds 2 to
// its index to keep the same segment digits.
const char* const kFullRoot = "DSC-Calls>|DSC Settings>|Radio Settings>|Configuration>|MMSI/GPS Info>";
const char* const kShortRoot = "Radio Settings>|Configuration>|MMSI/GPS Info>";
const char* const kDscSettings =
    "Position Input>|Individual ID>|Group ID>|Individual ACK:^Manual>|Position ACK:^Manual>|Test ACK:^Manual|"
    "CH 16 Switch^Auto|DSC Data Output:^OFF|Alarm|Ch 70 SQL Level:^3|DSC Loop Test";
// Soft-key labels of the option and noise-cancel lists: EXIT, BACK, a blank third key and ENT.
const char* const kOptionBand = "EXIT|BACK||ENT";
const char* const kAtisIdentity = "9211020726";

// An option list: its items, the setting it shows and stores.
struct OptionList {
    // segment is the path segment that opens the list; setting is the Controller key it reads and
    // writes.
    const char* segment;
    const char* title;
    const char* items;
    const char* setting;
    bool flag_on_first;   // a yes/no setting: item 0 is "on"
    bool written_now;     // into the settings file at once
    bool back_two;        // BACK removes the last two characters (the sub-lists of "NOICE CANCEL")
};
// Looked up by option_for through the last path segment.
constexpr OptionList kOptionLists[] = {
    {"KEYBEEP", "KEY BEEP", "ON|OFF", "KEYBEEP", true, true, false},
    {"NOICECANCEL0", "NOICE CANCEL", "OFF|1|2|3", "NOICECANCELRX", false, false, true},
    {"NOICECANCEL1", "NOICE CANCEL", "OFF|ON", "NOICECANCELTX", false, false, true},
    {"DUALTRIWATCH", "DUAL/TRI-WATCH", "Dualwatch|Tri-watch", "DUALTRI", false, false, false},
    {"CHANGROUP", "RADIO SETTINGS", "INT|DSC|ATIS", "CHANGROUP", false, false, false},
};

// A 0..max value changed with the arrows on the level screen; its segment is also the setting key.
struct LevelSetting {
    const char* segment;
    const char* title;
    int max;
};
constexpr LevelSetting kLevelSettings[] = {{"BACKLIGHT", "BACKLIGHT", 7}, {"DISPLAYCONTRAST", "DISPLAY CONTRAST", 8}};

// The option list or level setting a segment names ("KEYBEEP" or, waiting, "KEYBEEPA"); null for others.
const OptionList* option_for(const QString& segment) {
    // The form with a trailing "A" is the list after it has set its first selection; both forms
    // find the same entry.
    for (const OptionList& o : kOptionLists)
        if (segment == QLatin1String(o.segment) || segment == QLatin1String(o.segment) + 'A') return &o;
    return nullptr;
}
const LevelSetting* level_for(const QString& segment) {
    for (const LevelSetting& l : kLevelSettings)
        if (segment == QLatin1String(l.segment)) return &l;
    return nullptr;
}

// Pads to two digits: 5 gives "05"; values of 100 or more are not cut.
QString two_digits(int v) { return QString::number(v).rightJustified(2, '0'); }

// "01:30", "-01:30" for a signed hhmm.
QString offset_text(int hhmm) { return (hhmm < 0 ? "-" : "") + two_digits(std::abs(hhmm) / 100) + ':' + two_digits(std::abs(hhmm) % 100); }
}  // namespace

// Whole compares the entire path, Last the last segment and LastTwo the last two segments with the
// "|" between them. The first matching entry in table order runs.
std::span<const MenuScreens::Route> MenuScreens::routes() {
    static const Route table[] = {
        {Match::Whole, "M", &MenuScreens::root_menu},
        {Match::Whole, "M0", &MenuScreens::calls_menu},
        {Match::Whole, "M0A1", &MenuScreens::compose_start},
        {Match::Whole, "M0A3", &MenuScreens::compose_start},
        {Match::Whole, "M0A4", &MenuScreens::compose_start},
        {Match::Whole, "M0A8", &MenuScreens::compose_start},
        {Match::Last, "TS", &MenuScreens::compose_to_station},
        {Match::Last, "PR", &MenuScreens::compose_category},
        {Match::Last, "CH", &MenuScreens::compose_channel},
        {Match::Last, "SC", &MenuScreens::compose_summary},
        {Match::Last, "GETACKCHAN", &MenuScreens::compose_channel},
        {Match::Whole, "M0A5", &MenuScreens::distress_call_start},
        {Match::Last, "NATURE", &MenuScreens::nature_list},
        {Match::Last, "SHOWPOSITION", &MenuScreens::call_position_page},
        {Match::Last, "DRPOSITION", &MenuScreens::call_position_page},
        {Match::Last, "CSLAT", &MenuScreens::position_start},
        {Match::Last, "WAITFORDISTRESS", &MenuScreens::wait_for_distress_start},
        {Match::Last, "WAITFORDISTRESS2", &MenuScreens::wait_for_distress},
        {Match::Whole, "M0A0", &MenuScreens::relay_to_station},
        {Match::Whole, "M0A0|Individual", &MenuScreens::relay_individual},
        {Match::Whole, "M0A0|All Ships", &MenuScreens::relay_all_ships},
        {Match::Last, "DRLIST", &MenuScreens::relay_list},
        {Match::Last, "SHOWDRCALL", &MenuScreens::relay_summary},
        {Match::Whole, "M0A2", &MenuScreens::answer_list},
        {Match::Whole, "M0A9", &MenuScreens::answer_list},
        {Match::Whole, "M0A6", &MenuScreens::received_log_menu},
        {Match::Whole, "RCVDLOG", &MenuScreens::received_log_menu},
        {Match::Whole, "M0A60", &MenuScreens::log_list},
        {Match::Whole, "M0A61", &MenuScreens::log_list},
        {Match::Whole, "RCVDLOG0", &MenuScreens::log_list},
        {Match::Whole, "RCVDLOG1", &MenuScreens::log_list},
        {Match::Whole, "M0A7", &MenuScreens::log_list},
        {Match::Last, "RCVLOG-INFO", &MenuScreens::info_open},
        {Match::Last, "RCVLOG-INFO2", &MenuScreens::call_info_page},
        {Match::Last, "AREYOUSURE", &MenuScreens::delete_confirm},
        {Match::Last, "RECEIVEACK", &MenuScreens::acknowledge_menu},
        {Match::Last, "RECEIVEINFO", &MenuScreens::info_open},
        {Match::Last, "RECEIVE-INFO", &MenuScreens::info_open},
        {Match::Last, "RECEIVEINFO2", &MenuScreens::call_info_page},
        {Match::Last, "RECEIVE-INFO2", &MenuScreens::call_info_page},
        {Match::Whole, "M1", &MenuScreens::dsc_settings},
        {Match::Whole, "M2", &MenuScreens::radio_settings},
        {Match::Whole, "M2A", &MenuScreens::radio_settings},
        {Match::Whole, "M3", &MenuScreens::configuration},
        {Match::Whole, "M3A", &MenuScreens::configuration},
        {Match::Whole, "M4", &MenuScreens::info_start},
        {Match::Whole, "M|M4SHOW", &MenuScreens::info_page},
        {Match::Last, "NOICECANCEL", &MenuScreens::noise_cancel},
        {Match::Last, "UTCOFFSET", &MenuScreens::utc_editor},
        {Match::Last, "UTCOFFSETA", &MenuScreens::utc_editor},
        {Match::Last, "POSINPUTLAT", &MenuScreens::position_start},
        {Match::Last, "IID", &MenuScreens::book_start},
        {Match::Last, "GID", &MenuScreens::book_start},
        {Match::Last, "IIDA", &MenuScreens::book_list},
        {Match::Last, "GIDA", &MenuScreens::book_list},
        {Match::LastTwo, "IIDA|ADD", &MenuScreens::book_entry_start},
        {Match::LastTwo, "GIDA|ADD", &MenuScreens::book_entry_start},
        {Match::LastTwo, "IIDA|EDIT", &MenuScreens::book_entry_start},
        {Match::LastTwo, "GIDA|EDIT", &MenuScreens::book_entry_start},
        {Match::LastTwo, "INPUT|A", &MenuScreens::book_name_start},
        {Match::LastTwo, "INPUT|V", &MenuScreens::book_store},
        {Match::Last, "DEL", &MenuScreens::book_delete},
        {Match::LastTwo, "DEL|A", &MenuScreens::book_delete_confirm},
        {Match::Whole, "CHANNAME", &MenuScreens::channel_name_start},
        {Match::Whole, "CHANNAME|INPUTV", &MenuScreens::channel_name_store},
    };
    return table;
}

// Checks entry screens by whole path, then option lists and level settings by last segment, then
// the route table; returns false when nothing matches.
bool MenuScreens::run() {
    if (entries_.contains(mask().text())) {
        entry_screen();
        return true;
    }
    const QString last = mask().last();
    if (option_for(last)) {
        option_list();
        return true;
    }
    if (level_for(last)) {
        level_setting();
        return true;
    }
    for (const Route& r : routes()) {
        // For LastTwo, a path "M1|IIDA|ADD" gives "IIDA|ADD"; a path with fewer "|" than asked for
        // is compared whole.
        const QString tail = r.how == Match::Whole ? mask().text() : mask().last(r.how == Match::Last ? 1 : 2);
        if (tail == QLatin1String(r.name)) {
            (this->*r.run)();
            return true;
        }
    }
    return false;
}

// ---- helpers ---------------------------------------------------------------------

int MenuScreens::key() const { return d_.key_; }
void MenuScreens::use_key() { d_.use_key(); }
MaskPath& MenuScreens::mask() { return d_.mask_; }
void MenuScreens::clear_picture() { d_.canvas_.clear(); }

// DSC menus are usable in the DSC group, or in the INT group when the INT_DSC flag is set.
bool MenuScreens::dsc_usable() const {
    const int g = d_.group();
    return g == kChannelGroupDsc || (g == kChannelGroupInt && d_.station_.settings().flag(kController, "INT_DSC"));
}

// Clamping first means a list that shrank since the last pass cannot leave its selection outside;
// a key that did nothing is not used up.
ListKey MenuScreens::step_list(const ListMenu& m, ListState& s) {
    keep_inside(m, s);
    const ListKey k = list_key(m, s, key());
    if (k != ListKey::None) use_key();
    return k;
}

// A null band draws no soft-key row; otherwise each "|" piece is one label and an empty piece
// leaves that key blank. title_ keeps the title of the list drawn last.
void MenuScreens::show_list(const ListMenu& m, const ListState& s, const char* band) {
    clear_picture();
    draw_list(d_.canvas_, m, s);
    if (band) {
        std::vector<BandLabel> labels;
        for (const QString& l : QString::fromLatin1(band).split('|')) labels.push_back({l});
        draw_band(d_.canvas_, labels, 0);
    }
    title_ = m.title;
}

// ---- the menu tree ------------------------------------------------------------------

void MenuScreens::root_menu() {
    // The appended digit is the entry's place in the full root, so Radio Settings opens "M2"
    // either way: short index 0 plus 2 gives 2.
    const bool full = dsc_usable();
    const ListMenu m{QStringLiteral("MENU"), menu_items(QString::fromLatin1(full ? kFullRoot : kShortRoot)), 0};
    ListState& s = remembered_[m.title];
    switch (step_list(m, s)) {
    case ListKey::Open: return mask().append(QString::number(s.selected + (full ? 0 : 2)));
    case ListKey::Back: case ListKey::Exit: return mask().clear();
    default: return show_list(m, s);
    }
}

// opens pairs a selected index with the segment ENT appends; an index not listed does nothing and
// the list is drawn again.
void MenuScreens::settings_list(const ListMenu& m, std::initializer_list<std::pair<int, const char*>> opens) {
    ListState& s = remembered_[m.title];
    if (key() == code::kSoft1 + 2) return use_key(), mask().clear();   // soft key 3 exits as well
    switch (step_list(m, s)) {
    case ListKey::Open:
        for (const auto& [index, segment] : opens)
            if (index == s.selected) return mask().append('|' + QString::fromLatin1(segment));
        break;
    // BACK from any settings list returns to the root menu path "M".
    case ListKey::Back: return mask().set(QStringLiteral("M"));
    case ListKey::Exit: return mask().clear();
    default: break;
    }
    show_list(m, s);
}

void MenuScreens::dsc_settings() {
    ListMenu m{QStringLiteral("DSC SETTINGS"), menu_items(QString::fromLatin1(kDscSettings)), 1};
    // With the GPS flag set, item 0 (Position Input) cannot be selected.
    if (d_.station_.settings().flag(kController, "GPS")) m.min_index = 1;   // the position comes from the receiver
    settings_list(m, {{0, "POSINPUTLAT"}, {1, "IID"}, {2, "GID"}});
}

void MenuScreens::radio_settings() {
    // Entering "M2" first becomes "M2A"; the list is drawn when the handler runs for "M2A", which
    // the route table also sends here.
    if (mask() == QStringLiteral("M2")) return mask().append(QStringLiteral("A"));
    const Settings& st = d_.station_.settings();
    static const char* const kGroups[] = {"INT", "DSC", "ATIS"};
    // The shown values are read from the settings on each pass, so a value stored by a sub-list
    // shows at once; the channel group is clamped to 0..2 before indexing kGroups.
    const QString items = QStringLiteral("Scan Type:^Priority>|Scan Timer:^OFF>|Dual/Tri-Watch^") +
                          (st.integer(kController, "DUALTRI") ? "TRI" : "DUAL") + ">|CHAN Group:^" +
                          kGroups[std::clamp(d_.group(), 0, 2)] + '>';
    settings_list({QStringLiteral("RADIO SETTINGS"), menu_items(items), 1}, {{2, "DUALTRIWATCH"}, {3, "CHANGROUP"}});
}

void MenuScreens::configuration() {
    if (mask() == QStringLiteral("M3")) return mask().append(QStringLiteral("A"));
    const Settings& st = d_.station_.settings();
    QString items = QStringLiteral("Backlight:^") + QString::number(st.integer(kController, "BACKLIGHT")) +
                    ">|Display Contrast^" + QString::number(st.integer(kController, "DISPLAYCONTRAST")) +
                    ">|Key Beep:^" + (st.flag(kController, "KEYBEEP") ? "ON" : "OFF") +
                    ">|Key Assignment>|UTC Offset:^" + offset_text(st.integer(kController, "UTCOFFSET"));
    // Only the KV8 lists Noice Cancel at index 5; on the other model index 5 is Inactivity Timer,
    // which has no entry in opens.
    items += d_.kv8() ? ">|Noice Cancel|Inactivity Timer>|Remote ID:^15>" : ">|Inactivity Timer>|Remote ID:^15>";
    const ListMenu m{QStringLiteral("CONFIGURATION"), menu_items(items), 1};
    if (d_.kv8())
        settings_list(m, {{0, "BACKLIGHT"}, {1, "DISPLAYCONTRAST"}, {2, "KEYBEEP"}, {4, "UTCOFFSET"}, {5, "NOICECANCEL"}});
    else
        settings_list(m, {{0, "BACKLIGHT"}, {1, "DISPLAYCONTRAST"}, {2, "KEYBEEP"}, {4, "UTCOFFSET"}});
    // Opening Noice Cancel resets its list state, so its list starts on the first row.
    if (mask().last() == QLatin1String("NOICECANCEL")) noise_cancel_ = {};
}

void MenuScreens::info_start() {
    info_first_ = 1;
    mask().set(QStringLiteral("M|M4SHOW"));
}

void MenuScreens::info_page() {
    const AukletPosition& p = d_.position_;
    // Latitude, longitude and UTC are shown only when both a time and a position are known;
    // otherwise dashes.
    const bool known = p.has_time() && p.has_position();
    // coded is degrees times 100 plus minutes and fraction the four decimal digits: lat 5230 with
    // fraction 1234 gives "52°30.1234".
    const auto coordinate = [](int coded, int fraction, int degree_digits, const QString& side) {
        return QString::number(coded / 100).rightJustified(degree_digits, '0') + QChar(0xB0) + two_digits(coded % 100) +
               '.' + QString::number(fraction).rightJustified(4, '0') + ' ' + side;
    };
    const QStringList lines = {
        QStringLiteral("MMSI: ") + d_.station_.own_mmsi(),
        QStringLiteral("ATIS: ") + QString::fromLatin1(kAtisIdentity),
        known ? QStringLiteral("LAT  ") + coordinate(p.lat, p.lat_fraction, 2, p.ns)
              : QStringLiteral("LAT  --\u00b0--.-----"),
        known ? QStringLiteral("LON ") + coordinate(p.lon, p.lon_fraction, 3, p.ew)
              : QStringLiteral("LON ---\u00b0--.-----"),
        known ? QStringLiteral("UTC: ") + two_digits(p.hour) + ':' + two_digits(p.minute) : QStringLiteral("UTC: --:--"),
        QStringLiteral("SOG: ---.-kt"),
        QStringLiteral("COG: ---.-\u00b0"),
        QStringLiteral("SW Ver: 1.20"),
    };
    switch (key()) {
    // The first shown line stays within 1..5, as the page has eight lines.
    case code::kUp: info_first_ = std::max(1, info_first_ - 1); break;
    case code::kDown: info_first_ = std::min(int(lines.size()) - 3, info_first_ + 1); break;
    case code::kSoft1: return use_key(), mask().clear();
    case code::kSoft1 + 1: case code::kClear: return use_key(), mask().back();
    default: break;
    }
    // Every other key is used up too, so no key on this page reaches a later handler.
    use_key();
    clear_picture();
    draw_text_page(d_.canvas_, QStringLiteral("MMSI/GPS INFO"), lines, info_first_);
    draw_band(d_.canvas_, {{QStringLiteral("EXIT")}, {QStringLiteral("BACK")}, {}, {}}, 0);
}

// ---- settings screens ------------------------------------------------------------------

void MenuScreens::option_list() {
    const QString last = mask().last();
    // Only called from run after option_for matched the same segment, so the pointer is not null.
    const OptionList& o = *option_for(last);
    Settings& st = d_.station_.settings();
    const QString setting = QString::fromLatin1(o.setting);
    // For yes/no lists item 0 is on, so a set flag selects 0 and a cleared one 1; other lists use
    // the stored integer as the index.
    const int current = o.flag_on_first ? (st.flag(kController, setting) ? 0 : 1) : st.integer(kController, setting);
    ListMenu m{QString::fromLatin1(o.title), menu_items(QString::fromLatin1(o.items)), 4};
    // The current value gets the check mark; a stored value outside the items marks none.
    if (current >= 0 && current < m.count()) m.items[current].prepend('~');
    if (!last.endsWith('A')) {   // entered, or a value just stored: wait with the current value selected
        option_ = {0, current};
        keep_inside(m, option_);
        return mask().append(QStringLiteral("A"));
    }
    switch (step_list(m, option_)) {
    case ListKey::Open: {
        const int v = option_.selected;
        // Flags marked written_now go through store_flag, other flags through set_flag, and
        // integer lists store the selected index.
        if (o.flag_on_first && o.written_now) st.store_flag(kController, setting, v == 0);
        else if (o.flag_on_first) st.set_flag(kController, setting, v == 0);
        else st.set_int(kController, setting, v);
        // Dropping the trailing "A" runs the entry branch again, which reads the new value, moves
        // the check mark and selects it.
        return mask().set(mask().text().chopped(1));
    }
    case ListKey::Exit: return mask().clear();
    // A noise-cancel sub-list path ends in "NOICECANCEL0A" or "NOICECANCEL1A", so chopping two
    // characters returns to "NOICECANCEL"; other lists drop their whole segment.
    case ListKey::Back: return o.back_two ? mask().set(mask().text().chopped(2)) : mask().back();
    default: break;
    }
    show_list(m, option_, kOptionBand);
}

void MenuScreens::noise_cancel() {
    const Settings& st = d_.station_.settings();
    static const char* const kRx[] = {"OFF", "1", "2", "3"};
    // RX is clamped to 0..3 before indexing; TX shows ON for any nonzero value.
    const QString items = QStringLiteral("RX:^") + kRx[std::clamp(st.integer(kController, "NOICECANCELRX"), 0, 3)] +
                          "|TX:^" + (st.integer(kController, "NOICECANCELTX") ? "ON" : "OFF");
    const ListMenu m{QStringLiteral("NOICE CANCEL"), menu_items(items), 4};
    switch (step_list(m, noise_cancel_)) {
    // ENT appends 0 or 1, opening the NOICECANCEL0 (RX) or NOICECANCEL1 (TX) option list.
    case ListKey::Open: return mask().append(QString::number(noise_cancel_.selected));
    case ListKey::Exit: return mask().clear();
    case ListKey::Back: return mask().back();
    default: break;
    }
    show_list(m, noise_cancel_, kOptionBand);
}

void MenuScreens::level_setting() {
    const LevelSetting& l = *level_for(mask().last());
    Settings& st = d_.station_.settings();
    const QString setting = QString::fromLatin1(l.segment);
    const int value = st.integer(kController, setting);
    switch (key()) {
    // Each press moves the value by one and stops at 0 and at max without wrapping: BACKLIGHT at 7
    // stays 7.
    case code::kUp: case code::kRight: st.set_int(kController, setting, std::min(l.max, value + 1)); break;
    case code::kDown: case code::kLeft: st.set_int(kController, setting, std::max(0, value - 1)); break;
    // CLEAR and soft key 1 go to the channel screen; ENT and soft keys 2 and 4 return to the list
    // that opened this setting.
    case code::kClear: case code::kSoft1: return use_key(), d_.leave_to_channel_screen();
    case code::kEnt: case code::kSoft1 + 1: case code::kSoft1 + 3: return use_key(), mask().back();
    default: break;
    }
    use_key();
    // The level screen is rebuilt from the stored value, so it shows any change made by this key.
    d_.level_ = LevelScreen{QString(), 0, l.max, st.integer(kController, setting), 1, false};
    clear_picture();
    draw_level_screen(d_.canvas_, *d_.level_);
    draw_title_bar(d_.canvas_, QString::fromLatin1(l.title));
}

// ---- UTC offset ------------------------------------------------------------------------

namespace {
// Cursor positions are 1-based over the six characters sign, h, h, colon, m, m; position p is
// character p - 1.
constexpr int kSign = 1, kHourTens = 2, kHourOnes = 3, kColon = 4, kMinuteTens = 5;

// Up or down on one position of sign + "hh:mm", wrapping within the digit's range.
void step_offset(QString& t, int position, int step) {
    if (position == kSign) {
        t[0] = t[0] == '+' ? '-' : '+';   // a blank counts as not "+"
        return;
    }
    // Hour tens run 0..1 and hour ones 0..4 when the tens is 1, so hours stay within 0..14; minute
    // tens run 0..5 and every other digit 0..9.
    const int hour_ones_max = t[kHourTens - 1] == '1' ? 4 : 9;
    const int max = position == kHourTens ? 1 : position == kHourOnes ? hour_ones_max : position == kMinuteTens ? 5 : 9;
    // Adding max + 1 before the modulo keeps a down step non-negative: hour tens 0 stepped down
    // gives (0 - 1 + 2) % 2 = 1.
    const int v = (t[position - 1].digitValue() + step + max + 1) % (max + 1);
    t[position - 1] = QChar('0' + v);
    // Raising the hour tens to 1 pulls an hour ones above 4 down to 4: "09" becomes "14".
    if (t[kHourTens - 1] == '1' && t[kHourOnes - 1] > '4') t[kHourOnes - 1] = '4';
}
}  // namespace

void MenuScreens::utc_editor() {
    Settings& st = d_.station_.settings();
    // On entry the stored offset becomes text and the cursor starts on the sign; the appended "A"
    // sends later passes to the editing branch.
    if (mask().last() == QLatin1String("UTCOFFSET")) {
        const int v = st.integer(kController, "UTCOFFSET");
        const QString digits = offset_text(v);
        utc_text_ = v < 0 ? digits : ' ' + digits;   // a positive sign shows as a blank until changed
        utc_cursor_ = kSign;
        return mask().append(QStringLiteral("A"));
    }
    switch (key()) {
    case code::kLeft:
        // Left and right skip the colon at position 4 and stop at the sign (1) and at the minute
        // ones (6).
        utc_cursor_ = std::max(kSign, utc_cursor_ - 1);
        if (utc_cursor_ == kColon) --utc_cursor_;
        break;
    case code::kRight:
        utc_cursor_ = std::min(6, utc_cursor_ + 1);
        if (utc_cursor_ == kColon) ++utc_cursor_;
        break;
    case code::kUp: case code::kDown: step_offset(utc_text_, utc_cursor_, key() == code::kUp ? 1 : -1); break;
    case code::kEnt: case code::kSoft1 + 3: {
        // The text is read back as hhmm: " 01:30" gives 130, stored as -130 only when the sign is
        // "-".
        const int hhmm = utc_text_.mid(1, 2).toInt() * 100 + utc_text_.mid(4, 2).toInt();
        st.set_int(kController, "UTCOFFSET", utc_text_[0] == '-' ? -hhmm : hhmm);
        use_key();
        mask().back();
        return;
    }
    case code::kSoft1: return use_key(), mask().clear();
    case code::kSoft1 + 1: case code::kClear: return use_key(), mask().back();
    default: break;
    }
    use_key();
    clear_picture();
    DisplayCanvas& c = d_.canvas_;
    draw_title_bar(c, QStringLiteral("UTC OFFSET"), true, true);
    draw_fixed_soft_keys(c, 1);
    constexpr int kTextX = 76, kY = 38;
    c.box(span(kTextX - 8, kY - 8, kTextX + 56, kY + 22));
    c.text(kTextX, kY, utc_text_, kFixed);
    // The cursor's character is drawn again in background ink, 8 pixels per character from the
    // text start, to mark the cursor.
    c.text(kTextX + 8 * (utc_cursor_ - 1), kY, utc_text_.mid(utc_cursor_ - 1, 1), kFixed, Ink::Background, true);
}

}  // namespace navlo::auklet
