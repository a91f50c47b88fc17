/*
 * Builds the info dialog as a three-row grid: the program icon spans the first two rows of the
 * left column, the name and version sit beside it, and an OK button spanning both columns accepts
 * the dialog.
 */
#include "tfrm_info.h"

#include "pictures.h"
#include "tfrm_main.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

namespace navlo::gannet {

Tfrm_info::Tfrm_info(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Info"));
    auto* icon = new QLabel(this);
    icon->setPixmap(program_icon());
    auto* name = new QLabel(QStringLiteral("Navlo ROVU9"), this);
    QFont big = name->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    name->setFont(big);
    auto* version = new QLabel(QStringLiteral("Version ") + QString::fromLatin1(kVersion), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(name, 0, 1);
    grid->addWidget(version, 1, 1);
    grid->addWidget(buttons, 2, 0, 1, 2);
    // The dialog takes exactly its layout's size, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace navlo::gannet
