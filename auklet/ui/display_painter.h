// Paints a display list onto the 201 x 105 display picture: two colours
// only (no anti-aliasing), the monospaced face character by character in
// 8-pixel cells, symbols drawn in code, pictures stretched so that none of
// their dark lines is lost, and a flood fill that stays inside its limit.
#pragma once

#include "device/display_list.h"
#include "picture_store.h"

#include <QColor>
#include <QImage>

namespace navlo::auklet {

inline const QColor kDisplayYellow(255, 255, 0);

QImage paint_display(const DisplayList& list, bool black_white, const PictureStore& pictures);

// Keeps the last picture and paints again only when the list or the colours changed.
class DisplayPainter {
public:
    explicit DisplayPainter(const PictureStore& pictures) : pictures_(pictures) {}

    // True when it painted.
    bool update(const DisplayList& list, bool black_white);
    const QImage& image() const { return image_; }
    int paints() const { return paints_; }

private:
    const PictureStore& pictures_;
    DisplayList painted_;
    bool black_white_ = false;
    bool valid_ = false;
    QImage image_;
    int paints_ = 0;
};

}  // namespace navlo::auklet
