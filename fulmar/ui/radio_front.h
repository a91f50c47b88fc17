// A radio's front: a device front whose cursor keys step the channel
// through the engine's command queue.
#pragma once

#include "device_window_parts.h"

namespace navlo::fulmar {

class VhfEngine;

class RadioFront : public FrontPanel {
public:
    RadioFront(const QString& name, VhfEngine& engine) : FrontPanel(name), engine_(engine) {}

protected:
    void keyPressEvent(QKeyEvent* e) override;

    VhfEngine& engine_;
};

}  // namespace navlo::fulmar
