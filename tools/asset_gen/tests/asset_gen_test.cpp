// The generated files as the trainers meet them: the set of names the build
// tracks, pictures that fit the regions the program overlays, and WAV files
// with the right format, length, pitch and soft edges.
#include "asset_sink.h"
#include "auklet_assets.h"
#include "auklet/device/picture_files.h"
#include "auklet_pictures.h"
#include "fulmar_pictures.h"
#include "gannet_pictures.h"
#include "manuals.h"
#include "microphone_picture.h"
#include "petrel_pictures.h"
#include "monitor_pictures.h"
#include "skua_pictures.h"
#include "sounds.h"
#include "synth.h"
#include "wav_writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <numbers>
#include <optional>
#include <span>

using namespace navlo::asset_gen;

namespace {

// Holds one decoded WAV file as the tests read it: the header fields come from the "fmt " chunk,
// and each 16-bit sample is scaled into -1..1 by dividing by 32768.
struct Wav {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<double> samples;  // -1..1

    // Length in milliseconds from the sample count; for example, 8000 samples at 8000 Hz give 1000
    // ms. A default Wav has a rate of 0, so callers must check that samples exist first.
    double ms() const { return samples.size() * 1000.0 / rate; }
    std::span<const double> window(double at_ms, double length_ms) const {
        // Converts milliseconds to sample indices by truncating. At 8000 Hz, a window at 10 ms of
        // length 80 ms starts at sample 80 and spans 640 samples. subspan needs from + n within
        // the samples, which callers ensure by checking ms() first.
        const size_t from = size_t(at_ms * rate / 1000), n = size_t(length_ms * rate / 1000);
        return std::span<const double>(samples).subspan(from, n);
    }
};

// Reads `bytes` bytes starting at `at` as a little-endian unsigned number, taking the highest byte
// first. For example, the bytes 0x10 0x27 give 0x2710, which is 10000.
std::uint32_t le(const QByteArray& b, qsizetype at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | std::uint8_t(b[at + i]);
    return v;
}

// Reads RIFF chunk by chunk, as a player would.
std::optional<Wav> parse_wav(const QByteArray& b) {
    // Rejects any file whose RIFF size field is not exactly the file length minus 8. A 44-byte
    // header followed by 8 data bytes must say 44.
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE" || le(b, 4, 4) != std::uint32_t(b.size() - 8))
        return std::nullopt;
    Wav w;
    bool have_data = false;
    // Walks the chunks in order and skips any it does not know. Stops when fewer than 8 bytes
    // remain for a chunk header.
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const qsizetype size = le(b, at + 4, 4), body = at + 8;
        // A chunk that claims more bytes than the file holds makes the whole file unreadable
        // instead of reading past the end.
        if (body + size > b.size()) return std::nullopt;
        if (id == "fmt ") {
            w.format = int(le(b, body, 2));
            w.channels = int(le(b, body + 2, 2));
            w.rate = int(le(b, body + 4, 4));
            // The bits-per-sample field sits 14 bytes into the fmt body, after format, channels,
            // rate, byte rate and block align.
            w.bits = int(le(b, body + 14, 2));
        } else if (id == "data") {
            // Takes pairs of bytes as signed 16-bit values. An odd trailing byte is ignored.
            for (qsizetype i = 0; i + 1 < size; i += 2) w.samples.push_back(std::int16_t(le(b, body + i, 2)) / 32768.0);
            have_data = true;
        }
        // Chunks are padded to an even length, so a chunk of size 3 moves `at` forward by 8 + 3 +
        // 1.
        at = body + size + (size & 1);
    }
    // A file with a fmt chunk but no data chunk counts as unreadable. A file with data but no fmt
    // chunk is returned with zero format fields, which the tests then reject.
    if (!have_data) return std::nullopt;
    return w;
}

