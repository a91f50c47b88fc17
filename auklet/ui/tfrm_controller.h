// The device window "Controller". Until the radio's front is drawn here it
// shows the display colour and the variant on a plain face. It cannot be
// closed, only minimised.
#pragma once

#include <QMdiSubWindow>

class QLabel;

namespace navlo::auklet {

class Tfrm_controller : public QMdiSubWindow {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 563;
    static constexpr int kDefaultHeight = 302;

    explicit Tfrm_controller(QWidget* parent = nullptr);

    // White or yellow display background (the "S/W" item of "Extras").
    void set_black_white(bool on);
    void set_variant_text(const QString& text);
    // The picture "Bildschirmcopy" copies.
    QImage display_picture() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* face_;
};

}  // namespace navlo::auklet
