/*
 * Keeps a list of setting definitions (section, key, type, default, maximum length) matched
 * without regard to case, and a Settings store that loads every entry of that schema from an INI
 * file into lowercase "section/key" values. Integers are clamped on load and flags are kept as
 * "Ja" or "Nein". The set_* calls mark a value dirty so that save() writes them all together,
 * store_* writes one key to the file at once, and the *_for_session calls change only the running
 * value. The gannet schema supplies the controller's defaults, and the remaining helpers size the
 * controller window.
 */
#include "settings.h"

#include <algorithm>

#include "basetools.h"
#include "ini_file.h"

#include <cmath>

namespace navlo {

// An entry whose section and key match, ignoring case, is overwritten in place, so it keeps its
// position and no duplicates arise; a new entry goes to the end.
void SettingsSchema::add(const SettingDef& d) {
    for (SettingDef& e : defs_)
        if (e.section.compare(d.section, Qt::CaseInsensitive) == 0 && e.key.compare(d.key, Qt::CaseInsensitive) == 0) {
            e = d;
            return;
        }
    defs_.push_back(d);
}

void SettingsSchema::remove(const QString& section, const QString& key) {
    defs_.removeIf([&](const SettingDef& e) {
        return e.section.compare(section, Qt::CaseInsensitive) == 0 && e.key.compare(key, Qt::CaseInsensitive) == 0;
    });
}

const SettingDef* SettingsSchema::find(const QString& section, const QString& key) const {
    for (const SettingDef& e : defs_)
        if (e.section.compare(section, Qt::CaseInsensitive) == 0 && e.key.compare(key, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

QString default_channel_name(int position) {
    // Only positions 1..56 have names: for example, position 29 gives 29 + 31 = 60 and position 56
    // gives 87.
    if (position < 1 || position > 56) return {};
    const int ch = position <= 28 ? position : position + 31;   // the list runs 1..28, then 60..88
    struct Group {
        const char* name;
        std::initializer_list<int> channels;
    };
    static const Group groups[] = {
        {"TELEPHONE", {1, 2, 3, 24, 25, 26, 27, 28, 60, 64, 84, 85, 86}},
        {"INTL", {4, 5, 7, 18, 19, 21, 22, 23, 61, 62, 63, 65, 66, 78, 79, 80, 81, 82}},
        {"SAFETY", {6}},
        {"COMMERCIAL", {8, 10, 15}},
        {"CALLING", {9, 16}},
        {"VTS", {11, 12, 14}},
        {"BRG/BRG", {13, 67}},
        {"SAR", {17}},
        {"PORT OPR", {20, 73, 74, 77}},
        {"SHIP-SHIP", {68, 72}},
        {"PLEASURE", {69, 71}},
        {"DSC", {70}},
        {"CCG", {83}},
    };
    // A linear search through the groups; a channel listed in none of them falls through to the
    // blank result.
    for (const Group& g : groups)
        for (int c : g.channels)
            if (c == ch) return QString::fromLatin1(g.name);
    return {};   // 75, 76, 87: blank
}

// `digit` is spliced into the default MMSI and ATIS so that each numbered station gets its own:
// with '3' they become "211001630" (9 characters) and "9211020333" (10), exactly filling their
// max_len.
SettingsSchema gannet_settings_schema(QChar digit) {
    using T = SettingType;
    SettingsSchema s;
    auto text = [&](const char* sec, const QString& key, const QString& def, int max_len) {
        s.add({sec, key, T::Text, def, max_len});
    };
    auto integer = [&](const char* sec, const QString& key, int def) { s.add({sec, key, T::Int, QString::number(def)}); };
    auto flag = [&](const char* sec, const QString& key, bool def) {
        s.add({sec, key, T::Bool, def ? QStringLiteral("Ja") : QStringLiteral("Nein")});
    };
    // A null default makes load() skip the entry unless the file holds the key, so has() tells
    // whether it was ever stored.
    auto stored_only = [&](const char* sec, const char* key, T type) { s.add({sec, key, type, QString()}); };

    flag("Controller", "GPS", false);
    text("Controller", "MMSI", QStringLiteral("2110016") + digit + '0', 9);
    text("Controller", "ATIS", QStringLiteral("9211020") + digit + QStringLiteral("33"), 10);
    integer("Controller", "UTCSETTIME", -1);
    flag("Controller", "Modus1", true);
    flag("Controller", "Modus2", true);
    for (const char* k : {"AUTO_ACK", "DUALWATCH", "CALLON"}) flag("Controller", k, false);
    integer("Controller", "NMEA_OUTPUT", 1);
    integer("Controller", "DIST_NAT", 1);
    integer("Controller", "OFFSETTIME", 0);
    text("Controller", "LP_EDT", "190101010000", 12);
    integer("Controller", "LP_HH", -1);
    integer("Controller", "LP_NN", 0);
    integer("Controller", "LP_Lat", -1);
    text("Controller", "LP_NS", "N", 1);
    integer("Controller", "LP_LON", -1);
    text("Controller", "LP_EW", "E", 1);
    // Position 57 (channel 88) has no name of its own, but the user may give it one.
    for (int p = 1; p <= 57; ++p) text("Controller", "TEXT_CH" + QString::number(p), default_channel_name(p), 12);
    for (int i = 1; i <= 70; ++i) {
        const QString n = QString::number(i);
        text("Controller", "ADRMMSI" + n, "", 9);
        text("Controller", "ADRNAME" + n, "", 15);
        text("Controller", "GRPMMSI" + n, "", 9);
        text("Controller", "GRPNAME" + n, "", 15);
    }

    flag("Computer", "KeyClick", true);
    flag("Computer", "OtherClick", true);
    flag("Computer", "RX_AC", true);
    flag("Computer", "SoundCard", true);
    text("Computer", "RirezPath", "", 255);

    flag("OPTIONS", "POWERON", true);

    integer("VHF", "CALL_AKT", 1);
    for (const char* k : {"CALL_SEA", "CALL_ATIS", "CALL_INT", "DIAL_SEA", "DIAL_ATIS"}) integer("VHF", k, 6);
    flag("VHF", "HILO", true);   // written at the end; read as on when missing

    for (const char* prefix : {"TAGD_", "TAGI_", "TAGA_"})
        for (int p = 1; p <= 57; ++p) flag("CTRL", prefix + int_to_str0(p, 2), true);

    text("Windows", "A", "", 255);
    for (const char* k : {"M_TOP", "M_LEFT", "M_Width", "M_Height"}) stored_only("Windows", k, T::Int);
    stored_only("Windows", "WSTATE", T::Text);
    integer("Windows", "CTR_TOP", 1);
    integer("Windows", "CTR_LEFT", 444);
    stored_only("Windows", "CTR_HEIGHT", T::Int);   // default depends on the frame: controller_default_*()
    stored_only("Windows", "CTR_WIDTH", T::Int);
    text("WINDOWS", "SCALE", "", 255);

    text("FENSTER", "KTEXT", "WSNORMAL", 255);
    integer("FENSTER", "KTEXTT", 0);
    integer("FENSTER", "KTEXTL", 1);
    integer("FENSTER", "KTEXTw", 352);
    integer("FENSTER", "KTEXTh", 305);
    return s;
}

// For example, "gannet" with '2' gives "GANNET2.INI".
QString settings_file_name(const QString& program, QChar digit) {
    return program.toUpper() + digit + QStringLiteral(".INI");
}

Settings::Settings(SettingsSchema schema, QString path) : schema_(std::move(schema)), path_(std::move(path)) {}

// Lowercased, so values_ and dirty_ ignore case the same way the schema lookups do.
QString Settings::id(const QString& section, const QString& key) { return (section + '/' + key).toLower(); }

const SettingDef& Settings::def(const QString& section, const QString& key) const {
    const SettingDef* d = schema_.find(section, key);
    // A key missing from the schema reads as empty; it must never end the program.
    if (!d) qWarning("Settings: %s/%s is not in the schema", qPrintable(section), qPrintable(key));
    // A static default entry is returned by reference, so callers always get a valid object even
    // for an unknown key.
    static const SettingDef unknown;
    return d ? *d : unknown;
}

// Rebuilds values_ from scratch, which drops unsaved set() values and session values.
void Settings::load() {
    const IniFile ini(path_);
    values_.clear();
    dirty_.clear();
    for (const SettingDef& d : schema_.entries()) {
        // A stored-only entry missing from the file stays absent, and text() then returns its null
        // default.
        if (d.default_value.isNull() && !ini.has_key(d.section, d.key)) continue;
        QString v;
        switch (d.type) {
        case SettingType::Text:
            v = ini.read_string(d.section, d.key, d.default_value, d.max_len);
            break;
        case SettingType::Int: {
            // `i` starts as the parsed default and is handed to read_int by reference; the result
            // is clamped to the definition's min_int..max_int.
            int i = parse_int(d.default_value);
            ini.read_int(d.section, d.key, i);
            v = QString::number(std::clamp(i, d.min_int, d.max_int));
            break;
        }
        case SettingType::Bool: {
            // Only a default of exactly "Ja" counts as true.
            bool b = d.default_value == QStringLiteral("Ja");
            ini.read_bool(d.section, d.key, b);
            v = b ? QStringLiteral("Ja") : QStringLiteral("Nein");
            break;
        }
        }
        values_.insert(id(d.section, d.key), v);
    }
}

bool Settings::save() {
    // With nothing dirty, the file is left untouched. Only dirty keys are written, in schema
    // order, and dirty_ is cleared only after a successful save, so a failed save keeps them
    // pending.
    if (dirty_.isEmpty()) return true;
    IniFile ini(path_);
    for (const SettingDef& d : schema_.entries()) {
        const QString k = id(d.section, d.key);
        if (dirty_.contains(k)) ini.write_string(d.section, d.key, values_.value(k));
    }
    const bool ok = ini.save();
    if (ok) dirty_.clear();
    return ok;
}

bool Settings::has(const QString& section, const QString& key) const { return values_.contains(id(section, key)); }

QString Settings::text(const QString& section, const QString& key) const {
    const auto it = values_.constFind(id(section, key));
    // Falls back to the schema default for keys that load() skipped; an unknown key gives the
    // empty default together with a warning.
    return it != values_.constEnd() ? *it : def(section, key).default_value;
}

int Settings::integer(const QString& section, const QString& key) const { return parse_int(text(section, key)); }

bool Settings::flag(const QString& section, const QString& key) const { return text(section, key) == QStringLiteral("Ja"); }

void Settings::set(const QString& section, const QString& key, const QString& canonical) {
    // Called only for its warning; a key outside the schema is still stored and marked dirty.
    def(section, key);   // only keys of the schema
    const QString k = id(section, key);
    values_.insert(k, canonical);
    dirty_.insert(k);
}

void Settings::set_text(const QString& section, const QString& key, const QString& value) {
    set(section, key, value.left(def(section, key).max_len));
}
void Settings::set_int(const QString& section, const QString& key, int value) { set(section, key, QString::number(value)); }
void Settings::set_flag(const QString& section, const QString& key, bool value) {
    set(section, key, value ? QStringLiteral("Ja") : QStringLiteral("Nein"));
}

// Removing the key from dirty_ also withdraws an earlier unsaved set() of it, so save() will not
// write the session value.
void Settings::set_text_for_session(const QString& section, const QString& key, const QString& value) {
    const QString k = id(section, key);
    values_.insert(k, value.left(def(section, key).max_len));
    dirty_.remove(k);
}

void Settings::set_flag_for_session(const QString& section, const QString& key, bool value) {
    set_text_for_session(section, key, value ? QStringLiteral("Ja") : QStringLiteral("Nein"));
}

// Writes this one key immediately, using the schema's spelling of section and key rather than the
// caller's casing; other dirty keys remain pending.
void Settings::write_through(const QString& section, const QString& key) {
    const QString k = id(section, key);
    ini_write_string(path_, def(section, key).section, def(section, key).key, values_.value(k));
    dirty_.remove(k);
}

void Settings::store_text(const QString& section, const QString& key, const QString& value) {
    set_text(section, key, value);
    write_through(section, key);
}
void Settings::store_int(const QString& section, const QString& key, int value) {
    set_int(section, key, value);
    write_through(section, key);
}
void Settings::store_flag(const QString& section, const QString& key, bool value) {
    set_flag(section, key, value);
    write_through(section, key);
}

// Bypasses values_ and reads the file on every call, so it sees what another program wrote since
// load().
QString Settings::read_now(const QString& section, const QString& key) const {
    const SettingDef& d = def(section, key);
    return ini_read_string(path_, d.section, d.key, d.default_value, d.max_len);
}

bool Settings::read_flag_now(const QString& section, const QString& key) const {
    const QString v = read_now(section, key);
    // Any value starting with J, Y, j or y counts as set; an empty value is false.
    return !v.isEmpty() && QStringLiteral("JYjy").contains(v[0]);
}

ControllerSize controller_initial_size(int screen_width) {
    // A screen 900 or more wide gives 456x325; a narrower one gives 360x260.
    return screen_width >= 900 ? ControllerSize{456, 325} : ControllerSize{360, 260};
}

// A frame below 335 gives a fixed 334; otherwise the height is the frame minus 60, so 400 gives
// 340.
int controller_default_height(int frame_height) { return frame_height < 335 ? 334 : frame_height - 60; }

int controller_default_width(int frame_height, int device_height) {
    // The factor equals 458/334, so a device height of 334 yields 458, the same width as the
    // small-frame case.
    return frame_height < 335 ? 458 : int(std::lround(device_height * 1.3712574850299401198));
}

}  // namespace navlo