// Signal power at one frequency.
double power_at(std::span<const double> x, double hz, int rate) {
    // Goertzel filter: k = 2·cos(2πf/rate), and each sample feeds a second-order recurrence. The
    // closing expression gives the squared magnitude of the DFT bin at `hz`, with no full
    // transform.
    const double k = 2 * std::cos(2 * std::numbers::pi * hz / rate);
    double s1 = 0, s2 = 0;
    for (double v : x) {
        const double s = v + k * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

double rms(std::span<const double> x) {
    double sum = 0;
    for (double v : x) sum += v * v;
    // Root mean square of the window. An empty span divides by zero, so callers pass only
    // non-empty windows.
    return std::sqrt(sum / double(x.size()));
}

// Every generator writes into one temporary folder once per test suite. The file lists and errors
// from the sink are kept for all tests in the fixture.
class GeneratedFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Static pointers because gtest's suite hooks are static. TearDownTestSuite deletes them,
        // and destroying the QTemporaryDir removes the folder with the files.
        folder_ = new QTemporaryDir;
        AssetSink sink(folder_->path());
        write_gannet_pictures(sink);
        write_fulmar_pictures(sink);
        write_petrel_pictures(sink);
        write_auklet_pictures(sink);
        write_sounds(sink);
        write_auklet_assets(sink);
        write_skua_pictures(sink);
        write_monitor_pictures(sink);
        write_manuals(sink);
        // Copies the sink's lists before the sink goes out of scope at the end of this function.
        written_ = new QStringList(sink.written());
        errors_ = new QStringList(sink.errors());
    }
    static void TearDownTestSuite() {
        delete folder_;
        delete written_;
        delete errors_;
    }
    static QString path(const QString& name) { return QDir(folder_->path()).filePath(name); }
    static QImage picture(const QString& name) { return QImage(path(name)); }
    static Wav sound(const char* name) {
        QFile f(path(QString::fromLatin1(name)));
        // Uses EXPECT, not ASSERT, because a helper that returns a value cannot use ASSERT. A
        // missing file yields an empty Wav, which the callers then reject.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const std::optional<Wav> w = parse_wav(f.readAll());
        EXPECT_TRUE(w.has_value()) << name << ": not a readable WAV file";
        return w.value_or(Wav{});
    }

    static inline QTemporaryDir* folder_ = nullptr;
    static inline QStringList* written_ = nullptr;
    static inline QStringList* errors_ = nullptr;
};

TEST_F(GeneratedFiles, AreExactlyTheFilesTheBuildTracks) {
    // Errors reported by the sink fail the test but do not stop the comparison of names below.
    EXPECT_TRUE(errors_->isEmpty()) << errors_->join('\n').toStdString();
    // NAVLO_GENERATED_FILES is a comma-separated list. Both sides are sorted so order does not
    // matter, but a duplicate or a missing name does.
    QStringList expected = QString::fromLatin1(NAVLO_GENERATED_FILES).split(',');
    QStringList actual = *written_;
    expected.sort();
    actual.sort();
    EXPECT_EQ(actual, expected);
}

