// The info dialog: program icon, product name and version, an OK button.
#pragma once

#include <QDialog>
#include <QPixmap>

namespace navlo {

class Tfrm_info : public QDialog {
    Q_OBJECT
public:
    Tfrm_info(const QPixmap& icon, const QString& product, const QString& version, QWidget* parent = nullptr);
};

}  // namespace navlo
