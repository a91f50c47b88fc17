/*
 * Works out the skua program's folder, settings file and state file from the command-line
 * parameters, declares every setting with its type and default, and reads stored numbers back with
 * range checks. skua_files comes first, because its state file and the settings read from its
 * settings file are what skua_startup combines. The stored_* readers never fail: unparsable or
 * out-of-range text gives a fallback or zero.
 */
#include "skua_settings.h"

#include "state_file.h"

#include <climits>

namespace navlo::skua {

namespace {

constexpr std::int64_t kHundredYears = std::int64_t(100) * 366 * 86400;

// Looks only at the first count parameters, matching the option's prefix without regard to case.
// The text after it is returned, or empty when none matches, so a missing station gives
// "DSC_Skua.INI".
QString parameter_value(const QStringList& parameters, int count, const QString& option) {
    for (const QString& p : parameters.mid(0, count))
        if (p.startsWith(option, Qt::CaseInsensitive)) return p.mid(option.size());
    return {};
}

}  // namespace

SkuaFiles skua_files(const QStringList& parameters, const QString& user_settings_folder) {
    SkuaFiles f;
    const QString first = parameters.value(0);
    static const QString kFolderOption = QStringLiteral("/I=");
    // "/I=" counts only as the first parameter, case-sensitively, and only with a non-empty folder
    // after it; a trailing '/' is then ensured.
    f.folder = first.startsWith(kFolderOption) && first.size() > kFolderOption.size() ? first.mid(kFolderOption.size())
                                                                                       : user_settings_folder;
    if (!f.folder.endsWith('/')) f.folder += '/';
    const QString station = parameter_value(parameters, 4, QStringLiteral("/STATION="));
    f.settings_file = f.folder + QStringLiteral("DSC_Skua") + station + QStringLiteral(".INI");
    f.state_file = state_file_path(parameters, f.folder);
    f.quill_folder = user_settings_folder;
    // True only when the first parameter is exactly "/DEBUG", so it cannot be combined with a
    // "/I=" folder.
    f.debug = first == QLatin1String("/DEBUG");
    return f;
}

SettingsSchema skua_settings_schema(int screen_width) {
    using T = SettingType;
    SettingsSchema s;
    auto text = [&](const QString& sec, const QString& k, const QString& def) { s.add({sec, k, T::Text, def}); };
    auto number = [&](const QString& sec, const QString& k, std::int64_t def) { text(sec, k, QString::number(def)); };
    // Booleans are stored as "Ja" or "Nein".
    auto flag = [&](const QString& sec, const QString& k, bool def) {
        s.add({sec, k, T::Bool, def ? QStringLiteral("Ja") : QStringLiteral("Nein")});
    };
    // Declared so the key is kept, with an empty default.
    auto stored_only = [&](const QString& sec, const QString& k) { s.add({sec, k, T::Text, QString()}); };
    // Screens at least 700 wide get the first of each pair of window positions and sizes below.
    const bool wide = screen_width >= 700;

    flag(key::kOptions, "SOUND", true);
    number(key::kOptions, "SPRACHE", 0);
    flag(key::kOptions, "KEYS", true);
    number(key::kOptions, "CH_DELAY", 400);
    number(key::kOptions, "UHR_OFFSET", 0);

    flag(key::kColours, "STANDARD", true);
    text(key::kColours, "CONTROLLER", colour_text(kStandardPanel));
    text(key::kColours, "CONTRDISPLAY", colour_text(kStandardDisplay));

    number(key::kWindows, "CONTROLERT", 0);
    number(key::kWindows, "CONTROLERL", 0);
    text(key::kWindows, "FUNKG", QStringLiteral("WSNORMAL"));
    number(key::kWindows, "FUNKGT", wide ? 219 : 200);
    number(key::kWindows, "FUNKGL", wide ? 0 : -185);
    // The plain-text window starts where "Anordnen" puts it.
    s.add({key::kWindows, "KTEXT", T::Text, QStringLiteral("WSNORMAL")});
    s.add({key::kWindows, "KTEXTT", T::Int, QString::number(wide ? 219 : 200)});
    s.add({key::kWindows, "KTEXTL", T::Int, QString::number(wide ? 448 : 264)});
    s.add({key::kWindows, "KTEXTw", T::Int, QString::number(wide ? 352 : 375)});
    s.add({key::kWindows, "KTEXTh", T::Int, QString::number(wide ? 305 : 222)});

    for (const char* k : {"STAT", "TOP", "LEFT", "WITH", "HEIGHT"}) stored_only(key::kFrame, k);

    number(key::kGeneral, "VOL", 15);
    number(key::kGeneral, "SQ", 0);

    const QString panel = QStringLiteral("BEDIENTEIL");
    flag(panel, "FlowControl", false);
    flag(panel, "RtsFlowControl", true);
    flag(panel, "XonFlowControl", false);
    flag(panel, "V16", true);
    stored_only(panel, "BaudRate");
    for (const char* k : {"Port1", "Port2", "Port3", "Port4"}) stored_only(panel, k);

    text(key::kPaths, "KOMDAT", QString());
    return s;
}

std::optional<std::int64_t> stored_number(const Settings& s, const QString& section, const QString& k) {
    bool ok = false;
    // Trimmed text parsed as a 64-bit integer; empty or non-numeric text gives nullopt.
    const std::int64_t v = s.text(section, k).trimmed().toLongLong(&ok);
    return ok ? std::optional(v) : std::nullopt;
}

std::uint32_t stored_colour(const Settings& s, const QString& k, std::uint32_t fallback) {
    const auto v = stored_number(s, key::kColours, k);
    // Only 0..0xFFFFFF is accepted; anything else, including a missing key, gives the fallback.
    return v && *v >= 0 && *v <= 0xFFFFFF ? std::uint32_t(*v) : fallback;
}

// Right-aligned in eight characters, e.g. 255 becomes "     255".
QString colour_text(std::uint32_t colour) { return QStringLiteral("%1").arg(colour, 8); }

int stored_position(const Settings& s, const QString& section, const QString& k) {
    const auto v = stored_number(s, section, k);
    // Unparsable or out-of-int-range values give 0. Excluding INT_MIN lets the negation fit, and
    // negatives come back positive, so a stored -185 reads as 185.
    if (!v || *v <= INT_MIN || *v > INT_MAX) return 0;
    return int(*v < 0 ? -*v : *v);
}

std::int64_t stored_clock_offset(const Settings& s) {
    const auto v = stored_number(s, key::kOptions, QStringLiteral("UHR_OFFSET"));
    // Offsets beyond a hundred 366-day years in seconds either way are discarded as 0.
    return v && *v >= -kHundredYears && *v <= kHundredYears ? *v : 0;
}

SkuaStartup skua_startup(const QStringList& parameters, const SkuaFiles& files, const Settings& s) {
    SkuaStartup st;
    st.arguments = parameters;
    st.state_file = files.state_file;
    // Trimmed, so a value of blanks leaves the exchange file empty.
    st.exchange_file = s.text(key::kPaths, QStringLiteral("KOMDAT")).trimmed();
    st.clock_offset_s = stored_clock_offset(s);
    return st;
}

}  // namespace navlo::skua
