#include "message_box.h"

#include <QMessageBox>

namespace navlo {

namespace {
std::function<void(const QString&)>& handler() {
    static std::function<void(const QString&)> h;
    return h;
}
}  // namespace

void set_error_box_handler(std::function<void(const QString&)> h) { handler() = std::move(h); }

void error_box(QWidget* parent, const QString& text) {
    if (handler()) {
        handler()(text);
        return;
    }
    QMessageBox::critical(parent, QStringLiteral("Fehler"), text, QMessageBox::Ok);
}

}  // namespace navlo
