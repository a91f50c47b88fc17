/*
 * Builds a small info dialog with the program icon, the product name in a larger bold font, the
 * version and an OK button that accepts it.
 */
#include "tfrm_info.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

namespace navlo {

Tfrm_info::Tfrm_info(const QPixmap& icon_picture, const QString& product, const QString& version, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Info"));
    auto* icon = new QLabel(this);
    icon->setPixmap(icon_picture);
    auto* name = new QLabel(product, this);
    QFont big = name->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    name->setFont(big);
    auto* version_label = new QLabel(QStringLiteral("Version ") + version, this);
    // The object names let both labels be looked up by name, for example with findChild.
    version_label->setObjectName(QStringLiteral("version"));
    name->setObjectName(QStringLiteral("product"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    // The icon spans both text rows at the left, and the button box spans both columns below them.
    grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(name, 0, 1);
    grid->addWidget(version_label, 1, 1);
    grid->addWidget(buttons, 2, 0, 1, 2);
    // SetFixedSize holds the dialog at its layout's size hint, so it cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace navlo
