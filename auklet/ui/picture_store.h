// The auklet's pictures, loaded once from the program folder: the panel,
// the lifted distress cover and the display's small pictures. A missing
// file leaves a null picture, which is simply not drawn.
#pragma once

#include "device/picture_files.h"

#include <QImage>
#include <array>

namespace navlo::auklet {

class PictureStore {
public:
    // Every picture of the table from `folder` (files matched without regard to case).
    explicit PictureStore(const QString& folder);
    // The store of the running program, loaded at its first use.
    static const PictureStore& program();

    const QImage& picture(PictureId id) const { return pictures_[std::size_t(id)]; }

private:
    std::array<QImage, kPictureFiles.size()> pictures_;
};

}  // namespace navlo::auklet
