// Petrel's hand microphone as a photograph: a dark moulded body with a grille
// at the top, the PTT bar below it and the coiled cable leaving at the bottom,
// against the plain wall. The pressed PTT picture is cut out of the
// microphone drawn with the bar held down, so it lines up with the whole.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

namespace navlo::asset_gen {

class AssetSink;

namespace mike {

inline constexpr QSize kPictureSize(246, 288);
// The PTT bar's well; the pressed picture is cut out at exactly this rectangle.
inline constexpr QRect kPttKey(56, 168, 129, 49);

QImage picture(bool ptt_down = false);

void write_pictures(AssetSink& sink);   // "MIKE.jpg" and "MIKE_PTT_down.jpg"

}  // namespace mike

}  // namespace navlo::asset_gen
