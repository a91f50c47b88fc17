// Pictures of the KV8/KV6 trainer (auklet): the radio's front with every
// key at its click region, the lifted distress cover, and the display's
// small black-on-white pictures (loudspeakers, slider, PA, horn, water
// clearing). File names and sizes come from the program's own table.
#pragma once

#include <QImage>
#include <QRect>

#include "auklet/device/panel_layout.h"

namespace navlo::asset_gen {

class AssetSink;

namespace kv8 {

inline constexpr QSize kPanelSize = auklet::kPanelDesign;
inline constexpr QRect kDisplay = auklet::design_rect(auklet::Element::Display);
inline constexpr QRect kCover = auklet::design_rect(auklet::Element::Cover);
// The slider's wedge: closed round its middle row, so a fill from inside stays in it.
QImage slider();
// The front with the distress cover closed or lifted.
QImage panel(bool cover_open = false);

}  // namespace kv8

void write_auklet_pictures(AssetSink& sink);

}  // namespace navlo::asset_gen
