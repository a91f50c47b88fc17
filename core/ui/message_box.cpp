/*
 * Sends each box to a replaceable handler kept in a function-local static, or shows a real modal
 * QMessageBox when none is set. Errors and notices share one handler; questions have their own.
 */
#include "message_box.h"

#include <QMessageBox>

namespace navlo {

namespace {
std::function<void(const QString&)>& handler() {
    static std::function<void(const QString&)> h;
    return h;
}
std::function<bool(const QString&)>& question_handler() {
    static std::function<bool(const QString&)> h;
    return h;
}
}  // namespace

void set_error_box_handler(std::function<void(const QString&)> h) { handler() = std::move(h); }

void error_box(QWidget* parent, const QString& text) {
    // A set handler takes the text in place of the box, so the call returns at once instead of
    // waiting for a click.
    if (handler()) {
        handler()(text);
        return;
    }
    QMessageBox::critical(parent, QStringLiteral("Fehler"), text, QMessageBox::Ok);
}

void info_box(QWidget* parent, const QString& text) {
    if (handler()) {
        handler()(text);
        return;
    }
    QMessageBox::information(parent, QStringLiteral("Information"), text, QMessageBox::Ok);
}

void set_question_box_handler(std::function<bool(const QString&)> h) { question_handler() = std::move(h); }

bool question_box(QWidget* parent, const QString& text) {
    if (question_handler()) return question_handler()(text);
    // No is the default button, so Enter without a choice answers false.
    return QMessageBox::information(parent, QStringLiteral("Information"), text, QMessageBox::Yes | QMessageBox::No,
                                    QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace navlo
