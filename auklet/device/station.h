// Everything the auklet keeps for one instance between starts: settings,
// address book and call logs, with the order in which they are read at
// start and written at close, and the one-slot block of a practice call
// waiting to be received.
#pragma once

#include "auklet_address_book.h"
#include "auklet_exchange.h"
#include "call_logs.h"
#include "positions.h"

#include <QString>

namespace navlo::auklet {

enum class LogKind { Distress, Received, Transmitted };

struct PendingCall {
    AukletCallRecord call;
    bool pending = false;
};

class Station {
public:
    // `settings_folder` ends with '/'; it holds the settings and log files.
    Station(QString settings_folder, QChar instance_digit, int screen_width);

    // Settings (with their clamps), exchange folder, address book and logs;
    // creates the default exchange folder when it is used.
    void load();
    // The device keys read when the device window is first activated; a
    // station without "MMSI" gets a fresh "211...0" MMSI, kept from now on.
    void read_device_keys(const Random& random);
    // Every key of the closing list into the settings file, then the three
    // logs. False when a file could not be written.
    bool save();
    // What the student changed on the radio (address book, names, menu
    // settings) goes to the settings file at once, not only at close.
    bool save_entries();
    // One log to its file, right after it changed; false when it could not be written.
    bool save_log(LogKind kind);

    // "RirezPath", or the default exchange folder while that is empty.
    QString exchange_folder() const;
    QString settings_path() const { return settings_.path(); }
    QChar instance_digit() const { return digit_; }
    const QString& folder() const { return folder_; }

    QString own_mmsi() const;
    int variant() const;
    int channel_group() const;
    QString caption() const;

    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    AddressBook& book() { return book_; }
    CallLogs& logs() { return logs_; }
    PendingCall& pending() { return pending_; }
    // The exchange file; opened by the program at the device's first activation.
    AukletExchange& exchange() { return exchange_; }
    // The plain-text window: sent calls and the exchange file's errors.
    void set_text_output(TextOutput* out) {
        text_ = out;
        exchange_.set_output(out);
    }
    TextOutput* text_output() const { return text_; }

    // Calls to all stations are accepted (set at start).
    bool accepts_all_stations() const { return accept_all_stations_; }

private:
    QString folder_;
    QChar digit_;
    Settings settings_;
    AddressBook book_;
    CallLogs logs_;
    PendingCall pending_;
    AukletExchange exchange_;
    TextOutput* text_ = nullptr;
    bool accept_all_stations_ = false;
};

}  // namespace navlo::auklet