TEST_F(GeneratedFiles, ManualsAreWholePdfFiles) {
    for (const char* name : {"Handbuch_HZ9.pdf", "Handbuch_QM88-QD7.pdf", "Handbuch_KV8-KV6.pdf", "Handbuch_Skua.pdf"}) {
        QFile f(path(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const QByteArray pdf = f.readAll();
        EXPECT_TRUE(pdf.startsWith("%PDF-")) << name;
        // trimmed() allows a trailing newline after the end-of-file marker.
        EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF")) << name;
        // A file over 2000 bytes is taken as a sign that the pages carry text, not just the PDF
        // skeleton.
        EXPECT_GT(pdf.size(), 2000) << name << ": a manual with no text";
    }
}

TEST_F(GeneratedFiles, PicturesHaveTheirSizes) {
    const struct {
        const char* name;
        QSize size;
    } cases[] = {
        {"HZ9_panel.jpg", hz9::kPanelSize}, {"HZ9_splash.jpg", {480, 300}}, {"HZ9_icon.png", {64, 64}},
        {"FUL_splash.jpg", {480, 300}},     {"FUL_icon.png", {64, 64}},     {"FUL_tx.png", {105, 25}},
        {"QD7_panel.jpg", {448, 298}},      {"QM88_panel.jpg", {429, 298}}, {"PET_splash.jpg", {480, 300}},
        {"PET_icon.png", {64, 64}},         {"MIKE.jpg", {246, 288}},
        {"KV_icon.png", {64, 64}},          {"SKUA_splash.jpg", {342, 291}}, {"SKUA_icon.png", {64, 64}},
        {"MONITOR_icon.png", {64, 64}},
    };
    for (const auto& c : cases) EXPECT_EQ(picture(c.name).size(), c.size) << c.name;
    // Also checks every picture the auklet device code loads, against the width and height
    // recorded in its own table.
    for (const navlo::auklet::PictureFile& f : navlo::auklet::kPictureFiles)
        EXPECT_EQ(picture(f.file).size(), QSize(f.width, f.height)) << f.file;
}

// The display's level bar is a flood fill from inside the slider: a gap in
// its outline would let the fill run out.
TEST_F(GeneratedFiles, AukletSliderIsClosedRoundItsMiddleRow) {
    const QImage s = picture("KV_slider.png");
    // Starts from the middle of the slider, which must be light, so the fill has somewhere to
    // begin.
    const QPoint seed(s.width() / 2, s.height() / 2);
    ASSERT_GT(qGray(s.pixel(seed)), 128);
    std::vector<QPoint> todo{seed};
    QImage seen(s.size(), QImage::Format_Mono);
    seen.fill(0);
    bool escaped = false;
    // Depth-first fill with an explicit stack, spreading through 4-connected light pixels (grey of
    // 128 or more). It stops as soon as a light pixel on the image edge is reached.
    while (!todo.empty() && !escaped) {
        const QPoint p = todo.back();
        todo.pop_back();
        // Pixels off the image, already visited or dark end that branch. Marking happens only
        // after these checks, so each light pixel is expanded once.
        if (!s.rect().contains(p) || seen.pixelIndex(p) || qGray(s.pixel(p)) < 128) continue;
        if (p.x() == 0 || p.y() == 0 || p.x() == s.width() - 1 || p.y() == s.height() - 1) escaped = true;
        seen.setPixel(p, 1);
        todo.insert(todo.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
    }
    EXPECT_FALSE(escaped);
    // The small pictures are black on white.
    for (const char* name : {"KV_slider.png", "KV_pa.png", "KV_horn.png", "KV_loudspeaker.png"}) {
        const QImage image = picture(name);
        EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255)) << name;
    }
}

// Each icon must be 64×64, with alpha 0 at all four corners and fully opaque at the centre pixel
// (32, 32).
TEST_F(GeneratedFiles, IconsHaveTransparentCornersAndAnOpaqueMiddle) {
    for (const char* name : {"HZ9_icon.png", "FUL_icon.png", "PET_icon.png", "KV_icon.png", "SKUA_icon.png",
                             "MONITOR_icon.png"}) {
        SCOPED_TRACE(name);
        const QImage icon = picture(name);
        ASSERT_EQ(icon.size(), QSize(64, 64));
        for (const QPoint corner : {QPoint(0, 0), QPoint(63, 0), QPoint(0, 63), QPoint(63, 63)})
            EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << corner.x() << "," << corner.y();
        EXPECT_EQ(qAlpha(icon.pixel(32, 32)), 255);
    }
}

// One pressed-key picture: its file, the panel it is laid over, and the rectangle it covers there.
struct PressedPicture {
    QString file, panel;
    QRect rect;  // where the program lays it over the panel
};

std::vector<PressedPicture> pressed_pictures() {
    std::vector<PressedPicture> all;
    // `rect_of` picks which key rectangle holds the picture. Names follow
    // "<prefix>_<key>_down.jpg" over "<prefix>_panel.jpg".
    auto add = [&](const char* prefix, const auto& keys, auto rect_of) {
        for (const auto& key : keys)
            all.push_back({QStringLiteral("%1_%2_down.jpg").arg(QLatin1String(prefix), QLatin1String(key.name)),
                           QStringLiteral("%1_panel.jpg").arg(QLatin1String(prefix)), rect_of(key)});
    };
    // HZ9 keys place the picture at their one rectangle. QD7 and QM88 keys have a separate
    // `picture` rectangle.
    add("HZ9", hz9::keys(), [](const hz9::Key& k) { return k.rect; });
    add("QD7", qd7::keys(), [](const qd7::Key& k) { return k.picture; });
    add("QM88", qm88::keys(), [](const qm88::Key& k) { return k.picture; });
    all.push_back({QStringLiteral("MIKE_PTT_down.jpg"), QStringLiteral("MIKE.jpg"), mike::kPttKey});
    return all;
}

// Mean difference of grey levels between two pictures of one size, over the
// pixels `where` picks.
double mean_difference(const QImage& a, const QImage& b, const std::function<bool(int x, int y)>& where) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (where(x, y)) sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))), ++n;
    // Returns 0 when `where` selects no pixel, so an empty selection passes a "less than" check
    // and fails a "greater than" one.
    return n ? sum / n : 0;
}

