// Time from appending a call to the exchange file until the receiving
// trainer shows it: a sender process appends individual calls to the
// receiver's MMSI, one every 400 ms, each carrying its send time; the
// receiver runs the trainer's device engine on the real host (with its 9 ms
// tick where the trainer has one), notes the time at which the reception
// screen appears and presses CLR until it has left it; for a device that
// files a call without a screen (skua), the moment it took the call over.
// For the auklet the sender is a second auklet radio sending through its own
// send path; the receiver reads its file once a second and takes one call
// per reading. Both processes read CLOCK_MONOTONIC.
//
//   bench_trainer_reception_latency gannet|fulmar|petrel|skua|auklet [calls, default 100]
//
// Exit status 1 when the sender could not run, 2 for an unknown trainer.
#include "device/exchange.h"
#include "device/settings.h"
#include "ui/gui_host.h"
#include "../gannet/device/hz9_device.h"
#include "../fulmar/device/fulmar_settings.h"
#include "../fulmar/device/vhf_engine.h"
#include "../fulmar/device/vhf_practice.h"
#include "../skua/device/skua_device.h"
#include "../auklet/device/auklet_settings.h"
#include "../auklet/device/kv_device.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

using namespace navlo;

namespace {

constexpr int kIntervalMs = 400;
// A sending auklet stays 3 s on its sending page, so its calls come a little
// more than 3.2 s apart: never queued up at the receiver, and (217 ms being
// prime to its 1000 ms reading interval) meeting that reading in every phase.
constexpr int kAukletIntervalMs = 3217;
constexpr int kClrRepeatMs = 30;
const QString kReceiverMmsi = QStringLiteral("211001610");   // instance 1's default
const QString kSenderMmsi = QStringLiteral("211001620");

// What the sender needs to know of a trainer: its exchange file.
struct Exchange {
    QString file_name;
    RecordFormat format;
};
const std::map<QString, Exchange> kExchanges = {
    {QStringLiteral("gannet"), {QStringLiteral("RIREZ5.DAT"), RecordFormat::Gannet116}},
    {QStringLiteral("fulmar"), {QString::fromLatin1(fulmar::kExchangeFileName), RecordFormat::Vhf100}},
    {QStringLiteral("petrel"), {QString::fromLatin1(fulmar::kExchangeFileName), RecordFormat::Vhf100}},
};
// Skua's exchange is one file named by its settings; here it lies in the bench's folder.
const QString kSkua = QStringLiteral("skua");
const QString kSkuaExchangeFile = QStringLiteral("SKUAKOM.DAT");
const QString kAuklet = QStringLiteral("auklet");

int interval_ms(const QString& trainer) { return trainer == kAuklet ? kAukletIntervalMs : kIntervalMs; }

double now_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double to_ms(const timespec& t) { return t.tv_sec * 1e3 + t.tv_nsec / 1e6; }

// The send time travels in the position block: seconds in lat, microseconds in lon.
double sent_ms(const CallRecord& c) { return c.pos.lat * 1e3 + c.pos.lon / 1e3; }

// In a skua call it travels in the reserved bytes, which a receiver copies unchanged.
void stamp_skua(skua::SkuaCall& c, double ms) { std::memcpy(c.reserved_a.data(), &ms, sizeof ms); }
double sent_ms(const skua::SkuaCall& c) {
    double ms = 0;
    std::memcpy(&ms, c.reserved_a.data(), sizeof ms);
    return ms;
}

// Appends one individual call to the receiver, stamped with its send time.
using StampedSend = std::function<bool(const timespec& now)>;

StampedSend exchange_sender(const Exchange& exchange, const QString& dir) {
    auto channel = std::make_shared<ExchangeChannel>(exchange.file_name, exchange.format);
    channel->open_exchange(dir);
    return [channel](const timespec& now) {
        CallRecord c;
        c.address = kReceiverMmsi;
        c.self_id = kSenderMmsi;
        c.type = 2;   // individual: the reception screen ends on CLR
        c.category = 1;
        c.pos.lat = std::int32_t(now.tv_sec);
        c.pos.lon = std::int32_t(now.tv_nsec / 1000);
        return channel->append_call(c);
    };
}

StampedSend skua_sender(const QString& dir) {
    auto exchange = std::make_shared<skua::SkuaExchange>();
    exchange->open(QDir(dir).filePath(kSkuaExchangeFile));
    return [exchange](const timespec& now) {
        skua::SkuaCall c;
        c.category = 1;
        c.type = 2;
        c.address = kReceiverMmsi;
        c.sender = kSenderMmsi;
        c.distress_mmsi = skua::kNotEntered;
        c.working_channel = skua::kNoChannel;
        stamp_skua(c, to_ms(now));
        return exchange->append(c);
    };
}

int run_sender(const StampedSend& send, int calls, int interval) {
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (int i = 0; i < calls; ++i) {
        next.tv_nsec += interval * 1000000L;
        next.tv_sec += next.tv_nsec / 1000000000L;
        next.tv_nsec %= 1000000000L;
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) == EINTR) {
        }
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (!send(now)) return 1;
    }
    return 0;
}

