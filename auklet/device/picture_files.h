// The small pictures the display shows and the panel pictures, by file
// name and source size: one table for the asset generator that draws them
// and the program that loads them.
#pragma once

#include <array>

namespace navlo::auklet {

enum class PictureId { Loudspeaker, Slider, SmallLoudspeaker, Pa, WaterClearing, Horn, Panel, Cover };

struct PictureFile {
    PictureId id;
    const char* file;
    int width, height;
};

inline constexpr std::array<PictureFile, 8> kPictureFiles = {{
    {PictureId::Loudspeaker, "KV_loudspeaker.png", 50, 56},
    {PictureId::Slider, "KV_slider.png", 278, 46},
    {PictureId::SmallLoudspeaker, "KV_small_loudspeaker.png", 45, 38},
    {PictureId::Pa, "KV_pa.png", 81, 81},
    {PictureId::WaterClearing, "KV_water_clearing.png", 173, 72},
    {PictureId::Horn, "KV_horn.png", 226, 141},
    {PictureId::Panel, "KV_panel.png", 552, 260},
    {PictureId::Cover, "KV_cover.png", 49, 106},
}};

inline constexpr const PictureFile& picture_file(PictureId id) {
    for (const PictureFile& f : kPictureFiles)
        if (f.id == id) return f;
    return kPictureFiles[0];
}

}  // namespace navlo::auklet
