#include "frame_close.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>

namespace navlo {

void FrameClose::request() {
    closing_ = true;
    // A modal dialog runs inside the engine's loop: cancel it so that the loop can return.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &frame_ && w->isModal() && w->isVisible()) w->close();
    hooks_.stop_engine();
    if (!hooks_.engine_running()) end_later();
}

void FrameClose::engine_returned() {
    if (closing_) end_later();
}

void FrameClose::close_event(QCloseEvent* event) {
    if (!hooks_.engine_running()) {
        finish();
        event->accept();
        return;
    }
    // The engine is on the stack: it sees the closing flag and returns; engine_returned then ends the program.
    event->ignore();
    request();
}

void FrameClose::finish() {
    closing_ = true;
    hooks_.stop_engine();   // an engine not started yet never starts
    if (finished_) return;
    finished_ = true;
    hooks_.save();
}

void FrameClose::end_program() {
    finish();
    frame_.close();
    if (frame_.isVisible()) frame_.hide();   // the close request that brought us here may still be under way
}

void FrameClose::end_later() {
    QMetaObject::invokeMethod(&frame_, [this] { end_program(); }, Qt::QueuedConnection);
}

}  // namespace navlo
