/*
 * Tests for the UI helpers: the taskbar strip taken from screen and available geometry,
 * case-insensitive help page lookup, the trace file, tone synthesis and the mixed tone stream,
 * termination signals, the German Qt translations, the help window, placement beside a rectangle,
 * the fallback picture and WAV reading. Each test uses its own temporary directory or plain
 * values. The help window is the one shared instance, and the error box handler is reset after use
 * so that later tests get the normal boxes.
 */
#include "device/files.h"
#include "device/trace.h"
#include "ui/help_page.h"
#include "ui/help_window.h"
#include "ui/message_box.h"
#include "ui/program_picture.h"
#include "ui/screen_area.h"
#include "ui/sound_player.h"
#include "ui/termination_signals.h"
#include "ui/tone_synth.h"
#include "ui/translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <csignal>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QToolButton>
#include <QTemporaryDir>

using namespace navlo;

// The strip is what the available area leaves uncovered. A horizontal strip reports width 0 and a
// vertical one height 0, so available 0,0,1920x1040 gives top 1040 and height 40, and an available
// width of 1850 gives left 1850 and width 70.
TEST(TaskbarArea, EdgesOfTheScreen) {
    const QRect screen(0, 0, 1920, 1080);
    struct Case {
        QRect available;
        int top, left, height, width;
    } cases[] = {
        {QRect(0, 0, 1920, 1040), 1040, 0, 40, 0},   // bottom
        {QRect(0, 30, 1920, 1050), 0, 0, 30, 0},     // top
        {QRect(60, 0, 1860, 1080), 0, 0, 0, 60},     // left
        {QRect(0, 0, 1850, 1080), 0, 1850, 0, 70},   // right
        {screen, 0, 0, 0, 0},                        // none
    };
    for (const auto& c : cases) {
        const TaskbarArea a = taskbar_from_geometry(screen, c.available);
        EXPECT_EQ(a.top, c.top);
        EXPECT_EQ(a.left, c.left);
        EXPECT_EQ(a.height, c.height);
        EXPECT_EQ(a.width, c.width);
    }
}

TEST(HelpPage, FindsPagesWithoutRegardToCaseAndReportsMissingOnes) {
    QTemporaryDir dir;
    // Only "inhalt.HTM" in "hilfe/Gannet" exists; the lookups spell device, page and path
    // differently, yet they get back the path as it is spelt on disk.
    QDir(dir.path()).mkpath("hilfe/Gannet");
    QFile f(dir.filePath("hilfe/Gannet/inhalt.HTM"));
    f.open(QIODevice::WriteOnly);
    f.close();
    const QString base = dir.path() + '/';
    EXPECT_EQ(find_help_page(base, "GANNET", "Inhalt"), dir.filePath("hilfe/Gannet/inhalt.HTM"));
    // A page that is absent yields an empty string.
    EXPECT_EQ(find_help_page(base, "GANNET", "Computer-Optionen"), "");
    EXPECT_EQ(find_file_nocase(base, "HILFE/gannet/INHALT.htm"), dir.filePath("hilfe/Gannet/inhalt.HTM"));

    QStringList boxes;
    // The handler collects the text in place of a message box; the empty handler afterwards
    // restores the normal boxes.
    set_error_box_handler([&](const QString& t) { boxes << t; });
    show_help_page(nullptr, "KEIN_GERAET", "Inhalt", [](const QString&) { return true; });
    set_error_box_handler({});
    EXPECT_EQ(boxes, QStringList{"Hilfe-Seite \"Inhalt\" nicht vorhanden."});
}

