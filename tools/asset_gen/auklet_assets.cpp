#include "auklet_assets.h"

#include "asset_sink.h"
#include "paint_kit.h"
#include "synth.h"

#include <QPainter>

namespace navlo::asset_gen {

namespace {

// A VHF radio seen from the front: dark body, yellow display, knob and keys.
QImage icon() {
    QImage img(64, 64, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(44, 46, 52));
    p.drawRoundedRect(QRectF(3, 14, 58, 36), 6, 6);
    p.setBrush(QColor(250, 224, 40));
    p.drawRect(QRectF(9, 20, 30, 14));
    p.setPen(QColor(30, 30, 30));
    p.setFont(paint::font(paint::kSans, 8, true));
    p.drawText(QRectF(9, 20, 30, 14), Qt::AlignCenter, QStringLiteral("16"));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(140, 142, 150));
    p.drawEllipse(QPointF(50, 27), 7, 7);
    p.setBrush(QColor(210, 40, 36));
    p.drawRoundedRect(QRectF(44, 38, 12, 7), 2, 2);
    p.setBrush(QColor(110, 112, 120));
    for (int i = 0; i < 3; ++i) p.drawRoundedRect(QRectF(9 + i * 11, 38, 8, 7), 2, 2);
    p.setBrush(QColor(60, 62, 68));
    p.drawRect(QRectF(52, 2, 3, 13));   // the antenna
    return img;
}

}  // namespace

void write_auklet_assets(AssetSink& sink) {
    sink.picture(QStringLiteral("KV_icon.png"), icon());

    sink.sound(QStringLiteral("keybeep.mp3"), click(2200, 25, 5, 0.7));
    // The receiver noise loops: its end runs on into its start.
    sink.sound(QStringLiteral("Rauschen.mp3"), looping_noise(3000, 300, 3400, 0.16, 0xA0C));

    // The DSC call alarm: two tones taking turns, one cycle a second, looped.
    const ToneStep alarm[] = {{2100, 250}, {1300, 250}, {2100, 250}, {0, 250}};
    sink.sound(QStringLiteral("alarm.mp3"), tone_sequence(alarm));

    // Water clearing: a low buzz of rapid pulses, looped.
    const ToneStep buzz[] = {{180, 40}, {0, 10}};
    sink.sound(QStringLiteral("Aqua.mp3"), tone_sequence(repeated(buzz, 20), 0.6, 2));

    // Confirmation of a favourite or call channel: about 1.5 s, the screens wait for its end.
    const ToneStep confirm[] = {{1200, 150}, {0, 100}, {1600, 150}, {0, 100}, {2000, 1000}};
    sink.sound(QStringLiteral("SternBeep.mp3"), tone_sequence(confirm));

    // The distress key held down: a warble of about 4 s.
    const ToneStep warble[] = {{2100, 125}, {1300, 125}};
    sink.sound(QStringLiteral("distress1.mp3"), tone_sequence(repeated(warble, 16)));
}

}  // namespace navlo::asset_gen
