// One fulmar (or petrel) station without windows, for the engine tests:
// settings, exchange channel and engine in a temporary folder, which a
// second station may share.
#pragma once

#include "device/fulmar_settings.h"
#include "device/test_host.h"
#include "device/vhf_engine.h"
#include "device/vhf_practice.h"
#include "tests/text_lines.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace navlo::fulmar::test {

struct Trainer {
    const Variant& variant;   // fulmar's unless a petrel station is built
    QString folder;
    Settings settings;
    ExchangeChannel channel{QString::fromLatin1(kExchangeFileName), RecordFormat::Vhf100};
    TestHost& host;
    TextLines text;
    std::unique_ptr<VhfEngine> engine;

    Trainer(const QString& dir, QChar digit, TestHost& h, bool power = true, const Variant& v = fulmar_variant())
        : variant(v),
          folder(dir + '/'),
          settings(fulmar_settings_schema(digit, 1024, v.resizable_windows), folder + v.settings_program + digit + ".INI"),
          host(h) {
        settings.load();
        channel.open_exchange(folder);
        make_engine();
        if (power) switch_on();
    }
    void make_engine() {
        engine = std::make_unique<VhfEngine>(variant, host, settings, channel);
        engine->set_text_output(&text);
        channel.set_output(&text);
    }
    // Scripted controller keys, one every `step` ms from `at` on.
    std::int64_t keys(std::int64_t at, std::initializer_list<int> codes, int step = 50) {
        for (int code : codes) host.at(at += step, [this, code] { engine->put_puffer(code); });
        return at;
    }
    // Runs the device loop until `ms` of virtual time have passed from now, then ends it.
    void run_for(std::int64_t ms) {
        host.after(ms, [this] { engine->set_closing(); });
        engine->run();
    }
    void switch_on() { power(true); }
    void power(bool on) {
        engine->request_power(on);
        engine->apply_commands();
    }
    // The codes waiting in the key buffer, each with "the other of CALL and ENT was held".
    std::vector<std::pair<int, bool>> take_keys() {
        std::vector<std::pair<int, bool>> keys;
        while (engine->keypressed()) {
            const int code = engine->readkey();
            keys.emplace_back(code, engine->other_key_held());
        }
        return keys;
    }
};

// A station whose device loop a test runs, with the fast timer ticking.
// `prepare` may change the settings before the engine is made; with
// `channel_free` the first transmissions never find channel 70 busy.
struct Ship {
    TestHost host;
    Trainer t;
    Ship(const QString& dir, QChar digit, const std::function<void(Settings&)>& prepare = {}, bool channel_free = false,
         const Variant& variant = fulmar_variant())
        : t(dir, digit, host, true, variant) {
        t.settings.set_flag("Controller", "2005", false);
        if (prepare) {
            prepare(t.settings);
            t.make_engine();
            t.switch_on();
        }
        host.set_tick(9, [this] { t.engine->tick(); });
        if (channel_free) host.script_random({0, 0, 0, 0});
    }
    VhfEngine& e() { return *t.engine; }
    QString line(int n) const { return t.engine->display().line(n); }
    QStringList screen() const {
        QStringList lines;
        for (int l = 1; l <= 8; ++l) lines << line(l).trimmed();
        return lines;
    }
    // Keys from `at` on, one every `step` ms of this ship's clock; returns the time of the last.
    std::int64_t keys(std::int64_t at, const std::vector<int>& codes, int step = 100) {
        for (int code : codes) host.at(at += step, [this, code] { t.engine->put_puffer(code); });
        return at;
    }
    std::int64_t sounds_named(const QString& name) const {
        std::int64_t n = 0;
        for (const auto& s : host.sounds()) n += s.file_name == name;
        return n;
    }
};

// A station for the radio's tests: its own folder, the fast timer ticking,
// each key sound over before the next input.
struct RadioRig {
    QTemporaryDir dir;
    TestHost host;
    Trainer t;

    explicit RadioRig(QDateTime start = QDateTime(QDate(2026, 6, 1), QTime(12, 0, 0)), bool power = true,
                      const Variant& variant = fulmar_variant())
        : host(std::move(start)), t(dir.path(), '1', host, power, variant) {
        host.set_tick(9, [this] { t.engine->tick(); });
        host.set_sound_length_ms(1);
    }
    VhfEngine& e() { return *t.engine; }
    VhfRadio& r() { return t.engine->radio(); }
    void input(RadioInput in) {
        e().request_radio(in);
        e().apply_commands();
        host.advance(2);
    }
    // Button down and up over the key.
    void click(RadioKey k) {
        input({RadioInput::Press, k});
        input({RadioInput::Release, k, 1});
    }
    void hold(RadioKey k, int ms) {
        input({RadioInput::Press, k});
        host.advance(ms);
        input({RadioInput::Release, k, 1});
    }
    void to_inland() {
        if (r().int_mode()) r().umschaltung_int_atis();
    }
    QString lines() const {
        const VhfRadio& radio = t.engine->radio();
        return radio.line(1) + '|' + radio.line(2) + '|' + radio.line(3) + '|' + radio.line(4);
    }
    int clicks() const {
        int n = 0;
        for (const auto& s : host.sounds()) n += s.file_name == "BEEP7.WAV";
        return n;
    }
};

// The digits of a text as key codes.
inline std::vector<int> digits(const QString& text) {
    std::vector<int> keys;
    for (QChar c : text) keys.push_back(c == '0' ? kDigit0 : c.digitValue());
    return keys;
}

inline std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline CallRecord sent_call(const QString& own, int type, const QString& address, int channel = 0) {
    CallRecord c;
    c.self_id = own;
    c.address = address;
    c.type = std::uint8_t(type);
    c.channel = std::uint8_t(channel);
    return c;
}
}  // namespace navlo::fulmar::test
