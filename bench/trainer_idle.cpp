// CPU cost of a running trainer left alone: the device switched on, on its
// main (idle) screen, no input, against a bare Qt program that only runs a
// 9 ms timer. Both run in one process, one after the other.
//
//   bench_trainer_idle gannet|fulmar|petrel|auklet|skua [seconds per mode, default 10] [open]
//
// With "open" the squelch is open: receiver noise, synthesised on the tone
// output (no sound card), audible where a sound server runs.
//
// The device span starts one second after the device loop was started, so
// the first paint and the scaling of pictures stay outside it.
#include "device/exchange.h"
#include "device/settings.h"
#include "ui/gui_host.h"
#include "device/ini_file.h"
#include "device/instance_lock.h"
#include "../gannet/ui/tfrm_controller.h"
#include "../fulmar/ui/tfrm_main.h"
#include "../petrel/ui/petrel_windows.h"
#include "../auklet/device/auklet_settings.h"
#include "../auklet/ui/tfrm_controller.h"
#include "../auklet/ui/tfrm_main.h"
#include "../skua/device/skua_settings.h"
#include "../skua/device/tone_sequencer.h"
#include "../skua/ui/tfrm_controller.h"

#include "bare_timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

using namespace navlo;
using namespace bench;

namespace {

constexpr int kSettleMs = 1000;
constexpr double kTarget = 1.5;


struct NoText : TextOutput {
    void Add(const QString&) override {}
    void Clear() override {}
};

// One trainer's device as the bench drives it: built before the first
// mode, started and stopped by the bench, asked how it stood.
struct Subject {
    virtual ~Subject() = default;
    virtual void start(GuiHost& host, QEventLoop& loop) = 0;   // shows the windows, runs the device until stop()
    virtual void open_squelch() = 0;
    virtual void stop() = 0;
    virtual QString state() const = 0;
};

struct Gannet : Subject {
    QTemporaryDir dir;
    Settings settings{gannet_settings_schema('1'), dir.filePath(QStringLiteral("GANNET1.INI"))};
    CallLists lists;
    NoText text;
    ExchangeChannel channel{QStringLiteral("RIREZ5.DAT"), RecordFormat::Gannet116, &text};
    std::unique_ptr<gannet::Tfrm_controller> window;

    explicit Gannet(GuiHost& host) {
        settings.load();
        settings.set_flag_for_session(QStringLiteral("Computer"), QStringLiteral("SoundCard"), false);
        window = std::make_unique<gannet::Tfrm_controller>(host, settings, lists, channel, text,
                                                            [this] { return dir.path(); });
        QObject::connect(&host, &GuiHost::displayChanged, window->panel(), qOverload<>(&QWidget::update));
    }
    void start(GuiHost&, QEventLoop& loop) override {
        window->resize(742, 560);
        window->show();
        QObject::connect(window.get(), &gannet::Tfrm_controller::engineFinished, &loop, &QEventLoop::quit);
        QTimer::singleShot(0, window.get(), &gannet::Tfrm_controller::start_device);   // returns when the engine ends
    }
    void open_squelch() override { window->device().set_squelch(5); }
    void stop() override { window->stop_engine(); }
    QString state() const override {
        const bool main_screen = window->device_on() && window->device().main_display();
        return QStringLiteral("%1, squelch %2")
            .arg(main_screen ? "on, main screen" : "NOT on its main screen",
                 window->device().busy() ? "open (noise)" : "closed");
    }
};

// A whole VHF trainer program (fulmar or petrel): frame, controller and radio windows, as a student starts it.
struct Vhf : Subject {
    QTemporaryDir dir;
    std::unique_ptr<fulmar::Tfrm_Main> frame;