// Laid over its panel, a pressed picture must meet the panel without a seam
// along its outer pixel row and show something else inside. JPEG blurs both
// files a little, so the comparison allows for that.
TEST_F(GeneratedFiles, PressedPicturesLineUpWithTheirPanels) {
    for (const PressedPicture& c : pressed_pictures()) {
        SCOPED_TRACE(c.file.toStdString());
        const QImage down = picture(c.file);
        // The copy below assumes the same size, so a size mismatch stops this case before
        // comparing pixels.
        ASSERT_EQ(down.size(), c.rect.size());
        const QImage under = picture(c.panel).copy(c.rect);
        const int w = down.width(), h = down.height();
        auto border = [&](int x, int y) { return x == 0 || y == 0 || x == w - 1 || y == h - 1; };
        // The inside leaves a 3-pixel margin, so the band next to the border, where JPEG blur
        // mixes both sides, counts toward neither test.
        auto inside = [&](int x, int y) { return x > 2 && y > 2 && x < w - 3 && y < h - 3; };
        // Thresholds are in grey levels of 0..255: the ring must differ by under 4 on average, and
        // the inside by over 6.
        EXPECT_LT(mean_difference(down, under, border), 4.0) << "a seam round the picture";
        EXPECT_GT(mean_difference(down, under, inside), 6.0) << "held down looks the same as up";
    }
}

int pixels_where(const QImage& img, const std::function<bool(QRgb)>& test) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += test(img.pixel(x, y));
    return n;
}