// The host of the program, telling the bench whenever the device draws or
// is about to wait (the device loop waits again once a screen is up).
class ReceiverHost : public GuiHost {
public:
    std::function<void()> on_change;
    void display_changed() override {
        GuiHost::display_changed();
        if (on_change) on_change();
    }
    void pump(int max_wait_ms) override {
        if (on_change) on_change();
        GuiHost::pump(max_wait_ms);
    }
};

struct NoText : TextOutput {
    void Add(const QString&) override {}
    void Clear() override {}
};

// One trainer's device as the bench drives it, on a quiet instance 1.
struct Subject {
    virtual ~Subject() = default;
    virtual void run(const QString& dir) = 0;   // returns once set_closing() was called
    virtual void set_closing() = 0;
    // The send time of the call taken in last.
    virtual double last_sent_ms() const = 0;
    // The reception screen is up.
    virtual bool on_reception() const = 0;
    // How many calls the device has taken in so far, for a device that files
    // a call without showing a screen for it; -1 when it always shows one.
    virtual int calls_taken() { return -1; }
    virtual void press_clr() = 0;
};

// Loaded, and without sounds for this run.
void quiet(Settings& settings) {
    settings.load();
    for (const char* off : {"SoundCard", "OtherClick", "KeyClick"})
        settings.set_flag_for_session(QStringLiteral("Computer"), QString::fromLatin1(off), false);
}

struct Gannet : Subject {
    QTemporaryDir settings_dir;
    Settings settings{gannet_settings_schema('1'), settings_dir.filePath(QStringLiteral("GANNET1.INI"))};
    CallLists lists;
    NoText text;
    ExchangeChannel exchange{kExchanges.at(QStringLiteral("gannet")).file_name, RecordFormat::Gannet116, &text};
    std::unique_ptr<gannet::Hz9Device> dev;

    explicit Gannet(GuiHost& host) {
        quiet(settings);
        dev = std::make_unique<gannet::Hz9Device>(host, settings, lists, exchange, text);
        host.set_tick(9, [this] { dev->tick(); });
    }
    void run(const QString& dir) override { dev->run(dir); }
    void set_closing() override { dev->set_closing(); }
    double last_sent_ms() const override { return sent_ms(exchange.received()); }
    bool on_reception() const override { return dev->display().line(4).trimmed() == QLatin1String("Received"); }
    void press_clr() override { dev->put_puffer(gannet::kClr); }   // CLR ends the alarm, the next CLR the screen
};

// Fulmar's or petrel's engine (one engine, two variants).
struct Vhf : Subject {
    QTemporaryDir settings_dir;
    const fulmar::Variant& variant;
    Settings settings;
    NoText text;
    ExchangeChannel exchange{kExchanges.at(QStringLiteral("fulmar")).file_name, RecordFormat::Vhf100, &text};
    std::unique_ptr<fulmar::VhfEngine> engine;

    Vhf(GuiHost& host, const fulmar::Variant& v)
        : variant(v),
          settings(fulmar::fulmar_settings_schema('1', 1024, v.resizable_windows),
                   settings_dir.filePath(v.settings_program + QStringLiteral("1.INI"))) {
        quiet(settings);
        engine = std::make_unique<fulmar::VhfEngine>(variant, host, settings, exchange);
        engine->set_text_output(&text);
        host.set_tick(9, [this] { engine->tick(); });
    }
    void run(const QString& dir) override {
        exchange.open_exchange(dir);
        engine->request_power(true);   // before the sender starts: switching on skips what is in the file
        engine->apply_commands();
        engine->run();
    }
    void set_closing() override { engine->set_closing(); }
    double last_sent_ms() const override { return sent_ms(exchange.received()); }
    bool on_reception() const override { return engine->display().drawn(1).startsWith(QLatin1String("-RCV")); }
    int calls_taken() override { return engine->screen_runs(fulmar::Screen::Reception); }
    void press_clr() override { engine->put_puffer(fulmar::kClr); }
};

// The skua engine files a received call and raises the alarm; the bench
// lowers it again, as the received-call list does.
struct Skua : Subject {
    struct NoOutlets : skua::SkuaOutlets {
        void radio_channel_changed(int) override {}
        void transmit_lamp(bool) override {}
        void message_box(const QString&) override {}
        void store_clock_offset(std::int64_t) override {}
    };
    GuiHost& host;
    QTemporaryDir state_dir;
    NoText text;
    NoOutlets outlets;
    std::unique_ptr<skua::SkuaDevice> dev;
    int taken = 0;

