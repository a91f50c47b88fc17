/*
 * Turns Qt key events on a controller front into engine key calls, with HeldKeys filtering out
 * auto-repeat. A key reaches the engine once per hold on press. A release is only recorded, and
 * keyboard_up follows later from apply_releases. KeyboardFront hands keys that are not the
 * controller's on to QWidget. When focus is lost, it releases every held key so that none stays
 * down.
 */
#include "controller_keyboard.h"

#include "controller_layout.h"
#include "device/vhf_engine.h"

#include <QKeyEvent>

namespace navlo::fulmar {

namespace {
// A key is the controller's when it maps to a key, is F9 (CALL with ENT) or is swallowed like
// Escape.
bool ours(const KeyboardBinding& b) { return b.key || b.call_ent || b.swallowed; }
}  // namespace

// Hold times use the engine host's clock, so they follow the same time as the engine.
ControllerKeyboard::ControllerKeyboard(VhfEngine& engine)
    : engine_(engine), held_([&engine] { return engine.host().now_ms(); }) {}

bool ControllerKeyboard::press(const QKeyEvent& e) {
    const KeyboardBinding b = keyboard_binding(e.key());
    if (!ours(b)) return false;
    // Returning true still consumes the repeat, so the window never sees it.
    if (!held_.press(e)) return true;   // the key is still held
    if (b.call_ent) engine_.keyboard_call_ent();
    else if (b.key) engine_.keyboard_down(*b.key);
    return true;
}

bool ControllerKeyboard::release(const QKeyEvent& e) {
    if (!ours(keyboard_binding(e.key()))) return false;
    // The engine is not told here; apply_releases sends keyboard_up once the release is confirmed.
    held_.release(e);
    return true;
}

bool ControllerKeyboard::apply_releases(bool all) {
    const std::vector<int> released = all ? held_.take_all() : held_.take_releases();
    for (int qt_key : released)
        if (const KeyboardBinding b = keyboard_binding(qt_key); b.key) engine_.keyboard_up(*b.key);
    return !released.empty();
}

KeyboardFront::KeyboardFront(const QString& name, ControllerKeyboard& keys, std::function<void()> changed)
    : FrontPanel(name), keys_(keys), changed_(std::move(changed)) {}

void KeyboardFront::keyPressEvent(QKeyEvent* e) {
    if (!keys_.press(*e)) {
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
    changed_();
}

void KeyboardFront::keyReleaseEvent(QKeyEvent* e) {
    if (!keys_.release(*e)) {
        QWidget::keyReleaseEvent(e);
        return;
    }
    e->accept();
}

void KeyboardFront::focusOutEvent(QFocusEvent* e) {
    // With all set, keys whose release never arrived are let go too.
    if (keys_.apply_releases(true)) changed_();
    QWidget::focusOutEvent(e);
}

}  // namespace navlo::fulmar
