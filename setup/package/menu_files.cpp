// navlo_package_menu <output-folder> <installed-folder> <data-folder> <caption|file>...
// Writes the Debian package's menu files with the same writer the setup
// uses: one desktop entry per "caption|file" (the file as it lies in the
// installed folder, with the program's icon when the build makes one) under
// "applications/", and the "Navlo" sub-menu under "desktop-directories/" and
// "menus/applications-merged/".
#include "engine/disk_writes.h"
#include "engine/menu_entries.h"
#include "engine/program_choices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

using namespace navlo::setup;

namespace {

bool write(const QString& path, const QByteArray& bytes) {
    QString error;
    if (QDir().mkpath(QFileInfo(path).path()) && write_whole_file(path, bytes, kDataMode, &error)) return true;
    std::fprintf(stderr, "navlo_package_menu: %s: %s\n", qPrintable(path), qPrintable(error));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: navlo_package_menu <output-folder> <installed-folder> <data-folder> <caption|file>...\n");
        return 2;
    }
    const QDir out(args[0]);
    const QString installed = args[1].endsWith('/') ? args[1] : args[1] + '/';
    const QDir data(args[2]);
    bool ok = write(out.filePath(QStringLiteral("desktop-directories/") + directory_file_name()), directory_file_text());
    ok = write(out.filePath(QStringLiteral("menus/applications-merged/") + menu_file_name()), menu_file_text()) && ok;
    for (const QString& entry : args.mid(3)) {
        const QString caption = entry.section('|', 0, 0), file = entry.section('|', 1);
        const QString icon = program_icon_name(file);
        const QString icon_path = !icon.isEmpty() && data.exists(icon) ? installed + icon : QString();
        ok = write(out.filePath(QStringLiteral("applications/") + desktop_entry_file_name(caption)),
                   desktop_entry_text(caption, installed + file, icon_path)) && ok;
    }
    return ok ? 0 : 1;
}
