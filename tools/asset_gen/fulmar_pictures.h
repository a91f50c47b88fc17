// Pictures of the fulmar trainer: the controller's keys (each up and held
// down), its TX bar, the radio's SCAN/TAG caption, the splash picture and the
// program icon. The controller window is black; every key is a flat button
// carrying one of these pictures.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>

#include <span>
#include <string_view>

namespace navlo::asset_gen {

class AssetSink;

namespace fulmar {

// What is printed or drawn on a key's face. The arrows run clockwise from up.
enum class Face { Caption, Backspace, ArrowUp, ArrowRight, ArrowDown, ArrowLeft };

struct Key {
    const char* name;  // file name part: FUL_key_<name>.png, FUL_key_<name>_down.png
    QSize size;
    const char* caption;  // large; empty on keys that carry a drawn symbol
    const char* small;    // the multi-tap letters printed with a digit, may be empty
    Face face;
    bool red;
};

std::span<const Key> keys();
const Key& key_named(std::string_view name);
// The printing or symbol of `key` on its face, in `ink`.
void key_face(QPainter& p, const Key& key, const QRectF& face, const QColor& ink);

QImage key_picture(const Key& key, bool pressed);
inline constexpr QSize kTxBarSize(105, 25);
QImage tx_bar();
// The TX bar's printing (two rules and the letters) across `r`.
void tx_printing(QPainter& p, const QRectF& r, const QColor& ink);
// The radio's SCAN/TAG key prints two words; its flat button draws this
// caption (light on a transparent ground) over its face.
inline constexpr QSize kScanTagSize(41, 30);
QImage scan_tag_caption();
// SCAN over TAG with a rule between, filling `r`.
void scan_tag_printing(QPainter& p, const QRectF& r, const QColor& ink);

}  // namespace fulmar

void write_fulmar_pictures(AssetSink& sink);

}  // namespace navlo::asset_gen