    Vhf(GuiHost& host, const fulmar::Variant& variant, const fulmar::WindowMakers& makers) {
        const QString folder = dir.path() + '/';
        const QString ini = folder + variant.settings_program + QStringLiteral("1.INI");
        ini_write_bool(ini, "Computer", "SoundCard", false);
        ini_write_string(ini, "Computer", "RirezPath", folder);
        auto lock = InstanceLock::claim(folder, variant.call_memory_name);
        if (!lock) {
            std::fprintf(stderr, "cannot claim an instance in %s\n", qPrintable(folder));
            std::exit(1);
        }
        frame = std::make_unique<fulmar::Tfrm_Main>(variant, std::move(*lock), folder, host, makers);
        frame->set_sound_card_check([] { return false; });
        QObject::connect(&host, &GuiHost::displayChanged, frame.get(), &fulmar::Tfrm_Main::redraw_displays);
    }
    void start(GuiHost&, QEventLoop& loop) override {
        frame->resize(1000, 700);
        frame->show();
        QObject::connect(frame.get(), &fulmar::Tfrm_Main::programEnded, &loop, &QEventLoop::quit);
        QTimer::singleShot(0, frame.get(), &fulmar::Tfrm_Main::start_engine);   // returns when the engine ends
    }
    void open_squelch() override { frame->engine().set_squelch_open(true); }
    void stop() override { frame->request_close(); }
    QString state() const override {
        const fulmar::VhfEngine& e = frame->engine();
        const bool idle = e.power_on() && e.display().line(3).trimmed() == QLatin1String("CH70 WATCHING");
        return QStringLiteral("%1, squelch %2")
            .arg(idle ? "on, idle screen" : "NOT on its idle screen", e.state().squelch_open ? "open (noise)" : "closed");
    }
};

// The auklet program: frame, plain-text window and the radio on its 10 ms
// pass, which draws the channel screen on every pass.
struct Auklet : Subject {
    QTemporaryDir dir;
    std::unique_ptr<auklet::Tfrm_main> frame;

    explicit Auklet(GuiHost& host) {
        const QString folder = dir.path() + '/';
        auto lock = InstanceLock::claim(folder, QString::fromLatin1(auklet::kLockBaseName));
        if (!lock) {
            std::fprintf(stderr, "cannot claim an instance in %s\n", qPrintable(folder));
            std::exit(1);
        }
        frame = std::make_unique<auklet::Tfrm_main>(std::move(*lock), folder, host);
    }
    void start(GuiHost& host, QEventLoop& loop) override {
        frame->show();
        QObject::connect(frame.get(), &auklet::Tfrm_main::programEnded, &loop, &QEventLoop::quit);
        host.set_tick(auklet::KvDevice::kTickMs, [this] { frame->controller().tick(); });
    }
    void open_squelch() override {
        auklet::KvDevice& d = frame->controller().device();
        d.settings().set_int(auklet::kController, QStringLiteral("SQL"), 0);
        d.start_noise_if_open();
    }
    void stop() override { frame->request_close(); }
    QString state() const override {
        const auklet::KvDevice& d = frame->controller().device();
        return QStringLiteral("%1, noise %2, %3 display paints")
            .arg(d.power() && d.mask_path().isEmpty() ? "on, channel screen" : "NOT on its channel screen",
                 d.noise_running() ? "running" : "off")
            .arg(frame->controller().display_paints());
    }
};

// The skua controller window with its engine and the frame's 20 ms tone tick,
// on the watch screen ("/TEST" skips the self-test).
struct Skua : Subject, skua::SkuaOutlets {
    QTemporaryDir dir;
    Settings settings{skua::skua_settings_schema(1024), dir.filePath(QStringLiteral("DSC_Skua.INI"))};
    NoText text;
    std::unique_ptr<skua::SkuaDevice> device;
    std::unique_ptr<skua::Tfrm_controller> window;
    std::unique_ptr<skua::ToneSequencer> tones;
    bool noise = false;

