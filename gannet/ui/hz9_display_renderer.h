// Paints the HZ9's display model: the 8 x 21 character grid, blinking
// lines, the edit cursor, underlines, the pointer arrow and the large
// two-digit channel number, into an image of the display's design size.
#pragma once

#include "device/hz9_device.h"

#include <QFont>
#include <QImage>

namespace navlo::gannet {

class Hz9DisplayRenderer {
public:
    static constexpr int kWidth = 321, kHeight = 177;

    explicit Hz9DisplayRenderer(bool small_font = false);

    QImage render(const Hz9Device& device) const;
    int cell_width() const { return cell_w_; }
    int cell_height() const { return cell_h_; }
    static QColor background_colour(Hz9Device::Background b);

private:
    void draw_pointer(class QPainter& p, const QRect& cell) const;

    QFont font_;
    QFont number_font_;
    int cell_w_, cell_h_;
    int pointer_size_;
};

}  // namespace navlo::gannet
