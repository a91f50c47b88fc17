/*
 * Holds one instance's settings, address book, call logs, pending practice call and exchange. load
 * reads the settings, creates the default exchange folder if needed, loads the book, applies the
 * clamps and then reads the logs. save writes the book into the settings, rewrites the closing
 * keys, saves the settings and then the logs; save_entries and save_log write single parts at
 * once.
 */
#include "station.h"

#include "auklet_settings.h"

#include <QDir>

namespace navlo::auklet {

namespace {
// Written at close whether changed or not: a default chosen at start (the
// random MMSI above all) must reach the file.
const char* const kClosingKeys[] = {
    "SQL", "BACKLIGHT", "DISPLAYCONTRAST", "UTCOFFSET", "NOICECANCELRX", "NOICECANCELTX", "VOL", "RXSPVOL",
    "Version", "GPS", "CHANGROUP", "LMC", "25W", "CHANNEL", "MMSI", "WATCH", "DUALTRI",
    "CALLCH_INT", "CALLCH_DSC", "CALLCH_ATIS",
};
}  // namespace

Station::Station(QString folder, QChar digit, int screen_width)
    : folder_(std::move(folder)),
      digit_(digit),
      settings_(auklet_settings_schema(screen_width), folder_ + auklet_settings_file_name(digit)) {}

void Station::load() {
    settings_.load();
    // The default folder is created only while "RirezPath" is empty, which matches the case in
    // which exchange_folder returns it.
    if (settings_.text(kComputer, "RirezPath").isEmpty()) QDir().mkpath(default_exchange_folder(folder_));
    book_ = load_address_book(settings_);
    accept_all_stations_ = true;
    // The clamps run after the book is read, on the settings as loaded.
    apply_setting_clamps(settings_);
    logs_ = load_call_logs(folder_, digit_);
}

void Station::read_device_keys(const Random& random) {
    if (!settings_.has(kController, "MMSI")) settings_.set_text(kController, "MMSI", default_own_mmsi(random));
}

bool Station::save() {
    store_address_book(settings_, book_);
    // Sets each key that is present to its own value so the save writes it; keys that are absent
    // stay absent.
    auto keep = [this](const QString& key) {
        if (settings_.has(kController, key)) settings_.set_text(kController, key, settings_.text(kController, key));
    };
    for (const char* key : kClosingKeys) keep(QString::fromLatin1(key));
    for (int i = 1; i <= kFavouriteChannels; ++i) {
        keep("STERN" + QString::number(i));
        keep("NAME" + QString::number(i));
    }
    const bool settings_saved = settings_.save();
    // The settings are saved first. The logs are saved even if that failed, and the result is
    // false if either save failed.
    return save_call_logs(folder_, digit_, logs_) && settings_saved;
}

bool Station::save_entries() {
    store_address_book(settings_, book_);   // only the keys whose value changed
    // Returns true without writing when nothing is unsaved.
    return !settings_.unsaved() || settings_.save();
}

bool Station::save_log(LogKind kind) {
    switch (kind) {
    case LogKind::Distress: return save_call_log(folder_ + distress_log_name(digit_), logs_.distress);
    case LogKind::Received: return save_call_log(folder_ + received_log_name(digit_), logs_.received);
    case LogKind::Transmitted: return save_call_log(folder_ + transmitted_log_name(digit_), logs_.transmitted);
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

QString Station::exchange_folder() const {
    const QString dir = settings_.text(kComputer, "RirezPath");
    return dir.isEmpty() ? default_exchange_folder(folder_) : dir;
}

QString Station::own_mmsi() const { return settings_.text(kController, "MMSI"); }
int Station::variant() const { return settings_.integer(kController, "Version"); }
int Station::channel_group() const { return settings_.integer(kController, "CHANGROUP"); }
QString Station::caption() const { return frame_caption(variant(), own_mmsi()); }

}  // namespace navlo::auklet
