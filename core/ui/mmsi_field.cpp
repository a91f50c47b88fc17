/*
 * Makes the MMSI edit field and its completeness check, and the exchange file dialog, whose name
 * filter is built from the proposed file name with each letter matched in either case.
 */
#include "mmsi_field.h"

#include "device/basetools.h"

#include <QFileDialog>
#include <QLineEdit>

namespace navlo {

QLineEdit* make_mmsi_edit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    // Nine places that each need a digit, shown as underscores while empty.
    edit->setInputMask(QStringLiteral("000000000;_"));
    // The width of fourteen digits, more than the nine the field holds.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000000000000")));
    return edit;
}

bool mmsi_complete(const QLineEdit& field) { return trim_blanks(field.text()).length() == 9; }

QString choose_exchange_file(QWidget* parent, const QString& start_folder, const QString& file_name) {
    QFileDialog dlg(parent, QStringLiteral("Austauschdatei"), start_folder);
    // The exchange file's own filter matches its name without regard to case.
    QString pattern;
    for (const QChar c : file_name)
        pattern += c.isLetter() ? QStringLiteral("[%1%2]").arg(c.toLower(), c.toUpper()) : QString(c);
    dlg.setNameFilters({QStringLiteral("DSC-Austauschdatei (%1)").arg(pattern), QStringLiteral("Alle Dateien (*)")});
    dlg.setDefaultSuffix(QStringLiteral("dat"));
    dlg.selectFile(file_name);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setOption(QFileDialog::DontUseNativeDialog);   // the same German dialog on every desktop
    // A cancelled dialog, or one that returns no file, gives an empty string.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().constFirst();
}

}  // namespace navlo
