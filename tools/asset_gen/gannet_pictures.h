// Pictures of the HZ9 trainer (gannet): the front panel, one picture per
// key held down, the splash picture and the program icon.
#pragma once

#include <QImage>
#include <QRect>

#include <span>

namespace navlo::asset_gen {

class AssetSink;

namespace hz9 {

inline constexpr QSize kPanelSize(729, 526);
// Regions the program draws into or overlays; the panel leaves them free.
inline constexpr QRect kDisplay(240, 96, 321, 177);
inline constexpr QRect kChannelKnob(367, 346, 148, 162);
inline constexpr QRect kSquelchKnob(234, 450, 46, 48);
inline constexpr QRect kVolumeKnob(90, 450, 46, 48);

enum class KeyKind { Rubber, Power, Distress };

struct Key {
    const char* name;  // file name part: HZ9_<name>_down.jpg
    QRect rect;
    const char* caption;
    const char* small;  // printed above the caption, may be empty
    KeyKind kind;
};

std::span<const Key> keys();

// The whole front, with `pressed` (if any) held down. Without a backdrop
// the corners round the body stay transparent.
QImage panel(const Key* pressed = nullptr, bool backdrop = true);

}  // namespace hz9

void write_gannet_pictures(AssetSink& sink);

}  // namespace navlo::asset_gen
