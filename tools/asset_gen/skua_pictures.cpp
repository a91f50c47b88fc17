/*
 * Draws the skua trainer's splash picture and icon and writes them to an AssetSink. The splash
 * lays a title over the sea and then paints the controller with the program's own painter, scaled
 * to 310 px wide with a shadow behind it, so it looks as it does in the program; the icon is drawn
 * by hand.
 */
#include "skua_pictures.h"

#include "asset_sink.h"
#include "paint_kit.h"
#include "ui/controller_layout.h"
#include "ui/controller_painter.h"

namespace navlo::asset_gen {

namespace {

using namespace paint;

// The controller on watch, painted by the program's own painter.
void controller(QPainter& p) {
    skua::ControllerFace face;
    // Two display lines: the on-watch text and a fixed UTC time.
    face.lines = {skua::kOnWatch, QStringLiteral("    12:00:00 UTC")};
    skua::paint_controller(p, skua::ControllerLook{}, face);
}

QImage splash() {
    const QSize size(342, 291);
    Canvas canvas(size, Qt::black);
    QPainter& p = canvas.painter();
    sea(p, QRectF(0, 0, size.width(), size.height()), 200);

    text(p, QRectF(16, 14, 310, 44), QStringLiteral("Navlo Skua"), font(kSans, 34, true), Qt::white,
         Qt::AlignLeft | Qt::AlignVCenter);
    p.fillRect(QRectF(18, 62, 160, 2.5), QColor(255, 214, 0));
    text(p, QRectF(18, 70, 310, 44), QString::fromUtf8("DSC-Controller-Trainer\nfür den UKW-Seefunk"), font(kSans, 15),
         QColor(210, 222, 238), Qt::AlignLeft | Qt::AlignTop);

    // The device, a little smaller than on the screen, with a soft shadow.
    const double scale = 310.0 / skua::kControllerSize.width();
    // The height is scaled by the same factor as the width, so the controller keeps its
    // proportions; this rectangle serves only the shadow.
    const QRectF device(16, 150, 310, skua::kControllerSize.height() * scale);
    // The shadow is filled first, offset 4 right and 5 down, so the device covers all but its
    // lower and right edges.
    p.fillRect(device.translated(4, 5), QColor(0, 0, 0, 90));
    p.save();
    p.translate(device.topLeft());
    // The painter draws in the controller's own pixel coordinates; restore() afterwards keeps the
    // scale off anything drawn later.
    p.scale(scale, scale);
    controller(p);
    p.restore();
    return canvas.take();
}

// A yellow controller with its green display and two rows of keys.
QImage icon() {
    Canvas canvas(QSize(64, 64), Qt::transparent);
    QPainter& p = canvas.painter();
    p.setPen(QPen(QColor(60, 60, 0), 1.5));
    p.setBrush(QColor(255, 255, 0));
    p.drawRoundedRect(QRectF(2, 8, 60, 48), 6, 6);
    p.fillRect(QRectF(8, 14, 48, 14), QColor(0, 128, 0));
    p.fillRect(QRectF(12, 19, 30, 3), Qt::black);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col) {
            // Four keys 12.5 px apart end at x 55.5, inside the body's edge at 62; only the first
            // key of the lower row is red.
            const QRectF key(8 + col * 12.5, 33 + row * 10, 10, 7);
            p.fillRect(key, row == 1 && col == 0 ? QColor(255, 0, 0) : QColor(192, 192, 192));
            p.setPen(QPen(Qt::black, 0.8));
            p.setBrush(Qt::NoBrush);
            p.drawRect(key);
        }
    return canvas.take();
}

}  // namespace

void write_skua_pictures(AssetSink& sink) {
    sink.picture(QStringLiteral("SKUA_splash.jpg"), splash());
    sink.picture(QStringLiteral("SKUA_icon.png"), icon());
}

}  // namespace navlo::asset_gen
