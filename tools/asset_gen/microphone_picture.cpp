#include "microphone_picture.h"

#include "asset_sink.h"
#include "paint_kit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace navlo::asset_gen::mike {

namespace {

using namespace paint;

const QColor kPrint(200, 202, 208);
// The body seen from the front: broad shoulders round the grille, narrowing
// a little towards the rounded foot where the cable leaves.
const QRectF kBody(30, 8, 186, 244);

QPainterPath body_outline() {
    QPainterPath path;
    path.moveTo(74, 8);
    path.lineTo(172, 8);
    path.cubicTo(200, 8, 216, 24, 216, 52);
    path.cubicTo(216, 120, 208, 170, 206, 208);
    path.cubicTo(204, 238, 184, 252, 160, 252);
    path.lineTo(86, 252);
    path.cubicTo(62, 252, 42, 238, 40, 208);
    path.cubicTo(38, 170, 30, 120, 30, 52);
    path.cubicTo(30, 24, 46, 8, 74, 8);
    path.closeSubpath();
    return path;
}

// Dark plastic lit from the upper left: a soft shadow on the wall, a body
// gradient and a broad highlight down its left flank.
void body(QPainter& p) {
    const QPainterPath outline = body_outline();
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 10; i >= 1; --i) {
        p.setBrush(QColor(0, 0, 0, 8));
        p.drawPath(outline.translated(i * 0.5, i * 0.7 + 1));
    }
    QLinearGradient fill(kBody.topLeft(), kBody.bottomLeft());
    fill.setColorAt(0, QColor(64, 66, 72));
    fill.setColorAt(1, QColor(22, 23, 26));
    p.setBrush(fill);
    p.setPen(QPen(QColor(6, 6, 8), 1.2));
    p.drawPath(outline);

    // The body is rounded across: darker at both sides, lit left of the middle.
    QLinearGradient across(kBody.topLeft(), kBody.topRight());
    across.setColorAt(0, QColor(0, 0, 0, 110));
    across.setColorAt(0.12, QColor(255, 255, 255, 30));
    across.setColorAt(0.3, QColor(255, 255, 255, 14));
    across.setColorAt(0.7, QColor(0, 0, 0, 0));
    across.setColorAt(1, QColor(0, 0, 0, 140));
    p.setPen(Qt::NoPen);
    p.setBrush(across);
    p.drawPath(outline);

    QRadialGradient gloss(QPointF(82, 52), 70);
    gloss.setColorAt(0, QColor(255, 255, 255, 46));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    p.drawPath(outline);
    p.restore();
    grain(p, outline, 12, 5);

    // Light catching the rim along the upper edge.
    p.save();
    QLinearGradient edge(kBody.topLeft(), kBody.topRight());
    edge.setColorAt(0, QColor(255, 255, 255, 30));
    edge.setColorAt(0.4, QColor(255, 255, 255, 110));
    edge.setColorAt(1, QColor(255, 255, 255, 15));
    p.setPen(QPen(QBrush(edge), 1.4));
    p.setBrush(Qt::NoBrush);
    p.setClipRect(QRectF(kBody.left(), kBody.top(), kBody.width(), 70));
    p.drawPath(body_outline().translated(0, 1.6));
    p.restore();
}

// Horizontal slots in a recessed oval field, the speaker and microphone behind them.
void grille_slots(QPainter& p) {
    const QRectF field(58, 34, 130, 104);
    QPainterPath oval;
    oval.addRoundedRect(field, 34, 30);
    p.save();
    p.setPen(Qt::NoPen);
    QLinearGradient floor(field.topLeft(), field.bottomLeft());
    floor.setColorAt(0, QColor(18, 19, 22));
    floor.setColorAt(1, QColor(36, 38, 42));
    p.setBrush(floor);
    p.drawPath(oval);
    p.setClipPath(oval);
    const double pitch = 9.5;
    for (double y = field.top() + 10; y < field.bottom() - 6; y += pitch) {
        // Slots follow the oval: shorter towards its top and bottom.
        const double t = (y - field.center().y()) / (field.height() / 2);
        const double half = (field.width() / 2 - 12) * std::sqrt(std::max(0.0, 1 - t * t * 0.8));
        const QRectF slot(field.center().x() - half, y, 2 * half, 4);
        p.setBrush(QColor(255, 255, 255, 34));   // lit lower lip
        p.drawRoundedRect(slot.translated(0, 1.2), 2, 2);
        p.setBrush(QColor(2, 2, 3));
        p.drawRoundedRect(slot, 2, 2);
    }
    p.restore();
    recess(p, field, 32, Qt::transparent);
}