    explicit Skua(GuiHost& h) : host(h) {}
    void run(const QString& dir) override {
        skua::SkuaStartup startup;
        startup.arguments = {QStringLiteral("/TEST"), QStringLiteral("/MMSI=") + kReceiverMmsi};   // no self-test
        startup.state_file = state_dir.filePath(QStringLiteral("SKUA.DAT"));
        startup.exchange_file = QDir(dir).filePath(kSkuaExchangeFile);
        dev = std::make_unique<skua::SkuaDevice>(host, outlets, text, startup);
        dev->open_exchange();   // before the sender starts
        dev->run();
    }
    void set_closing() override { dev->request_quit(); }
    double last_sent_ms() const override { return sent_ms(dev->state().received.front()); }
    bool on_reception() const override { return false; }
    int calls_taken() override {
        if (dev && dev->alarm()) {
            dev->clear_alarm();
            ++taken;
        }
        return taken;
    }
    void press_clr() override {}
};

// An auklet station loaded for this run: the given MMSI, the DSC channel
// group, no alarm sound.
void quiet_dsc_station(auklet::Station& station, const QString& mmsi) {
    station.load();
    Settings& s = station.settings();
    s.set_text_for_session(auklet::kController, QStringLiteral("MMSI"), mmsi);
    s.set_text_for_session(auklet::kController, QStringLiteral("CHANGROUP"), QStringLiteral("1"));
    s.set_flag_for_session(auklet::kController, QStringLiteral("OTHERBEEP"), false);
}

// The auklet's radio never waits: the host's 10 ms timer drives it inside an event loop.
struct Auklet : Subject {
    QTemporaryDir settings_dir;
    GuiHost& host;
    auklet::Station station{settings_dir.path() + '/', QChar('1'), 1280};
    std::unique_ptr<auklet::KvDevice> dev;
    QEventLoop loop;

    explicit Auklet(GuiHost& h) : host(h) {
        quiet_dsc_station(station, kReceiverMmsi);
        dev = std::make_unique<auklet::KvDevice>(host, station);
        host.set_tick(auklet::KvDevice::kTickMs, [this] { dev->tick(); });
    }
    void run(const QString& dir) override {
        dev->activate();
        station.exchange().open(dir);   // before the sender starts
        loop.exec();
    }
    void set_closing() override { loop.quit(); }
    double last_sent_ms() const override {
        const auklet::AukletPosition& p = dev->incoming().pos;
        return p.lat * 1e3 + p.lon / 1e3;
    }
    bool on_reception() const override { return dev->mask_path() == QLatin1String("RECEIVE"); }
    void press_clr() override {   // any soft key takes the alarm page off
        dev->element_down(auklet::Element::Soft1);
        dev->element_up(auklet::Element::Soft1);
    }
};

// The sending auklet: a radio of its own on the real host, sending one
// individual call after another through its send path (the sending page,
// the append, the transmitted log) and leaving the waiting page with EXIT
// before the next one. The send time travels in the call's position block,
// stamped just before the send, which appends at once.
int run_auklet_sender(const QString& dir, int calls) {
    QTemporaryDir settings_dir;
    GuiHost host;
    auklet::Station station{settings_dir.path() + '/', QChar('1'), 1280};
    quiet_dsc_station(station, kSenderMmsi);
    auklet::KvDevice dev(host, station);
    host.set_tick(auklet::KvDevice::kTickMs, [&dev] { dev.tick(); });
    dev.activate();
    station.exchange().open(dir);

    int sent = 0;
    int failed = 0;
    QTimer every;
    every.setInterval(kAukletIntervalMs);
    every.setTimerType(Qt::PreciseTimer);   // a coarse timer would snap its wakeups into step with the receiver
    QObject::connect(&every, &QTimer::timeout, [&] {
        if (sent == calls) {
            QCoreApplication::quit();
            return;
        }
        if (dev.mask_path() == QLatin1String("WFA")) {
            dev.element_down(auklet::Element::Soft1);
            dev.element_up(auklet::Element::Soft1);
        }
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        auklet::AukletCallRecord c;
        c.to = kReceiverMmsi;
        c.self_id = kSenderMmsi;
        c.format = auklet::kIndividual;
        c.category = 1;
        c.channel = 8;
        c.comply = 1;
        c.pos.lat = std::int32_t(now.tv_sec);
        c.pos.lon = std::int32_t(now.tv_nsec / 1000);
        dev.send(c);
        const auto& log = station.logs().transmitted;
        failed += log.empty() || log[0].call.pos.lat != c.pos.lat || log[0].call.pos.lon != c.pos.lon;
        ++sent;
    });
    every.start();
    QCoreApplication::exec();
    return failed == 0 ? 0 : 1;
}

