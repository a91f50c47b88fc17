// The info dialog: program icon, product name and version.
#pragma once

#include <QDialog>

namespace navlo::gannet {

class Tfrm_info : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_info(QWidget* parent = nullptr);
};

}  // namespace navlo::gannet
