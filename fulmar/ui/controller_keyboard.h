// The computer keyboard on a DSC controller's front: keys into the engine's
// key input, a held key counted once (auto-repeat neither repeats nor
// releases it), released when it really goes up.
#pragma once

#include "device_window_parts.h"
#include "ui/held_keys.h"

#include <functional>

class QKeyEvent;

namespace navlo::fulmar {

class VhfEngine;

class ControllerKeyboard {
public:
    explicit ControllerKeyboard(VhfEngine& engine);

    // False when the key is none of the controller's (it goes on to the window).
    bool press(const QKeyEvent& e);
    bool release(const QKeyEvent& e);
    // Releases whose auto-repeat grace has run out (all with `all`); true when a key went up.
    bool apply_releases(bool all = false);

private:
    VhfEngine& engine_;
    HeldKeys held_;
};

// A controller's front that takes the keyboard; `changed` repaints the window.
class KeyboardFront : public FrontPanel {
public:
    KeyboardFront(const QString& name, ControllerKeyboard& keys, std::function<void()> changed);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    ControllerKeyboard& keys_;
    std::function<void()> changed_;
};

}  // namespace navlo::fulmar
