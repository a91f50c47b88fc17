#include "device/files.h"
#include "device/trace.h"
#include "ui/help_page.h"
#include "ui/message_box.h"
#include "ui/screen_area.h"
#include "ui/tone_synth.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace navlo;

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
    QDir(dir.path()).mkpath("hilfe/Gannet");
    QFile f(dir.filePath("hilfe/Gannet/inhalt.HTM"));
    f.open(QIODevice::WriteOnly);
    f.close();
    const QString base = dir.path() + '/';
    EXPECT_EQ(find_help_page(base, "GANNET", "Inhalt"), dir.filePath("hilfe/Gannet/inhalt.HTM"));
    EXPECT_EQ(find_help_page(base, "GANNET", "Computer-Optionen"), "");
    EXPECT_EQ(find_file_nocase(base, "HILFE/gannet/INHALT.htm"), dir.filePath("hilfe/Gannet/inhalt.HTM"));

    QStringList boxes;
    set_error_box_handler([&](const QString& t) { boxes << t; });
    show_help_page(nullptr, "KEIN_GERAET", "Inhalt", [](const QString&) { return true; });
    set_error_box_handler({});
    EXPECT_EQ(boxes, QStringList{"Hilfe-Seite \"Inhalt\" nicht vorhanden."});
}

TEST(Trace, ActiveWithLogSwitchOrExistingFile) {
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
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
    EXPECT_TRUE(QString(lines[0]).contains(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d  1$")));
    EXPECT_TRUE(lines[1].endsWith("  OA1"));
    f.close();

    trace_setup({}, folder);   // the existing file keeps the trace on; "1" starts it anew
    trace_line("1");
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll().count('\n'), 1);
}

TEST(ToneSynth, SilentWithoutDeviceAndShapedSamples) {
    ToneSynth synth;
    synth.play(1000, 50);   // never blocks, with or without a device
    const QByteArray pcm = ToneSynth::synthesize(1000, 100, 22050);
    EXPECT_EQ(pcm.size(), 2205 * 2);
    const auto* s = reinterpret_cast<const std::int16_t*>(pcm.constData());
    EXPECT_EQ(s[0], 0);   // faded in: no click
    int peak = 0;
    for (int i = 0; i < 2205; ++i) peak = std::max(peak, int(std::abs(s[i])));
    EXPECT_GT(peak, 10000);
}
