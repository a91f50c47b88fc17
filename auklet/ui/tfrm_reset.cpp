/*
 * Builds the modal reset dialog with five check boxes and the buttons "Reset" and "Abbruch". ask()
 * clears the boxes and runs the dialog. It turns "Reset" into a ResetChoice of the five box
 * states, and "Abbruch" into no choice.
 */
#include "tfrm_reset.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace navlo::auklet {

Tfrm_reset::Tfrm_reset(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Reset"));
    setModal(true);
    // No border icons: only the two buttons end the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* v = new QVBoxLayout(this);
    CheckBox_Individual = new QCheckBox(QStringLiteral("Individual-ID"), this);
    CheckBox_Group = new QCheckBox(QStringLiteral("Group-ID"), this);
    CheckBox_Received = new QCheckBox(QStringLiteral("Received Calls"), this);
    CheckBox_Transmitted = new QCheckBox(QStringLiteral("Transmitted Calls"), this);
    CheckBox_Options = new QCheckBox(QStringLiteral("Controller-Options"), this);
    // The layout order matches the order of the fields in choice().
    for (QCheckBox* box : {CheckBox_Individual, CheckBox_Group, CheckBox_Received, CheckBox_Transmitted, CheckBox_Options})
        v->addWidget(box);

    Button_Reset = new QPushButton(QStringLiteral("Reset"), this);
    Button_Abbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    // accept makes exec() return Accepted, which ask() turns into a choice.
    connect(Button_Reset, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button_Abbruch, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    // The stretch pushes both buttons to the right edge.
    buttons->addStretch();
    buttons->addWidget(Button_Reset);
    buttons->addWidget(Button_Abbruch);
    v->addLayout(buttons);
}

// Called on every run, so boxes ticked in an earlier run never carry over.
void Tfrm_reset::FormShow() {
    for (QCheckBox* box : {CheckBox_Individual, CheckBox_Group, CheckBox_Received, CheckBox_Transmitted, CheckBox_Options})
        box->setChecked(false);
    CheckBox_Individual->setFocus();
}

std::optional<ResetChoice> Tfrm_reset::ask() {
    FormShow();
    if (exec() != QDialog::Accepted) return std::nullopt;
    return choice();
}

ResetChoice Tfrm_reset::choice() const {
    // The brace initialisation fills ResetChoice's members in declaration order, so this order
    // must match them.
    return {CheckBox_Individual->isChecked(), CheckBox_Group->isChecked(), CheckBox_Received->isChecked(),
            CheckBox_Transmitted->isChecked(), CheckBox_Options->isChecked()};
}

}  // namespace navlo::auklet
