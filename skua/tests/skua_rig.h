// A headless skua station for tests: the device engine on a virtual clock,
// its state file and exchange file in a temporary folder, the plain-text
// window and the radio outlets recorded, and the screens kept as a
// transcript of the distinct line pairs shown.
#pragma once

#include "device/skua_device.h"
#include "device/test_host.h"
#include "tests/text_lines.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

namespace navlo::skua {

struct RecordingOutlets : SkuaOutlets {
    std::vector<int> channels;            // every radio_channel_changed
    std::vector<bool> transmit_lamps;
    QStringList message_boxes;
    std::vector<std::int64_t> stored_offsets;

    void radio_channel_changed(int channel) override { channels.push_back(channel); }
    void transmit_lamp(bool on) override { transmit_lamps.push_back(on); }
    void message_box(const QString& text) override { message_boxes << text; }
    void store_clock_offset(std::int64_t seconds) override { stored_offsets.push_back(seconds); }
};

// A test host whose display notifications feed the transcript and which can
// stall once, as a busy computer does.
class RigHost : public TestHost {
public:
    using TestHost::TestHost;
    std::function<void()> on_display;
    void display_changed() override {
        TestHost::display_changed();
        if (on_display) on_display();
    }
    // The first pump at or after `at` returns only after `ms`.
    void stall_at(std::int64_t at, std::int64_t ms) { stall_at_ = at, stall_ms_ = ms; }
    void pump(int max_wait_ms) override;

private:
    std::int64_t stall_at_ = -1, stall_ms_ = 0;
};

struct SkuaRigOptions {
    QDateTime start = QDateTime(QDate(2026, 6, 1), QTime(12, 0, 0, 100));
    QStringList arguments;
    std::int64_t clock_offset_s = 0;
    // When set, a state file made from the defaults and this change is stored before the start.
    std::function<void(DeviceState&)> stored;
    bool exchange = true;
};

// What a key script left: the records appended and the display shortly before the end.
struct ScriptEnd {
    std::vector<SkuaCall> records;
    QString line1, line2;
};

class SkuaRig {
public:
    explicit SkuaRig(SkuaRigOptions options = {});

    QTemporaryDir dir;
    RigHost host;
    TextLines text;
    RecordingOutlets outlets;
    SkuaStartup startup;
    std::unique_ptr<SkuaDevice> dev;
    QStringList transcript;   // "line 1|line 2", each change of the shown pair
    std::vector<std::int64_t> shown_at;   // when each transcript entry appeared

    QString state_path() const { return dir.filePath(QStringLiteral("SKUA.DAT")); }
    QString exchange_path() const { return exchange_path_; }
    // This station uses `other`'s exchange file and opens it at once, so it
    // hears every call appended from now on, also before its device runs.
    // Two engines then talk through one file: run this rig inside a scripted
    // action of the other (other.at(t, [&] { run_for(ms); })); the other
    // device stays frozen at t, in whatever wait it was, meanwhile.
    void join_exchange(const SkuaRig& other);
    // Runs the device until `ms` of virtual time have passed, then closes it.
    void run_for(std::int64_t ms);

    void at(std::int64_t t, std::function<void()> f) { host.at(t, std::move(f)); }
    void key(std::int64_t at, int code) { host.at(at, [this, code] { dev->put_key(code); }); }
    // Types `names` (as key_codes reads them) from `at` on, one key every `gap` ms; returns the time of the last.
    std::int64_t type(std::int64_t at, const QString& names, std::int64_t gap = 100);
    // Types `keys` from `from` on and runs the device until `after` ms past the last key.
    ScriptEnd run_script(const QString& keys, std::int64_t after = 12000, std::int64_t from = 1000);
    // Appends records to the exchange file as another station would.
    void append(const std::vector<SkuaCall>& calls) const;
    QByteArray stored_bytes() const;

private:
    void make_device();
    QString exchange_path_;
};

// A call as the menus compose it: nothing else given, no further information, never sent.
SkuaCall composed_call(std::uint8_t category, std::uint8_t type, std::uint8_t subtype, const QString& address,
                       std::uint8_t channel);

// A routine selective call from `sender` to `address`.
SkuaCall call_to(const QString& address, const QString& sender, std::uint8_t category = 1);

// A pair of lines as the transcript keeps it.
QString screen(const QString& line1, const QString& line2);

// The records of an exchange file, decoded.
std::vector<SkuaCall> records_in(const QString& path);

// Key codes from names: "1".."9", "0", "NEXT", "ENT", "SOS", "CLR", "RESET", "CALL", blank-separated.
std::vector<int> key_codes(const QString& keys);

}  // namespace navlo::skua
