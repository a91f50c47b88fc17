// Modal error boxes with an OK button and a German text. Tests replace the
// box by a handler that records the text instead of blocking.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace navlo {

void error_box(QWidget* parent, const QString& text);
void set_error_box_handler(std::function<void(const QString&)> handler);   // empty: real box

}  // namespace navlo