// The controller window places each key as a button of exactly this size on
// its black background, showing the second picture while the key is held.
TEST_F(GeneratedFiles, FulmarKeysFitTheirButtonsCarryPrintingAndShowBeingHeld) {
    const struct {
        const char* name;
        QSize size;
    } cases[] = {
        {"1", {33, 33}},  {"2", {33, 33}},    {"3", {33, 33}},        {"4", {33, 33}},   {"5", {33, 33}},
        {"6", {33, 33}},  {"7", {33, 33}},    {"8", {33, 33}},        {"9", {33, 33}},   {"0", {33, 33}},
        {"a", {33, 33}},  {"bs", {33, 33}},   {"up", {35, 27}},       {"down", {35, 27}}, {"left", {24, 50}},
        {"right", {24, 50}}, {"distress", {40, 45}}, {"clr", {44, 54}}, {"call", {44, 54}}, {"ent", {44, 54}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage up = picture(QStringLiteral("FUL_key_%1.png").arg(QLatin1String(c.name)));
        const QImage down = picture(QStringLiteral("FUL_key_%1_down.png").arg(QLatin1String(c.name)));
        ASSERT_EQ(up.size(), c.size);
        ASSERT_EQ(down.size(), c.size);

        for (const QImage& img : {up, down})
            for (const QPoint corner : {QPoint(0, 0), QPoint(c.size.width() - 1, 0), QPoint(0, c.size.height() - 1)})
                EXPECT_LT(qGray(img.pixel(corner)), 16) << "the corners blend into the black window";

        // Takes the key face with 5 pixels cut from each side; a 33×33 key gives a 23×23 face.
        const QImage face = up.copy(QRect(QPoint(0, 0), c.size).adjusted(5, 5, -5, -5));
        EXPECT_GT(pixels_where(face, [](QRgb px) { return qGray(px) > 170; }), 12) << "no printing on the key";

        int changed = 0;
        for (int y = 0; y < up.height(); ++y)
            for (int x = 0; x < up.width(); ++x) changed += up.pixel(x, y) != down.pixel(x, y);
        // More than a quarter of the pixels must differ; for a 33×33 key, that is over 272 of
        // 1089.
        EXPECT_GT(changed, c.size.width() * c.size.height() / 4) << "held down looks the same as up";
    }
}

TEST_F(GeneratedFiles, FulmarTxBarIsLightPrintingOnBlack) {
    const QImage bar = picture("FUL_tx.png");
    ASSERT_EQ(bar.size(), fulmar::kTxBarSize);
    const int light = pixels_where(bar, [](QRgb px) { return qGray(px) > 150; });
    const int dark = pixels_where(bar, [](QRgb px) { return qGray(px) < 20; });
    // More than 180 light pixels, and over half of the bar dark; for a 105×25 bar, that is over
    // 1312.
    EXPECT_GT(light, 2 * 90) << "two rules and the letters";
    EXPECT_GT(dark, bar.width() * bar.height() / 2);
}

// Two words, one in each half, on a ground that lets the key's face show.
TEST_F(GeneratedFiles, FulmarScanTagCaptionHasAWordInEachHalf) {
    const QImage caption = picture("FUL_scan_tag.png");
    ASSERT_EQ(caption.size(), fulmar::kScanTagSize);
    const int h = caption.height() / 2;
    // The halves leave out the rows around the middle, h−1 through h+1, so a word that crosses the
    // midline is not counted in either half.
    for (const QRect half : {QRect(0, 0, caption.width(), h - 1), QRect(0, h + 2, caption.width(), h - 2)})
        EXPECT_GT(pixels_where(caption.copy(half), [](QRgb px) { return qAlpha(px) > 200 && qGray(px) > 150; }), 25);
    // Pixel (1, 1) being transparent shows the caption's ground lets the key face through.
    EXPECT_EQ(qAlpha(caption.pixel(1, 1)), 0);
}

TEST_F(GeneratedFiles, PanelsLeaveTheDisplayWindowDark) {
    const struct {
        const char* name;
        QRect display;
    } cases[] = {{"HZ9_panel.jpg", hz9::kDisplay}, {"QD7_panel.jpg", qd7::kDisplay}, {"QM88_panel.jpg", qm88::kDisplay},
                 {"KV_panel.png", kv8::kDisplay}};
    for (const auto& c : cases) {
        const QImage window = picture(c.name).copy(c.display);
        double sum = 0;
        for (int y = 0; y < window.height(); ++y)
            for (int x = 0; x < window.width(); ++x) sum += qGray(window.pixel(x, y));
        // Average grey of the display rectangle must stay under 25 out of 255.
        EXPECT_LT(sum / (window.width() * window.height()), 25.0) << c.name;
    }
}

TEST_F(GeneratedFiles, SoundsArePcmMonoWithTheirLengthsAndSoftEdges) {
    struct Case {
        const char* name;
        double min_ms, max_ms;
        bool loops;  // hiss: no fade, but the end must run on into the start
    };
    const Case cases[] = {
        {"BEEP7.WAV", 10, 25, false},   {"Beep1.wav", 10, 25, false},       {"Beep4.wav", 250, 320, false},
        {"Rauschen.wav", 1800, 2200, true}, {"Beep2.wav", 100, 150, false},
        {"Beep3.wav", 90, 120, false},  {"Beep5.wav", 150, 200, false},     {"Beep6.wav", 900, 1100, false},
        {"Beep9.wav", 900, 1100, false}, {"Beep9l.wav", 3800, 4200, false}, {"Beep10.wav", 900, 1100, false},
        {"Beep11.wav", 1900, 2100, false}, {"beep11l.wav", 5800, 6200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Wav w = sound(c.name);
        ASSERT_FALSE(w.samples.empty());
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.rate, kSampleRate);
        EXPECT_EQ(w.bits, 16);
        EXPECT_GE(w.ms(), c.min_ms);
        EXPECT_LE(w.ms(), c.max_ms);

        double peak = 0, step = 0;
        for (size_t i = 0; i < w.samples.size(); ++i) {
            peak = std::max(peak, std::abs(w.samples[i]));
            if (i > 0) step += std::abs(w.samples[i] - w.samples[i - 1]);
        }
        // `step` is the mean absolute change between neighbouring samples. It is the yardstick for
        // how large a jump at the loop point would stand out.
        step /= double(w.samples.size() - 1);
        EXPECT_GT(peak, 0.1) << "audible";
        EXPECT_LT(peak, 0.99) << "not clipped";
        if (c.loops) {
            // Looping sounds only need the last sample close to the first, within four average
            // steps.
            EXPECT_LT(std::abs(w.samples.back() - w.samples.front()), 4 * step) << "a click where the loop closes";
        } else {
            // One-shot sounds must start and end within 0.01 of silence, so playback starts and
            // stops without a click.
            EXPECT_LT(std::abs(w.samples.front()), 0.01);
            EXPECT_LT(std::abs(w.samples.back()), 0.01);
        }
    }
}

// The MP3 files as a player meets them: decoded again by the encoder, they
// last as long as the screens that wait for them expect (the encoder adds
// a few hundredths of a second of padding).
TEST_F(GeneratedFiles, Mp3SoundsDecodeWithTheirLengths) {
    const struct {
        const char* name;
        double min_ms, max_ms;
    } cases[] = {
        {"keybeep.mp3", 20, 150},     {"Rauschen.mp3", 2900, 3200}, {"alarm.mp3", 950, 1150},
        {"Aqua.mp3", 950, 1150},      {"SternBeep.mp3", 1450, 1650}, {"distress1.mp3", 3950, 4150},
    };
    QTemporaryDir decoded;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString wav = decoded.filePath(QString::fromLatin1(c.name) + QStringLiteral(".wav"));
        QProcess lame;
        // Decodes with the external `lame` program, which must be on the path. Each decode may
        // take up to 60 seconds.
        lame.start(QStringLiteral("lame"), {QStringLiteral("--quiet"), QStringLiteral("--decode"), path(QString::fromLatin1(c.name)), wav});
        ASSERT_TRUE(lame.waitForFinished(60000));
        ASSERT_EQ(lame.exitCode(), 0);
        QFile f(wav);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const std::optional<Wav> w = parse_wav(f.readAll());
        ASSERT_TRUE(w.has_value());
        EXPECT_GE(w->ms(), c.min_ms);
        EXPECT_LE(w->ms(), c.max_ms);
        double peak = 0;
        for (double v : w->samples) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.1) << "audible";
    }
}

