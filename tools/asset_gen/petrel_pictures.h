// Pictures of the petrel trainer: the QD7 DSC controller and the QM88 radio
// as photographs of their fronts, one picture per key held down (cut out of
// a rendering of the whole front with that key pressed, so that it lines up
// with the photograph), the splash picture and the program icon.
//
// Both fronts are drawn at the size of the frame the program maps its click
// regions in, so every rectangle below is a pixel rectangle of the picture.
#pragma once

#include <QImage>
#include <QRect>

#include <span>

namespace navlo::asset_gen {

class AssetSink;

namespace qd7 {

inline constexpr QSize kPanelSize(448, 298);
// The program paints its display here and lays a transparent TX bar here.
inline constexpr QRect kDisplay(63, 54, 186, 105);
inline constexpr QRect kTxBar(168, 177, 89, 21);

struct Key {
    const char* name;  // file name part: QD7_<name>_down.jpg; also the fulmar key whose face it carries
    QRect region;      // where a click counts (half-open)
    QRect picture;     // the pressed picture, cut out of the front at exactly this rectangle
};

std::span<const Key> keys();

// The whole front, with `pressed` (if any) held down. Without a backdrop
// the corners round the body stay transparent.
QImage panel(const Key* pressed = nullptr, bool backdrop = true);

}  // namespace qd7

namespace qm88 {

inline constexpr QSize kPanelSize(429, 298);
inline constexpr QRect kDisplay(152, 51, 153, 58);
// The program draws the knobs' position marks into these areas.
inline constexpr QRect kChannelKnob(216, 176, 105, 110);
inline constexpr QRect kVolumeKnob(51, 231, 43, 44);
inline constexpr QRect kSquelchKnob(133, 231, 43, 44);

enum class Face { Caption, ScanTag, Power };

struct Key {
    const char* name;  // file name part: QM88_<name>_down.jpg
    QRect region;
    QRect picture;
    const char* caption;
    Face face;
};

std::span<const Key> keys();

QImage panel(const Key* pressed = nullptr, bool backdrop = true);

}  // namespace qm88

void write_petrel_pictures(AssetSink& sink);

}  // namespace navlo::asset_gen
