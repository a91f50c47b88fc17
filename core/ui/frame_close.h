// The one way a trainer's frame ends. The device engine runs a long loop
// on the stack while the frame lives, so a close request first sets the
// engine's closing flag (cancelling modal dialogs that wait inside it); the
// frame saves and goes only after the engine returned, through the event
// loop, since Qt ignores a close() issued while it still handles one. One
// request is always enough, whatever the engine does.
#pragma once

#include <functional>

class QCloseEvent;
class QWidget;

namespace navlo {

class FrameClose {
public:
    struct Hooks {
        std::function<void()> stop_engine;      // sets the engine's closing flag; the engine then returns
        std::function<bool()> engine_running;
        std::function<void()> save;             // saves and releases the instance; called once
    };
    FrameClose(QWidget& frame, Hooks hooks) : frame_(frame), hooks_(std::move(hooks)) {}

    // "Beenden", the close button and the termination signals.
    void request();
    // The engine's loop has returned: ends the program when closing.
    void engine_returned();
    // The frame's closeEvent: accepted once the engine is off the stack.
    void close_event(QCloseEvent* event);
    // Saves once (also when the engine never ran).
    void finish();

    bool closing() const { return closing_; }
    bool finished() const { return finished_; }

private:
    void end_program();
    void end_later();

    QWidget& frame_;
    Hooks hooks_;
    bool closing_ = false;
    bool finished_ = false;
};

}  // namespace navlo
