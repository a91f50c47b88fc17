#include "safe_paths.h"

#include <QDir>
#include <QFileInfo>

namespace navlo::setup {

namespace {

bool has_control_character(const QString& s) {
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
    return false;
}

QString without_final_slash(QString path) {
    while (path.size() > 1 && path.endsWith('/')) path.chop(1);
    return path;
}

bool below_or_equal(const QString& path, const QString& root, bool equal_allowed) {
    if (path == root) return equal_allowed;
    return path.startsWith(root == QLatin1String("/") ? root : root + '/');
}

// The path with the folder that holds it resolved through symbolic links; the
// last level stays as it is, so a listed link names the link itself.
QString with_resolved_folder(const QString& path) {
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.path()).canonicalFilePath();
    if (folder.isEmpty()) return {};
    return folder == QLatin1String("/") ? '/' + info.fileName() : folder + '/' + info.fileName();
}

}  // namespace

QString sub_folder_fault(const QString& sub_folder) {
    if (sub_folder.startsWith('/') || (sub_folder.size() >= 2 && sub_folder[1] == ':'))
        return QStringLiteral("Unterordner ist ein absoluter Pfad");
    if (sub_folder.split('/').contains(QStringLiteral("..")))
        return QStringLiteral("Unterordner führt aus dem Programmverzeichnis");
    if (has_control_character(sub_folder)) return QStringLiteral("Unterordner enthält Steuerzeichen");
    return {};
}

QString file_name_fault(const QString& name) {
    if (name.contains('/') || name.contains('\\')) return QStringLiteral("Dateiname enthält einen Ordner");
    if (name == QLatin1String(".") || name == QLatin1String("..")) return QStringLiteral("Dateiname ist kein Dateiname");
    if (has_control_character(name)) return QStringLiteral("Dateiname enthält Steuerzeichen");
    return {};
}

bool lies_in_roots(const QString& path, const QStringList& roots, bool root_itself_allowed) {
    const QString plain = without_final_slash(path);
    if (!QDir::isAbsolutePath(plain) || QDir::cleanPath(plain) != plain) return false;
    const QString resolved = with_resolved_folder(plain);
    for (const QString& r : roots) {
        const QString root = without_final_slash(QDir::cleanPath(r));
        if (!QDir::isAbsolutePath(root) || !below_or_equal(plain, root, root_itself_allowed)) continue;
        // The same test once more with links resolved: a folder inside a root
        // that is really a link to somewhere else does not count as inside.
        const QString real_root = QFileInfo(root).canonicalFilePath();
        if (!real_root.isEmpty() && below_or_equal(resolved, real_root, root_itself_allowed)) return true;
    }
    return false;
}

}  // namespace navlo::setup
