/*
 * Finds a help page by trying the topic bare and with two suffixes, matching the name without
 * regard to case. The page then goes to the help window or to the caller's opener, and failures
 * show in German error boxes.
 */
#include "help_page.h"

#include "device/files.h"
#include "help_window.h"
#include "message_box.h"

#include <QFileInfo>
#include <QUrl>

namespace navlo {

QString find_help_page(const QString& program_folder, const QString& help_folder, const QString& topic) {
    const QString folder = QStringLiteral("Hilfe/") + help_folder + '/';
    // The bare name comes first, so a topic given with its suffix is found as is; the isFile check
    // skips a folder of that name.
    for (const QString& suffix : {QString(), QStringLiteral(".htm"), QStringLiteral(".html")}) {
        const QString f = find_file_nocase(program_folder, folder + topic + suffix);
        if (!f.isEmpty() && QFileInfo(f).isFile()) return f;
    }
    return {};
}

void show_help_page(QWidget* parent, const QString& help_folder, const QString& topic,
                    const std::function<bool(const QString&)>& open_file) {
    const QString file = find_help_page(program_folder(), help_folder, topic);
    if (file.isEmpty()) {
        error_box(parent, QStringLiteral("Hilfe-Seite \"") + topic + QStringLiteral("\" nicht vorhanden."));
        return;
    }
    // An empty opener means the program's own help window, which reports no failure.
    if (!open_file) {
        HelpWindow::instance().open(file);
        return;
    }
    if (!open_file(file)) error_box(parent, QStringLiteral("Browser konnte nicht gestartet werden. (") + topic + ')');
}

}  // namespace navlo