std::unique_ptr<Subject> make_subject(const QString& trainer, GuiHost& host) {
    if (trainer == QLatin1String("gannet")) return std::make_unique<Gannet>(host);
    if (trainer == QLatin1String("fulmar")) return std::make_unique<Vhf>(host, fulmar::fulmar_variant());
    if (trainer == QLatin1String("petrel")) return std::make_unique<Vhf>(host, fulmar::petrel_variant());
    if (trainer == kSkua) return std::make_unique<Skua>(host);
    if (trainer == kAuklet) return std::make_unique<Auklet>(host);
    return nullptr;
}

double percentile(const std::vector<double>& sorted, double q) {
    const auto rank = std::size_t(std::ceil(q * double(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

int main(int argc, char** argv) {
    const QString trainer = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("gannet");
    const auto exchange = kExchanges.find(trainer);
    if (exchange == kExchanges.end() && trainer != kSkua && trainer != kAuklet) {
        std::fprintf(stderr, "usage: bench_trainer_reception_latency gannet|fulmar|petrel|skua|auklet [calls]\n");
        return 2;
    }
    if (argc == 5 && QByteArray(argv[2]) == "--send") {
        const QString dir = QString::fromLocal8Bit(argv[3]);
        if (trainer == kAuklet) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
            QApplication app(argc, argv);
            return run_auklet_sender(dir, std::atoi(argv[4]));
        }
        const StampedSend send = trainer == kSkua ? skua_sender(dir) : exchange_sender(exchange->second, dir);
        return run_sender(send, std::atoi(argv[4]), interval_ms(trainer));
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int calls = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100;

    QTemporaryDir dir;
    ReceiverHost host;
    const std::unique_ptr<Subject> subject = make_subject(trainer, host);

    // Per call (by its send time): when its reception screen was first seen,
    // and when the device had taken it in (for a device that shows no screen).
    std::map<double, double> screen_at, taken_at;
    int clr_presses = 0;
    std::function<void()> press_clr = [&] {
        if (!subject->on_reception()) return;
        ++clr_presses;
        subject->press_clr();
        QTimer::singleShot(kClrRepeatMs, press_clr);
    };
    bool shown = false;
    int taken = subject->calls_taken();
    host.on_change = [&] {
        const double now = now_ms();
        const double sent = subject->last_sent_ms();
        if (subject->calls_taken() > taken) {
            taken = subject->calls_taken();
            taken_at.emplace(sent, now);
        }
        if (!subject->on_reception()) {
            shown = false;
            return;
        }
        if (shown) return;
        shown = true;
        screen_at.emplace(sent, now);
        QTimer::singleShot(kClrRepeatMs, press_clr);
    };

    // Started once the device has opened the exchange, so no call falls before its reading position.
    QProcess sender;
    sender.setProcessChannelMode(QProcess::ForwardedChannels);
    bool sender_ok = false;
    QObject::connect(&sender, &QProcess::finished, [&](int code, QProcess::ExitStatus status) {
        sender_ok = code == 0 && status == QProcess::NormalExit;
        QTimer::singleShot(1000, [&] { subject->set_closing(); });
    });
    QObject::connect(&sender, &QProcess::errorOccurred, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) subject->set_closing();
    });
    QTimer::singleShot(200, [&] {
        sender.start(QCoreApplication::applicationFilePath(), {trainer, "--send", dir.path(), QString::number(calls)});
    });
    subject->run(dir.path());

    // A call's screen when there was one, else the moment it was taken in.
    std::vector<double> latency;
    int by_screen = 0;
    for (const auto& [sent, at] : taken_at) {
        const auto screen = screen_at.find(sent);
        latency.push_back((screen != screen_at.end() ? screen->second : at) - sent);
        by_screen += screen != screen_at.end();
    }
    for (const auto& [sent, at] : screen_at)
        if (!taken_at.count(sent)) latency.push_back(at - sent), ++by_screen;
    std::sort(latency.begin(), latency.end());

    const QByteArray name = trainer.toLatin1();
    std::printf("%s: calls sent %d, received %zu (%d by their reception screen), CLR presses %d\n", name.constData(),
                calls, latency.size(), by_screen, clr_presses);
    if (!latency.empty())
        std::printf("latency ms: median %.1f  p90 %.1f  p99 %.1f  max %.1f  (goal: %s)\n", percentile(latency, 0.5),
                    percentile(latency, 0.9), percentile(latency, 0.99), latency.back(),
                    trainer == kAuklet ? "median near 500, p99 <= 1050: one reading a second"
                                       : "median near 9, p99 < 50");
    if (!sender_ok) std::printf("the sender did not finish cleanly\n");
    return sender_ok ? 0 : 1;
}