TEST(Trace, ActiveWithLogSwitchOrExistingFile) {
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    // Without "/log" and with no trace file present, tracing stays off and no file is created.
    trace_setup({"x"}, folder);
    trace_line("1");
    EXPECT_FALSE(QFile::exists(trace_file_path()));

    trace_setup({"x", "/log"}, folder);
    trace_line("1");
    trace_line("OA1");
    QFile f(trace_file_path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_GE(lines.size(), 2);
    // Each line is the time as HH:MM:SS, two spaces, then the traced text.
    EXPECT_TRUE(QString(lines[0]).contains(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d  1$")));
    EXPECT_TRUE(lines[1].endsWith("  OA1"));
    f.close();

    trace_setup({}, folder);   // the existing file keeps the trace on; "1" starts it anew
    trace_line("1");
    f.open(QIODevice::ReadOnly);
    // Tracing "1" again has emptied the file, so only one line is left.
    EXPECT_EQ(f.readAll().count('\n'), 1);
}

TEST(ToneSynth, SilentWithoutDeviceAndShapedSamples) {
    ToneSynth synth;
    synth.play(1000, 50);   // never blocks, with or without a device
    // synthesize(frequency, milliseconds, rate) gives 16-bit samples: 100 ms at 22050 Hz is 2205
    // samples, or 4410 bytes.
    const QByteArray pcm = ToneSynth::synthesize(1000, 100, 22050);
    EXPECT_EQ(pcm.size(), 2205 * 2);
    const auto* s = reinterpret_cast<const std::int16_t*>(pcm.constData());
    EXPECT_EQ(s[0], 0);   // faded in: no click
    int peak = 0;
    for (int i = 0; i < 2205; ++i) peak = std::max(peak, int(std::abs(s[i])));
    // A peak above 10000 shows that the tone reaches full level once the fade-in is over.
    EXPECT_GT(peak, 10000);
}

// A crackle of the open squelch: a few milliseconds at 4..49 Hz. As a faded
// sine it would stay near zero; as clicks it starts at full level at once.
TEST(ToneSynth, LowTonesAreAudibleClicks) {
    // 3 ms at 22050 Hz is 66.15 samples, cut to 66. Even at 99 Hz half a period lasts about 5 ms,
    // longer than the 3 ms, so the level never flips.
    for (const int hz : {4, 21, 49, 99}) {
        const QByteArray pcm = ToneSynth::synthesize(hz, 3, 22050);
        ASSERT_EQ(pcm.size(), 66 * 2) << hz;
        const auto* s = reinterpret_cast<const std::int16_t*>(pcm.constData());
        EXPECT_GT(std::abs(s[0]), 5000) << hz << " Hz: a sharp edge at the start";
        EXPECT_EQ(s[0], s[65]) << hz << " Hz: shorter than half a period, one level throughout";
    }
    const QByteArray sine = ToneSynth::synthesize(ToneSynth::kLowestSine, 3, 22050);
    EXPECT_EQ(reinterpret_cast<const std::int16_t*>(sine.constData())[0], 0) << "from 100 Hz on, a faded sine";
}

namespace {
std::vector<std::int16_t> samples(ToneSource& source, int n) {
    // The buffer starts zeroed, and the byte count is checked, so a short read cannot pass
    // unnoticed.
    std::vector<std::int16_t> out(std::size_t(n), 0);
    EXPECT_EQ(source.read(reinterpret_cast<char*>(out.data()), n * 2), n * 2);
    return out;
}
}  // namespace

// One ToneSource yields a tone identical to synthesize's output, silence after it, and noise with
// tones on top; quiet_samples counts the silent samples since the last sound.
TEST(ToneSource, TonesNoiseAndSilenceFromOneStream) {
    ToneSource source(22050);
    source.start_tone(1000, 100);
    const QByteArray want = ToneSynth::synthesize(1000, 100, 22050);
    const auto tone = samples(source, 2205);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(tone.data()), 2205 * 2), want);
    EXPECT_EQ(samples(source, 100), std::vector<std::int16_t>(100, 0)) << "silence after the tone, never a stall";
    EXPECT_GE(source.quiet_samples(), 100);

    // Receiver noise: loud enough to hear, broadband (many sign changes), until switched off.
    source.set_noise(true);
    // One second of noise must have an RMS above 1000 and more than 5000 sign changes, and it sets
    // the quiet count back to 0.
    const auto noise = samples(source, 22050);
    double power = 0;
    int sign_changes = 0;
    for (std::size_t i = 0; i < noise.size(); ++i) {
        power += double(noise[i]) * noise[i];
        if (i && (noise[i] < 0) != (noise[i - 1] < 0)) ++sign_changes;
    }
    EXPECT_GT(std::sqrt(power / noise.size()), 1000.0);
    EXPECT_GT(sign_changes, 5000);
    EXPECT_EQ(source.quiet_samples(), 0);
    source.start_tone(1700, 15);   // a key click over the noise is still there
    // 15 ms at 22050 Hz is 330 samples.
    EXPECT_NE(samples(source, 330), std::vector<std::int16_t>(330, 0));
    source.set_noise(false);
    EXPECT_EQ(samples(source, 100), std::vector<std::int16_t>(100, 0));
}

TEST(TerminationSignals, EachSignalBecomesOneCloseRequestInTheEventLoop) {
    int requests = 0;
    {
        // The handler exists only in this block; its destructor is what the final check relies on.
        TerminationSignals handler([&requests] { ++requests; });
        ASSERT_TRUE(handler.installed());
        for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
            const int before = requests;
            ::raise(sig);   // the process lives on: the handler only notes it
            EXPECT_EQ(requests, before) << "nothing runs inside the signal handler";
            QEventLoop loop;
            // The one-millisecond poll quits the loop as soon as the request has arrived; the
            // two-second timer only bounds a failing run.
            QTimer::singleShot(2000, &loop, &QEventLoop::quit);   // a bound, not a wait: it ends at once
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (requests > before) loop.quit();
            });
            poll.start(1);
            loop.exec();
            EXPECT_EQ(requests, before + 1) << sig;
        }
    }
    // std::signal returns the previous disposition, so getting SIG_DFL back shows that the
    // handler's end restored the default.
    EXPECT_EQ(std::signal(SIGTERM, SIG_DFL), SIG_DFL) << "the default handler is back";
}

