// The uninstaller: removes the installation it lies in, as "Uninstall.inf"
// beside it lists it, after asking. "--ja" answers the question and prints
// the closing message instead of showing it.
#include "removal.h"

#include "ui/translations.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace {

bool user_agrees() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Navlo deinstallieren"),
                    QStringLiteral("Navlo wirklich entfernen?"));
    QPushButton* yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    box.setDefaultButton(box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole));
    box.exec();
    return box.clickedButton() == yes;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    navlo::install_german_qt_translations();
    const bool answered_yes = app.arguments().contains(QStringLiteral("--ja"));
    if (!answered_yes && !user_agrees()) return 0;

    const QString folder = QCoreApplication::applicationDirPath();
    const navlo::setup::UserFolders folders = navlo::setup::UserFolders::from_environment();
    navlo::setup::ProcessRunner runner;
    const navlo::setup::RemovalReport report =
        navlo::setup::remove_installation(folder, folders, QCoreApplication::applicationFilePath(), runner);
    const QString message = navlo::setup::closing_message(report, folder, folders);
    if (answered_yes) std::puts(message.toLocal8Bit().constData());
    else QMessageBox::information(nullptr, QStringLiteral("Navlo deinstallieren"), message);
    return report.record_valid ? 0 : 1;
}
