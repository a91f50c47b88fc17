// The device sounds of the trainers: key click, receiver noise, beeps and alarms.
#pragma once

namespace navlo::asset_gen {

class AssetSink;

void write_sounds(AssetSink& sink);

}  // namespace navlo::asset_gen