    explicit Skua(GuiHost& host) {
        settings.load();
        skua::SkuaStartup startup;
        startup.arguments = {QStringLiteral("/TEST")};
        startup.state_file = dir.filePath(QStringLiteral("SKUA.DAT"));
        device = std::make_unique<skua::SkuaDevice>(host, *this, text, startup);
        window = std::make_unique<skua::Tfrm_controller>(*device, host, settings, [] {});
        tones = std::make_unique<skua::ToneSequencer>(*device, host, [this] { return noise; });
        QObject::connect(&host, &GuiHost::displayChanged, window.get(), &skua::Tfrm_controller::model_changed);
    }
    void radio_channel_changed(int) override {}
    void transmit_lamp(bool) override {}
    void message_box(const QString&) override {}
    void store_clock_offset(std::int64_t) override {}

    void start(GuiHost& host, QEventLoop& loop) override {
        host.set_tick(skua::kToneTickMs, [this, &host] {   // as the frame ticks
            const bool keys_waiting = window->apply_releases();
            const bool sounding = tones->tick();
            host.set_tick_interval(keys_waiting || sounding ? skua::kToneTickMs : skua::kIdleTickMs);
        });
        window->show();
        QObject::connect(window.get(), &skua::Tfrm_controller::engineFinished, &loop, &QEventLoop::quit);
        QTimer::singleShot(0, window.get(), &skua::Tfrm_controller::start_device);   // returns when the engine ends
    }
    void open_squelch() override { noise = true; }
    void stop() override { window->stop_engine(); }
    QString state() const override {
        const bool idle = device->display().drawn(1).trimmed() == skua::kOnWatch.trimmed();
        return QStringLiteral("%1, squelch %2").arg(idle ? "on watch" : "NOT on its watch screen", noise ? "open (crackle)" : "closed");
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString trainer = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("gannet");
    const int span_ms = (argc > 2 ? std::max(1, std::atoi(argv[2])) : 10) * 1000;
    const bool squelch_open = argc > 3 && std::strcmp(argv[3], "open") == 0;

    // The whole device exists before the first run, so whatever it starts in
    // the background (audio device lookup) runs during both modes alike.
    GuiHost host;
    std::unique_ptr<Subject> subject;
    if (trainer == QLatin1String("gannet")) subject = std::make_unique<Gannet>(host);
    else if (trainer == QLatin1String("fulmar"))
        subject = std::make_unique<Vhf>(host, fulmar::fulmar_variant(), fulmar::fulmar_window_makers());
    else if (trainer == QLatin1String("petrel"))
        subject = std::make_unique<Vhf>(host, fulmar::petrel_variant(), petrel::petrel_window_makers());
    else if (trainer == QLatin1String("auklet"))
        subject = std::make_unique<Auklet>(host);
    else if (trainer == QLatin1String("skua"))
        subject = std::make_unique<Skua>(host);
    else {
        std::fprintf(stderr, "usage: bench_trainer_idle gannet|fulmar|petrel|auklet|skua [seconds per mode] [open]\n");
        return 2;
    }

    long ticks = 0;
    run_bare(500, ticks);   // unmeasured warm-up of the event loop and the platform

    Span bare;
    bare.start();
    run_bare(span_ms, ticks);
    bare.stop();

    Span device;
    long repaints = 0;
    QObject::connect(&host, &GuiHost::displayChanged, [&repaints] { ++repaints; });
    QEventLoop loop;
    subject->start(host, loop);
    if (squelch_open) QTimer::singleShot(kSettleMs / 2, [&] { subject->open_squelch(); });
    QTimer::singleShot(kSettleMs, Qt::PreciseTimer, [&] {
        repaints = 0;
        device.start();
    });
    QString state;
    QTimer::singleShot(kSettleMs + span_ms, Qt::PreciseTimer, [&] {
        device.stop();
        state = subject->state();
        subject->stop();
    });
    loop.exec();

    const QByteArray name = trainer.toLatin1();
    std::printf("%-7s %8s %10s %7s\n", "mode", "wall s", "cpu ms", "cpu %");
    bare.print("bare");
    device.print(name.constData());
    std::printf("%s: %s, %ld display changes\n", name.constData(), qPrintable(state), repaints);
    std::printf("ratio %s/bare = %.2f (target <= %.1f)\n", name.constData(), device.cpu_ms / bare.cpu_ms, kTarget);
    return 0;
}
