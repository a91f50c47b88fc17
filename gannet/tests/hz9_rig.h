// A headless HZ9 for tests: the device engine on a virtual clock with its
// settings, call lists and exchange channel in a temporary folder.
#pragma once

#include "device/hz9_device.h"
#include "device/settings.h"
#include "device/test_host.h"
#include "tests/text_lines.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <vector>

namespace navlo::gannet {

// A known position (116-byte scheme) taken at 12:00 on the rigs' start day.
PositionBlock noon_position(std::int32_t lat, std::int32_t lon, const char* ns = "N", const char* ew = "E");

class Hz9Rig {
public:
    // `prepare` may write the settings file before the device starts.
    explicit Hz9Rig(const std::function<void(const QString& ini)>& prepare = {},
                    QDateTime start = QDateTime(QDate(2026, 6, 1), QTime(12, 0, 0, 100)));

    QTemporaryDir dir;
    TestHost host;
    std::unique_ptr<Settings> settings;
    CallLists lists;
    std::unique_ptr<ExchangeChannel> channel;
    TextLines text;
    std::unique_ptr<Hz9Device> dev;

    QString folder() const { return dir.path() + '/'; }
    // The exchange folder the device runs on: its own unless it joined another rig's.
    QString exchange_folder() const { return exchange_folder_.isEmpty() ? folder() : exchange_folder_; }
    // Opens the exchange channel in `other`'s folder at once, so that this
    // station hears every call appended from now on, also before its device
    // runs. Two engines then talk through one file: run this rig inside a
    // scripted action of the other (other.at(t, [&] { this->run_for(ms); }));
    // the other device stays frozen at t, in whatever wait it was, meanwhile.
    void join_exchange(const Hz9Rig& other);
    // Runs the device until `ms` of virtual time have passed, then closes it.
    void run_for(std::int64_t ms);
    // Scripted input at a virtual time.
    void key(std::int64_t at, int code) { host.at(at, [this, code] { dev->put_puffer(code); }); }
    void hold(std::int64_t at, HoldKey k, std::int64_t held_ms) {
        host.at(at, [this, k] { dev->hold_down(k); });
        host.at(at + held_ms, [this, k] { dev->hold_up(k); });
    }
    void at(std::int64_t t, std::function<void()> f) { host.at(t, std::move(f)); }
    QString line(int n) const { return dev->display().line(n); }
    QString screen() const;   // all eight lines, joined by '|'

private:
    QString exchange_folder_;
};

// Scripted keying the lesson tests share.
// The key codes of the digits of `number`.
std::vector<int> digits(const QString& number);
// Types the codes 40 ms apart from `t`; 20 ms after the last, line `n` must
// read `want` (trimmed), so a key sequence that went astray shows where.
// Returns the time for the next keys.
std::int64_t step(Hz9Rig& rig, std::int64_t t, const std::vector<int>& codes, int n, const QString& want);
// From the main screen: MENU, "Individual Call" (second item without GPS),
// "Manual Input", the nine digits, "Safety", traffic channel 08, ENT on Ready.
// Returns the time after the last key.
std::int64_t key_individual_call(Hz9Rig& rig, std::int64_t t, const QString& mmsi);

}  // namespace navlo::gannet
