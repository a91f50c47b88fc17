// The auklet's program icon and its six sounds.
#pragma once

namespace navlo::asset_gen {

class AssetSink;

void write_auklet_assets(AssetSink& sink);

}  // namespace navlo::asset_gen