TEST(Translations, QtDialogsSpeakGerman) {
    // The test needs the qtbase_de catalogue installed and fails with that message otherwise.
    ASSERT_TRUE(install_german_qt_translations()) << "qtbase_de (qt6-translations-l10n) is missing";
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QString::fromUtf8("Suchen in:"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
}

TEST(HelpWindow, ShowsThePageFollowsItsLinksAndGoesBackAndForward) {
    QTemporaryDir dir;
    const auto write = [&](const char* name, const char* html) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(html);
    };
    // Two pages in the temporary directory; the first links to the second by a relative name.
    write("Inhalt.htm", "<html><head><title>Inhalt</title></head><body><a href=\"Mehr.htm\">Mehr</a></body></html>");
    write("Mehr.htm", "<html><head><title>Mehr</title></head><body>Zweite Seite</body></html>");

    HelpWindow& help = HelpWindow::instance();
    help.open(dir.filePath("Inhalt.htm"));
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.windowTitle(), "Inhalt");
    EXPECT_FALSE(help.back_button()->isEnabled());

    // The relative name resolves against the page shown, in the directory of Inhalt.htm.
    help.browser()->setSource(QUrl("Mehr.htm"));   // as a click on the link does
    EXPECT_TRUE(help.browser()->toPlainText().contains("Zweite Seite"));
    EXPECT_TRUE(help.back_button()->isEnabled());
    help.back_button()->click();
    EXPECT_EQ(help.windowTitle(), "Inhalt");
    EXPECT_TRUE(help.forward_button()->isEnabled());
    help.forward_button()->click();
    EXPECT_EQ(help.windowTitle(), "Mehr");
    // instance() returns the same window each time, so the history just built is still in it.
    EXPECT_EQ(&HelpWindow::instance(), &help) << "one window, reused";
    help.close();
}

// The order tried is right, left, below, then above; when none fits, the dialog goes to the right
// and is pushed back onto the screen.
TEST(PlaceBeside, TheWindowLeavesTheKeptAreaUncoveredWhereTheScreenAllows) {
    const QRect screen(0, 0, 1600, 1000);
    const QSize dialog(500, 400);
    struct Case {
        QRect keep;
        QPoint want;
    } cases[] = {
        {{200, 100, 742, 560}, {942, 100}},     // right of it
        {{800, 100, 742, 560}, {300, 100}},     // no room on the right: left of it
        {{300, 50, 1100, 500}, {300, 550}},     // wide: below
        {{300, 500, 1100, 480}, {300, 100}},    // wide and low: above
        {{100, 100, 1400, 800}, {1100, 100}},   // nowhere: right, pushed back onto the screen
        {{200, 800, 742, 560}, {942, 600}},     // its top below the screen's reach: lifted
    };
    for (const Case& c : cases) EXPECT_EQ(place_beside(c.keep, dialog, screen), c.want) << c.keep.x() << "," << c.keep.y();
}

