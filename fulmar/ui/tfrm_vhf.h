// The radio window "VHF": a black front with the display, eight flat keys,
// the volume, squelch and channel knobs. Mouse and keyboard only queue the
// radio's input in the engine; the keys and the display follow the engine's
// radio model. Cursor up and down step the channel.
#pragma once

#include "device/vhf_radio.h"
#include "device_window_parts.h"
#include "radio_display_renderer.h"

#include <QImage>
#include <array>

namespace navlo {
class TmKnob;
}

namespace navlo::fulmar {

class VhfEngine;

class Tfrm_VHF : public DeviceSubWindow {
    Q_OBJECT
public:
    static constexpr QSize kClient{429, 298};

    Tfrm_VHF(VhfEngine& engine, bool reduced);

    bool reduced() const { return reduced_; }
    // The display at its design size, in the engine's state.
    QImage display_image() const override;
    // Repaints the display, the keys and the knobs.
    void redraw() override;
    QWidget* front() const { return widget(); }
    QWidget* key_widget(RadioKey k) const { return keys_[int(k)]; }
    TmKnob* volume_knob() const { return volume_; }
    TmKnob* squelch_knob() const { return squelch_; }
    TmKnob* channel_knob() const { return channel_; }

private:
    VhfEngine& engine_;
    bool reduced_;
    RadioDisplayRenderer renderer_;
    std::array<QWidget*, kRadioKeys> keys_{};
    TmKnob* volume_ = nullptr;
    TmKnob* squelch_ = nullptr;
    TmKnob* channel_ = nullptr;
};

}  // namespace navlo::fulmar
