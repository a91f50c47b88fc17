// Pictures of the skua trainer: the splash picture, which shows the
// controller as the program draws it, and the program icon.
#pragma once

namespace navlo::asset_gen {

class AssetSink;

void write_skua_pictures(AssetSink& sink);

}  // namespace navlo::asset_gen
