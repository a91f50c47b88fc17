// Pictures of the KV8/KV6 trainer (auklet): the radio's front with every
// key at its click region, the lifted distress cover, and the display's
// small black-on-white pictures (loudspeakers, slider, PA, horn, water
// clearing). File names and sizes come from the program's own table.
#pragma once

#include <QImage>
#include <QRect>

namespace navlo::asset_gen {

class AssetSink;

namespace kv8 {

inline constexpr QSize kPanelSize(552, 260);
inline constexpr QRect kDisplay(184, 57, 201, 105);
inline constexpr QRect kCover(112, 114, 49, 106);
// The slider's wedge: closed round its middle row, so a fill from inside stays in it.
QImage slider();
// The front with the distress cover closed or lifted.
QImage panel(bool cover_open = false);

}  // namespace kv8

void write_auklet_pictures(AssetSink& sink);

}  // namespace navlo::asset_gen