TEST(ProgramPicture, AMissingFileGivesAPlainPictureOfTheDesignSize) {
    // A file that cannot be loaded gives a picture of the requested size filled with the given
    // colour, checked at both corners.
    const QImage pm = program_picture(QStringLiteral("no such picture.png"), {48, 30}, QColor(10, 20, 30)).toImage();
    ASSERT_EQ(pm.size(), QSize(48, 30));
    EXPECT_EQ(pm.pixelColor(0, 0), QColor(10, 20, 30));
    EXPECT_EQ(pm.pixelColor(47, 29), QColor(10, 20, 30));
}

TEST(WavFiles, ClicksAreReadTheRestRefusedAndLengthsTakenFromTheHeader) {
    QTemporaryDir dir;
    // Builds a 44-byte header: "RIFF" with a zero size, "WAVE", a 16-byte "fmt " chunk (format,
    // channels, rate, byte rate, block size, bits) and a "data" chunk with its length, filled with
    // 0x11 bytes.
    const auto wav = [&](const char* name, quint16 format, quint16 channels, quint32 rate, quint16 bits, int samples) {
        QByteArray data(samples * channels * bits / 8, '\x11');
        QByteArray b = "RIFF" + QByteArray(4, 0) + "WAVE" + "fmt " + QByteArray(4, 0);
        b[16] = 16;
        const auto put16 = [&](quint16 v) { b.append(char(v & 0xff)).append(char(v >> 8)); };
        const auto put32 = [&](quint32 v) { put16(quint16(v & 0xffff)); put16(quint16(v >> 16)); };
        put16(format), put16(channels), put32(rate), put32(rate * channels * bits / 8), put16(channels * bits / 8), put16(bits);
        b += "data";
        put32(quint32(data.size()));
        b += data;
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
        return dir.filePath(name);
    };
    // 331 mono 16-bit samples at 22050 Hz are 662 bytes; one second of sound is refused by
    // read_short_wav, but its length of 1000 ms is still taken from the header.
    EXPECT_EQ(read_short_wav(wav("click.wav", 1, 1, 22050, 16, 331), 22050).size(), 662);
    EXPECT_TRUE(read_short_wav(wav("long.wav", 1, 1, 22050, 16, 22050), 22050).isEmpty());
    EXPECT_EQ(wav_duration_ms(dir.filePath("long.wav")), 1000);
    // 88200 stereo frames at 44100 Hz last 2000 ms.
    EXPECT_EQ(wav_duration_ms(wav("stereo_long.wav", 1, 2, 44100, 16, 88200)), 2000);
    // Stereo, another rate and 8-bit samples are each refused.
    EXPECT_TRUE(read_short_wav(wav("stereo.wav", 1, 2, 22050, 16, 331), 22050).isEmpty());
    EXPECT_TRUE(read_short_wav(wav("rate.wav", 1, 1, 44100, 16, 331), 22050).isEmpty());
    EXPECT_TRUE(read_short_wav(wav("8bit.wav", 1, 1, 22050, 8, 331), 22050).isEmpty());
    QFile cut(dir.filePath("cut.wav"));   // a data chunk longer than the file
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    QFile whole(wav("whole.wav", 1, 1, 22050, 16, 331));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // 100 bytes are the 44-byte header plus 56 data bytes, i.e. 28 samples, or about 1.27 ms at
    // 22050 Hz, which gives 1.
    cut.write(whole.readAll().left(100));
    cut.close();
    EXPECT_TRUE(read_short_wav(dir.filePath("cut.wav"), 22050).isEmpty());
    EXPECT_EQ(wav_duration_ms(dir.filePath("cut.wav")), 1) << "only what the file holds";
    EXPECT_TRUE(read_short_wav(dir.filePath("missing.wav"), 22050).isEmpty());
}
