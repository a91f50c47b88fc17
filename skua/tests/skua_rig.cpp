/*
 * Builds and drives a headless skua station for tests. The SkuaRig constructor fills the startup
 * record from the options, can seed the state file, builds the device and hooks the host's display
 * notifications into the transcript. Tests then schedule keys and actions on the host's virtual
 * clock with key, type and at, and run_for runs the device until a scheduled quit. The free
 * helpers compose calls, format screens, decode exchange records and turn key names into codes.
 */
#include "skua_rig.h"

#include <QFile>
#include <map>

namespace navlo::skua {

// A pending stall fires on the first pump whose clock has reached stall_at_. It is cleared first
// so it fires only once, then pumping repeats, ignoring max_wait_ms, until stall_ms_ have passed.
// For example, stall_at(5000, 3000) followed by a pump at 5200 returns only once the clock reads
// 8200.
void RigHost::pump(int max_wait_ms) {
    if (stall_at_ >= 0 && now_ms() >= stall_at_) {
        stall_at_ = -1;
        const std::int64_t end = now_ms() + stall_ms_;
        while (now_ms() < end) TestHost::pump(int(end - now_ms()));
        return;
    }
    TestHost::pump(max_wait_ms);
}

SkuaRig::SkuaRig(SkuaRigOptions options) : host(options.start) {
    startup.arguments = options.arguments;
    startup.state_file = state_path();
    startup.clock_offset_s = options.clock_offset_s;
    // Without an exchange, exchange_path_ stays empty, so the device gets an empty exchange file
    // name and records_in finds nothing.
    if (options.exchange) exchange_path_ = dir.filePath(QStringLiteral("SKUAKOM.DAT"));
    startup.exchange_file = exchange_path_;
    if (options.stored) {
        // The seeded state starts from the defaults for the start date before the test's change is
        // applied; if the open fails, no state file is written.
        DeviceState s = default_state(options.start.date());
        options.stored(s);
        QFile f(state_path());
        if (f.open(QIODevice::WriteOnly)) f.write(encode_state(s));
    }
    // The device is built only after startup and the seeded file are complete, because it is made
    // from startup.
    make_device();
    host.on_display = [this] {
        const QString shown = dev->display().drawn(1) + '|' + dev->display().drawn(2);
        // Only changes are kept: a redraw of the same pair adds nothing, and shown_at grows in
        // step, so entry i appeared at shown_at[i].
        if (!transcript.isEmpty() && transcript.back() == shown) return;
        transcript << shown;
        shown_at.push_back(host.now_ms());
    };
}

void SkuaRig::make_device() { dev = std::make_unique<SkuaDevice>(host, outlets, text, startup); }

// Replaces the device with one built on the other rig's exchange file. The old device and anything
// set on it, such as menus, are dropped, so call this before such setup.
void SkuaRig::join_exchange(const SkuaRig& other) {
    exchange_path_ = other.exchange_path();
    startup.exchange_file = exchange_path_;
    make_device();
    dev->open_exchange();
}

void SkuaRig::run_for(std::int64_t ms) {
    // The quit is scheduled ms after the current clock, not at absolute time ms.
    host.at(host.now_ms() + ms, [this] { dev->request_quit(); });
    dev->run();
}

std::int64_t SkuaRig::type(std::int64_t at, const QString& names, std::int64_t gap) {
    // Starting one gap early puts the first key exactly at `at`. With at 1000, gap 100 and three
    // keys, they fall at 1000, 1100 and 1200, and 1200 is returned.
    std::int64_t t = at - gap;
    for (int code : key_codes(names)) key(t += gap, code);
    return t;
}

ScriptEnd SkuaRig::run_script(const QString& keys, std::int64_t after, std::int64_t from) {
    ScriptEnd result;
    const std::int64_t end = type(from, keys) + after;
    // The snapshot is taken 100 ms before the quit, while the device still runs. result is filled
    // by reference during run_for. The default from and after with two keys give an end of 13100
    // and a snapshot at 13000, counted from a clock at zero.
    at(end - 100, [&] {
        result.records = records_in(exchange_path());
        result.line1 = dev->line(1);
        result.line2 = dev->line(2);
    });
    run_for(end);
    return result;
}

void SkuaRig::append(const std::vector<SkuaCall>& calls) const {
    QFile f(exchange_path_);
    if (!f.open(QIODevice::Append)) return;
    for (const SkuaCall& c : calls) {
        // Each record is a zero-filled block of kCallSize bytes encoded in place, the fixed size
        // records_in reads back.
        QByteArray bytes(kCallSize, '\0');
        encode_call(c, reinterpret_cast<std::uint8_t*>(bytes.data()));
        f.write(bytes);
    }
}

QByteArray SkuaRig::stored_bytes() const {
    QFile f(state_path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

SkuaCall composed_call(std::uint8_t category, std::uint8_t type, std::uint8_t subtype, const QString& address,
                       std::uint8_t channel) {
    SkuaCall c = unset_call();
    c.category = category;
    c.type = type;
    c.subtype = subtype;
    c.address = address;
    c.working_channel = channel;
    c.information = 1;
    return c;
}

SkuaCall call_to(const QString& address, const QString& sender, std::uint8_t category) {
    SkuaCall c = composed_call(category, 2, 0, address, 72);
    c.sender = sender;
    c.information = 5;
    c.transmitted = {1, 6, 2026, 10, 0, 0};
    return c;
}

QString screen(const QString& line1, const QString& line2) {
    return line1.leftJustified(kDisplayColumns) + '|' + line2.leftJustified(kDisplayColumns);
}

std::vector<SkuaCall> records_in(const QString& path) {
    QFile f(path);
    std::vector<SkuaCall> calls;
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) return calls;
    const QByteArray bytes = f.readAll();
    // Only whole records are decoded; a trailing partial block is ignored. For example, 2.5
    // records' worth of bytes gives 2 calls.
    for (qsizetype at = 0; at + kCallSize <= bytes.size(); at += kCallSize)
        calls.push_back(decode_call(reinterpret_cast<const std::uint8_t*>(bytes.constData() + at)));
    return calls;
}

std::vector<int> key_codes(const QString& keys) {
    static const std::map<QString, int> kNamed = {
        {"0", kDigit0}, {"NEXT", kNext}, {"ENT", kEnt}, {"SOS", kSos},
        {"CLR", kClr},  {"RESET", kReset}, {"CALL", kCall},
    };
    std::vector<int> codes;
    for (const QString& k : keys.split(' ', Qt::SkipEmptyParts)) {
        const auto named = kNamed.find(k);
        // Names found in the table map to their codes; anything else goes through toInt, so "7"
        // gives 7 and an unknown word gives 0. Repeated blanks are skipped.
        codes.push_back(named != kNamed.end() ? named->second : k.toInt());
    }
    return codes;
}

}  // namespace navlo::skua
