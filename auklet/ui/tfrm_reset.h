// The reset dialog: five boxes, each clearing one part of what the station keeps.
#pragma once

#include "device/reset.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace navlo::auklet {

class Tfrm_reset : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_reset(QWidget* parent = nullptr);

    // Clears the boxes, focuses the first and runs the dialog; the choice
    // when "Reset" was pressed.
    std::optional<ResetChoice> ask();
    // Clears the boxes and focuses the first; ask() calls it.
    void FormShow();
    ResetChoice choice() const;

    QCheckBox* CheckBox_Individual;
    QCheckBox* CheckBox_Group;
    QCheckBox* CheckBox_Received;
    QCheckBox* CheckBox_Transmitted;
    QCheckBox* CheckBox_Options;
    QPushButton* Button_Reset;
    QPushButton* Button_Abbruch;
};

}  // namespace navlo::auklet
