// Answers the modal dialogs a test's click opens, one action per dialog in
// order, while the dialog's own event loop runs.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <deque>
#include <functional>

namespace navlo::setup::testing {

class ModalScript {
public:
    using Action = std::function<void(QWidget*)>;

    ModalScript() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { step(); });
    }
    ModalScript& then(Action action) {
        actions_.push_back(std::move(action));
        timer_.start();
        return *this;
    }
    // Dialogs the script has not met yet.
    std::size_t left() const { return actions_.size(); }

private:
    void step() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || (!last_.isNull() && modal == last_.data())) return;
        last_ = modal;
        Action action = std::move(actions_.front());
        actions_.pop_front();
        if (actions_.empty()) timer_.stop();
        action(modal);
    }

    QTimer timer_;
    std::deque<Action> actions_;
    QPointer<QWidget> last_;
};

// Clicks the button captioned `caption` of the message box `w`; records its text.
inline void click_box_button(QWidget* w, const QString& caption, QString* text = nullptr) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (!box) return;
    if (text) *text = box->text();
    for (QAbstractButton* b : box->buttons())
        if (b->text() == caption) b->click();
}

}  // namespace navlo::setup::testing