void lettering(QPainter& p) {
    text(p, QRectF(60, 143, 126, 20), QStringLiteral("QM88"), font(kSans, 14, true, true), QColor(228, 229, 232));
    // A small red accent, as on the radio.
    p.fillRect(QRectF(101, 161, 44, 1.5), QColor(196, 36, 30));
    text(p, QRectF(60, 222, 126, 12), QStringLiteral("MARINE VHF"), font(kNarrow, 9, true, false, 1), kPrint);
}

// The wide PTT bar in its well, with its printing.
void ptt_bar(QPainter& p, bool down) {
    rubber_key(p, kPttKey, down, kGreyKey, [](QPainter& q, const QRectF& face, const QColor& ink) {
        text(q, face, QStringLiteral("PTT"), font(kSans, 20, true, false, 3), ink);
        // Grip ribs left and right of the lettering.
        q.setPen(QPen(QColor(0, 0, 0, 90), 1.2));
        for (int i = 0; i < 3; ++i)
            for (double x : {face.left() + 10 + i * 5, face.right() - 10 - i * 5})
                q.drawLine(QPointF(x, face.top() + 10), QPointF(x, face.bottom() - 10));
    });
}

// The strain relief under the foot and the coiled cable leaving downwards.
void cable(QPainter& p) {
    p.save();
    const QRectF relief(110, 244, 26, 18);
    QLinearGradient rubber(relief.topLeft(), relief.topRight());
    rubber.setColorAt(0, QColor(20, 20, 22));
    rubber.setColorAt(0.35, QColor(74, 76, 82));
    rubber.setColorAt(1, QColor(14, 14, 16));
    p.setPen(QPen(QColor(4, 4, 6), 1));
    p.setBrush(rubber);
    p.drawRoundedRect(relief, 5, 5);
    for (double y = relief.top() + 10; y < relief.bottom() - 1; y += 3.5)
        p.drawLine(QPointF(relief.left() + 2, y), QPointF(relief.right() - 2, y));

    // The coil: turns seen from the side, drifting slightly right as it
    // hangs. All back halves first, then the front halves over them, each
    // front half with light along its lower edge.
    auto turn = [&](int i) { return QRectF(106 + i * 1.2, relief.bottom() - 5 + i * 4.4, 34, 10); };
    constexpr int kTurns = 7;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(10, 10, 12), 2.2));
    for (int i = 0; i < kTurns; ++i) p.drawArc(turn(i), 0, 180 * 16);
    for (int i = 0; i < kTurns; ++i) {
        p.setPen(QPen(QColor(16, 16, 18), 2.8));
        p.drawArc(turn(i), 180 * 16, 180 * 16);
        p.setPen(QPen(QColor(120, 122, 128), 1));
        p.drawArc(turn(i).adjusted(3, 0.5, -3, -0.8), 215 * 16, 110 * 16);
    }
    p.restore();
}

}  // namespace

QImage picture(bool ptt_down) {
    return front_picture(kPictureSize, true, [&](QPainter& p) {
        cable(p);
        body(p);
        grille_slots(p);
        lettering(p);
        ptt_bar(p, ptt_down);
    });
}

void write_pictures(AssetSink& sink) {
    sink.picture(QStringLiteral("MIKE.jpg"), picture(false));
    sink.picture(QStringLiteral("MIKE_PTT_down.jpg"), picture(true).copy(kPttKey));
}

}  // namespace navlo::asset_gen::mike