// At each moment the expected tone is far stronger than its partner (or
// there is silence where a pause belongs).
TEST_F(GeneratedFiles, TonesHaveTheirPitchAndRhythm) {
    struct Case {
        const char* name;
        double at_ms, length_ms;
        double hz, rival_hz;  // hz == 0: a pause
    };
    const Case cases[] = {
        {"BEEP7.WAV", 1, 8, 1700, 800},      {"Beep1.wav", 1, 8, 1700, 800},
        {"Beep4.wav", 10, 80, 2000, 1000},   {"Beep4.wav", 110, 60, 0, 0},    {"Beep4.wav", 190, 80, 2000, 1000},
        {"Beep2.wav", 10, 40, 1000, 1500},   {"Beep2.wav", 70, 40, 1500, 1000},
        {"Beep3.wav", 20, 60, 1000, 800},
        {"Beep5.wav", 10, 40, 800, 1000},    {"Beep5.wav", 65, 40, 0, 0},     {"Beep5.wav", 120, 40, 800, 1000},
        {"Beep6.wav", 20, 80, 800, 300},     {"Beep6.wav", 145, 80, 300, 800},
        {"Beep9.wav", 10, 60, 2000, 1000},   {"Beep9.wav", 85, 50, 0, 0},     {"Beep9.wav", 150, 60, 2000, 1000},
        {"Beep9.wav", 240, 240, 0, 0},       {"Beep9l.wav", 3510, 60, 2000, 1000},
        {"Beep10.wav", 20, 80, 2100, 1300},  {"Beep10.wav", 145, 80, 1300, 2100},
        {"Beep11.wav", 50, 150, 2100, 1300}, {"Beep11.wav", 300, 150, 1300, 2100}, {"Beep11.wav", 1550, 150, 2100, 1300},
        {"beep11l.wav", 5800, 150, 1300, 2100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << c.at_ms << " ms");
        const Wav w = sound(c.name);
        // Checking the length first keeps the window inside the samples.
        ASSERT_GE(w.ms(), c.at_ms + c.length_ms);
        const std::span<const double> x = w.window(c.at_ms, c.length_ms);
        if (c.hz == 0) {
            // A pause must have an RMS under 0.005. A tone must have an RMS over 0.05, and at
            // least 20 times the Goertzel power of its rival frequency.
            EXPECT_LT(rms(x), 0.005);
        } else {
            EXPECT_GT(rms(x), 0.05);
            EXPECT_GT(power_at(x, c.hz, w.rate), 20 * power_at(x, c.rival_hz, w.rate));
        }
    }
}

