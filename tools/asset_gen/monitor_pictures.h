// The icon of the instructor's monitor: a screen showing station lanes with
// calls and their answers.
#pragma once

namespace navlo::asset_gen {

class AssetSink;

void write_monitor_pictures(AssetSink& sink);

}  // namespace navlo::asset_gen
