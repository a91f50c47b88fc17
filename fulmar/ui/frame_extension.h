// A trainer's own additions to the shared VHF frame (petrel's microphone and
// voice link). The frame calls these at fixed points of its life; a trainer
// without additions has none.
#pragma once

#include "ui/tfrm_sys.h"

#include <QVector>

class QKeyEvent;

namespace navlo::fulmar {

class FrameExtension {
public:
    virtual ~FrameExtension() = default;
    // The windows and menus are made; the exchange is open.
    virtual void frame_built() {}
    // Check boxes of the settings dialog.
    virtual QVector<SysOption> settings_options() const { return {}; }
    // The settings dialog was accepted and the exchange reopened in `directory`.
    virtual void exchange_reopened(const QString& directory) { (void)directory; }
    // The start-up picture is gone.
    virtual void splash_closed() {}
    // Writes the extension's window places into the settings (before they are saved).
    virtual void save_state() {}
    // Every program end, before the state is saved.
    virtual void program_ending() {}
};

}  // namespace navlo::fulmar
