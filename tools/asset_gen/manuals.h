// The trainers' short German manuals as PDF files: the keys, the menus and
// one classroom exercise with two stations.
#pragma once

namespace navlo::asset_gen {

class AssetSink;

void write_manuals(AssetSink& sink);

}  // namespace navlo::asset_gen