// The program lays a pressed-key picture over the panel at its rectangle.
// Pressing may change nothing outside it, nor its outermost pixel row (so no
// seam shows), and must visibly change the inside.
void expect_pressing_changes_only_inside(const QImage& up, const QImage& down, const QRect& picture) {
    // Shrinking by one pixel puts the outermost ring outside, so that ring must match exactly. For
    // a 20×10 picture, the inside is 18×8 = 144, and more than 28 pixels must change.
    const QRect inside = picture.adjusted(1, 1, -1, -1);
    int changed_outside = 0, changed_inside = 0;
    for (int y = 0; y < up.height(); ++y)
        for (int x = 0; x < up.width(); ++x)
            if (up.pixel(x, y) != down.pixel(x, y)) ++(inside.contains(x, y) ? changed_inside : changed_outside);
    EXPECT_EQ(changed_outside, 0);
    EXPECT_GT(changed_inside, inside.width() * inside.height() / 5);
}

TEST(Hz9Panel, PressingAKeyChangesOnlyTheInsideOfItsPicture) {
    // Drawn in memory through hz9::panel, not read from files, so there is no JPEG loss. That is
    // why exact pixel equality outside the key can be required.
    const QImage up = hz9::panel();
    for (const hz9::Key& key : hz9::keys()) {
        SCOPED_TRACE(key.name);
        expect_pressing_changes_only_inside(up, hz9::panel(&key), key.rect);
    }
}

// On the petrel fronts the click region and the picture are separate
// rectangles: a click in the middle of the region must land on the key
// that is drawn, so the pressed key shows there.
template <typename Key>
void expect_keys_pressed_in_their_regions(const QImage& up, std::span<const Key> keys, QImage (*panel)(const Key*, bool)) {
    for (const Key& key : keys) {
        SCOPED_TRACE(key.name);
        const QImage down = panel(&key, true);
        expect_pressing_changes_only_inside(up, down, key.picture);
        // QRectF gives the true midpoint of the click region, rounded to a pixel. More than 20 of
        // the 25 pixels in the 5×5 block around it must change.
        const QPoint middle = QRectF(key.region).center().toPoint();
        int changed_round_middle = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                changed_round_middle += up.pixel(middle + QPoint(dx, dy)) != down.pixel(middle + QPoint(dx, dy));
        EXPECT_GT(changed_round_middle, 20);
    }
}

TEST(PetrelPanels, PressingAKeyChangesOnlyTheInsideOfItsPictureAndShowsInItsRegion) {
    {
        SCOPED_TRACE("QD7");
        expect_keys_pressed_in_their_regions(qd7::panel(), qd7::keys(), qd7::panel);
    }
    {
        SCOPED_TRACE("QM88");
        expect_keys_pressed_in_their_regions(qm88::panel(), qm88::keys(), qm88::panel);
    }
    {
        SCOPED_TRACE("microphone");
        // The microphone has one key, so only the inside-of-picture rule is checked there.
        expect_pressing_changes_only_inside(mike::picture(false), mike::picture(true), mike::kPttKey);
    }
}

TEST(WavBytes, ClipsInsteadOfWrappingAround) {
    // Round trip through the writer and the parser. 0.5 becomes 16384 and reads back as 0.5; ±1.5
    // clamp to ±32767, which reads back within 1e-4 of ±1.
    const Wav w = parse_wav(wav_bytes({0.0f, 0.5f, 1.5f, -1.5f}, 8000)).value();
    EXPECT_EQ(w.rate, 8000);
    ASSERT_EQ(w.samples.size(), 4u);
    EXPECT_EQ(w.samples[0], 0.0);
    EXPECT_NEAR(w.samples[1], 0.5, 1e-4);
    EXPECT_NEAR(w.samples[2], 1.0, 1e-4);
    EXPECT_NEAR(w.samples[3], -1.0, 1e-4);
}

}  // namespace

int main(int argc, char** argv) {
    // Chooses Qt's offscreen platform unless the caller has set one, so the tests run without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A QGuiApplication exists before any test runs, for the panel-drawing and image code the
    // tests call.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
