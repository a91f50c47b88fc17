// Time from appending a call to the exchange file until the receiving HZ9
// shows it: a sender process appends individual calls to the receiver's MMSI,
// one every 400 ms, each carrying its send time; the receiver runs the device
// engine on the real host with its 9 ms tick, notes the time at which the
// reception screen appears and presses CLR until it is back on the main
// screen. Both processes read CLOCK_MONOTONIC.
//
//   bench_gannet_reception_latency [calls, default 100]
//
// Exit status 1 when the sender could not run.
#include "device/exchange.h"
#include "device/hz9_device.h"
#include "device/settings.h"
#include "ui/gui_host.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

using namespace navlo;
using namespace navlo::gannet;

namespace {

constexpr int kIntervalMs = 400;
constexpr int kClrRepeatMs = 30;
const QString kReceiverMmsi = QStringLiteral("211001610");   // instance 1's default
const QString kSenderMmsi = QStringLiteral("211001620");
const QString kExchangeFile = QStringLiteral("RIREZ5.DAT");

timespec monotonic() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts;
}

// The send time travels in the position block: seconds in lat, microseconds in lon.
double sent_ms(const CallRecord& c) { return c.pos.lat * 1e3 + c.pos.lon / 1e3; }

int run_sender(const QString& dir, int calls) {
    ExchangeChannel channel(kExchangeFile, RecordFormat::Gannet116);
    channel.open_exchange(dir);
    timespec next = monotonic();
    for (int i = 0; i < calls; ++i) {
        next.tv_nsec += kIntervalMs * 1000000L;
        next.tv_sec += next.tv_nsec / 1000000000L;
        next.tv_nsec %= 1000000000L;
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) == EINTR) {
        }
        CallRecord c;
        c.address = kReceiverMmsi;
        c.self_id = kSenderMmsi;
        c.type = 2;   // individual: the alarm and the reception screen each end on CLR
        c.category = 1;
        const timespec now = monotonic();
        c.pos.lat = std::int32_t(now.tv_sec);
        c.pos.lon = std::int32_t(now.tv_nsec / 1000);
        if (!channel.append_call(c)) return 1;
    }
    return 0;
}

// The host of the program, telling the bench about every display change.
class ReceiverHost : public GuiHost {
public:
    std::function<void()> on_display;
    void display_changed() override {
        GuiHost::display_changed();
        if (on_display) on_display();
    }
};

struct NoText : TextOutput {
    void Add(const QString&) override {}
    void Clear() override {}
};

double percentile(const std::vector<double>& sorted, double q) {
    const auto rank = std::size_t(std::ceil(q * double(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && QByteArray(argv[1]) == "--send") return run_sender(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int calls = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;

    QTemporaryDir dir;
    Settings settings(gannet_settings_schema('1'), dir.filePath(QStringLiteral("GANNET1.INI")));
    settings.load();
    for (const char* quiet : {"SoundCard", "OtherClick", "KeyClick"})
        settings.set_flag_for_session(QStringLiteral("Computer"), QString::fromLatin1(quiet), false);
    CallLists lists;
    NoText text;
    ExchangeChannel channel(kExchangeFile, RecordFormat::Gannet116, &text);
    ReceiverHost host;
    Hz9Device dev(host, settings, lists, channel, text);
    host.set_tick(9, [&dev] { dev.tick(); });

    auto on_reception = [&dev] { return dev.display().line(4).trimmed() == QStringLiteral("Received"); };
    // CLR ends the alarm, the next CLR the reception screen.
    int clr_presses = 0;
    std::function<void()> press_clr = [&] {
        if (!on_reception()) return;
        ++clr_presses;
        dev.put_puffer(kClr);
        QTimer::singleShot(kClrRepeatMs, press_clr);
    };
    std::vector<double> latency;
    bool shown = false;
    host.on_display = [&] {
        if (!on_reception()) {
            shown = false;
            return;
        }
        if (shown) return;
        shown = true;
        const timespec now = monotonic();
        latency.push_back(now.tv_sec * 1e3 + now.tv_nsec / 1e6 - sent_ms(channel.received()));
        QTimer::singleShot(kClrRepeatMs, press_clr);
    };

    // Started once the device has opened the exchange, so no call falls before its reading position.
    QProcess sender;
    sender.setProcessChannelMode(QProcess::ForwardedChannels);
    bool sender_ok = false;
    QObject::connect(&sender, &QProcess::finished, [&](int code, QProcess::ExitStatus status) {
        sender_ok = code == 0 && status == QProcess::NormalExit;
        QTimer::singleShot(1000, [&dev] { dev.set_closing(); });
    });
    QObject::connect(&sender, &QProcess::errorOccurred, [&dev](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) dev.set_closing();
    });
    QTimer::singleShot(200, [&] {
        sender.start(QCoreApplication::applicationFilePath(), {"--send", dir.path(), QString::number(calls)});
    });
    dev.run(dir.path());

    std::sort(latency.begin(), latency.end());
    std::printf("calls sent %d, shown %zu, CLR presses %d\n", calls, latency.size(), clr_presses);
    if (!latency.empty())
        std::printf("latency ms: median %.1f  p90 %.1f  p99 %.1f  max %.1f  (goal: median near 9, p99 < 50)\n",
                    percentile(latency, 0.5), percentile(latency, 0.9), percentile(latency, 0.99), latency.back());
    if (!sender_ok) std::printf("the sender did not finish cleanly\n");
    return sender_ok ? 0 : 1;
}
