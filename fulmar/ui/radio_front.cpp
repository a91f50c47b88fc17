/*
 * Up and Down on the radio front become channel steps of +1 and -1 queued to the engine; any other
 * key goes to the usual widget handling.
 */
#include "radio_front.h"

#include "device/vhf_engine.h"

#include <QKeyEvent>

namespace navlo::fulmar {

void RadioFront::keyPressEvent(QKeyEvent* e) {
    if (e->key() != Qt::Key_Up && e->key() != Qt::Key_Down) {
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
    engine_.request_radio(RadioInput::of_value(RadioInput::Step, e->key() == Qt::Key_Up ? 1 : -1));
}

}  // namespace navlo::fulmar
