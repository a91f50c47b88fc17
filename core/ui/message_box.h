// Modal message boxes with German texts: an error with an OK button and a
// question with Yes and No. Tests replace each box by a handler that
// records the text (and gives the answer) instead of blocking.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace navlo {

void error_box(QWidget* parent, const QString& text);
// A notice with an OK button; tests see it through the error box's handler.
void info_box(QWidget* parent, const QString& text);
void set_error_box_handler(std::function<void(const QString&)> handler);   // empty: real box

// True for "Ja".
bool question_box(QWidget* parent, const QString& text);
void set_question_box_handler(std::function<bool(const QString&)> handler);   // empty: real box

}  // namespace navlo
