/*
 * Defines the settings schema, the clamps applied after loading, the variant list, and the file
 * and folder names built from an instance digit or a settings folder. auklet_settings_schema
 * builds the schema through small local helpers. Each helper adds one key of a given type and
 * default to the same SettingsSchema, so the keys follow the order of the calls.
 * apply_setting_clamps rewrites only CHANGROUP and Version, and only when they are out of range.
 */
#include "auklet_settings.h"

namespace navlo::auklet {

// The text after "#" repeats the code in front of it. The array is in list order, not in code
// order.
const std::array<Variant, 6> kVariants = {{
    {5, "KV8 gem. Ostra-Handbuch MKV8#5"},
    {4, "KV8 gelieferte Version, bei Indiviual Call u. Group Call nur Routine mögl#4"},
    {6, "KV8 Prüfungsversion des VELK mit DISTRESS RELAY#6"},
    {1, "KV6 gem. Ostra-Handbuch MKV6#1"},
    {2, "KV6 gelieferte Version, bei Individual Call Routine/Safety/Urgency mögl.#2"},
    {3, "KV6 Prüfungsversion des HOBRA mit DISTRESS RELAY#3"},
}};

QString auklet_settings_file_name(QChar digit) { return QStringLiteral("auklet_") + digit + QStringLiteral(".ini"); }

// Plain concatenation, so the result lies inside settings_folder only when that folder ends in a
// separator.
QString default_exchange_folder(const QString& settings_folder) { return settings_folder + QStringLiteral("auklet/"); }

bool is_kv8(int code) { return code >= 4 && code <= 6; }

QString frame_caption(int code, const QString& own_mmsi) {
    return (is_kv8(code) ? QStringLiteral("DSC-KV8   ") : QStringLiteral("DSC-KV6   ")) + own_mmsi;
}

SettingsSchema auklet_settings_schema(int screen_width) {
    using T = SettingType;
    SettingsSchema s;
    // Each helper captures s by reference. text keeps a length limit, integer stores its default
    // as decimal text, flag stores "Ja" or "Nein", and current leaves the default empty with a
    // limit of 255.
    auto text = [&](const QString& sec, const QString& key, const QString& def, int max_len) {
        s.add({sec, key, T::Text, def, max_len});
    };
    auto integer = [&](const QString& sec, const QString& key, int def) { s.add({sec, key, T::Int, QString::number(def)}); };
    auto flag = [&](const QString& sec, const QString& key, bool def) {
        s.add({sec, key, T::Bool, def ? QStringLiteral("Ja") : QStringLiteral("Nein")});
    };
    auto current = [&](const QString& sec, const QString& key, T type, int max_len = 255) {
        s.add({sec, key, type, QString(), max_len});
    };

    text(kComputer, "RirezPath", "", 255);

    // 280 keys in all: for each n from 1 to 70, an MMSI of up to 9 characters and a name of up to
    // 15, for both the individual and the group table.
    for (int i = 1; i <= 70; ++i) {
        const QString n = QString::number(i);
        text(kController, "ADRMMSI" + n, "", 9);
        text(kController, "ADRNAME" + n, "", 15);
        text(kController, "GRPMMSI" + n, "", 9);
        text(kController, "GRPNAME" + n, "", 15);
    }
    flag(kController, "KEYBEEP", true);
    flag(kController, "OTHERBEEP", true);
    integer(kController, "CHANGROUP", kChannelGroupDsc);
    integer(kController, "LMC", 10);
    integer(kController, "VOL", 10);
    integer(kController, "SQL", 5);
    integer(kController, "BACKLIGHT", 7);
    integer(kController, "DISPLAYCONTRAST", 2);
    integer(kController, "UTCOFFSET", 0);
    integer(kController, "NOICECANCELRX", 0);
    integer(kController, "NOICECANCELTX", 0);
    integer(kController, "RXSPVOL", 10);
    flag(kController, "GPS", false);
    integer(kController, "Version", 6);
    integer(kController, "UTC", -1);
    integer(kController, "COLOR", 0);
    // 57 pairs: a flag that defaults to set and a channel name with no default.
    for (int i = 1; i <= kFavouriteChannels; ++i) {
        flag(kController, "STERN" + QString::number(i), true);
        current(kController, "NAME" + QString::number(i), T::Text);
    }
    integer(kController, "CALLCH_INT", 16);
    integer(kController, "CALLCH_DSC", 16);
    integer(kController, "CALLCH_ATIS", 10);
    flag(kController, "25W", true);
    integer(kController, "CHANNEL", 6);
    integer(kController, "WATCH", 0);
    integer(kController, "DUALTRI", 0);
    flag(kController, "INT_DSC", false);
    current(kController, "MMSI", T::Text);
    text(kController, "LP_EDT", "190101010000", 12);
    integer(kController, "LP_HH", -1);
    integer(kController, "LP_NN", 0);
    integer(kController, "LP_Lat", -1);
    text(kController, "LP_NS", "N", 1);
    integer(kController, "LP_LON", -1);
    text(kController, "LP_EW", "E", 1);

    // Twelve integer keys such as "MAIN_TOP" or "TEXT_left", spelled exactly as the suffix list
    // gives them, with "_left" in lower case.
    for (const char* window : {"MAIN", "CONTROLLER", "TEXT"})
        for (const char* part : {"_TOP", "_left", "_HEIGHT", "_WIDTH"})
            current(kWindowsSection, QString::fromLatin1(window) + QString::fromLatin1(part), T::Int);

    // The plain-text window's place at creation, smaller on a narrow screen.
    const bool narrow = screen_width < 700;
    // A screen 640 wide puts the window at 264,200 with size 375 by 222; at 700 or wider it starts
    // at 5,330 with size 352 by 305.
    integer(kFensterSection, "KTEXTL", narrow ? 264 : 5);
    integer(kFensterSection, "KTEXTT", narrow ? 200 : 330);
    integer(kFensterSection, "KTEXTw", narrow ? 375 : 352);
    integer(kFensterSection, "KTEXTh", narrow ? 222 : 305);
    text(kFensterSection, "KTEXT", "WSNORMAL", 255);

    current(kOptions, "EXTRAS", T::Bool);
    return s;
}

void apply_setting_clamps(Settings& s) {
    // A CHANGROUP of 3 or -1 becomes 1; 0, 1 and 2 are kept.
    const int group = s.integer(kController, "CHANGROUP");
    if (group < kChannelGroupInt || group > kChannelGroupAtis) s.set_int(kController, "CHANGROUP", kChannelGroupDsc);
    const int version = s.integer(kController, "Version");
    // A Version of 0 or 7 becomes 6, which is one of the KV8 codes 4..6.
    if (version < 1 || version > 6) s.set_int(kController, "Version", 6);
}

}  // namespace navlo::auklet
