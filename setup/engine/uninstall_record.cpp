/*
 * Reads and writes the uninstall record as an INI file through IniFile. write_group_entry sets
 * only UNDELETE/GROUP. write_registration writes the UNINSTALL values and merges the new FILES and
 * DIRS paths into those already listed. read_uninstall_record reads the same keys back. Each path
 * section is rewritten as a whole with keys numbered from 1, so every run keeps the paths of
 * earlier runs, lists each path once and leaves no stale keys behind.
 */
#include "uninstall_record.h"

#include "device/ini_file.h"

#include <utility>

namespace navlo::setup {

namespace {

// The length limit passed to read_string for each path value.
constexpr int kLongestPath = 4096;

// Walks the section's keys in the order IniFile gives them, skipping empty values and any path
// already taken. Keys 1=/a, 2=/a and 3= therefore yield just /a.
QStringList listed_paths(const IniFile& ini, const QString& section) {
    QStringList paths;
    for (const QString& key : ini.keys(section)) {
        const QString path = ini.read_string(section, key, QString(), kLongestPath);
        if (!path.isEmpty() && !paths.contains(path)) paths.append(path);
    }
    return paths;
}

// Removes every old key before writing, so a shorter list leaves no leftover keys. Paths /a, /b,
// /a become 1=/a and 2=/b.
void write_paths(IniFile& ini, const QString& section, QStringList paths) {
    paths.removeDuplicates();
    for (const QString& key : ini.keys(section)) ini.remove_key(section, key);
    for (qsizetype i = 0; i < paths.size(); ++i) ini.write_string(section, QString::number(i + 1), paths[i]);
}

}  // namespace

QString uninstall_record_name() { return QStringLiteral("Uninstall.inf"); }
QString uninstaller_file_name() { return QStringLiteral("uninstall"); }
QString group_name() { return QStringLiteral("Navlo"); }

// The return value is only whether saving the file succeeded.
bool write_group_entry(const QString& record_path) {
    IniFile ini(record_path);
    ini.write_string(QStringLiteral("UNDELETE"), QStringLiteral("GROUP"), group_name());
    return ini.save();
}

bool write_registration(const QString& record_path, const QString& install_folder,
                        const QStringList& files, const QStringList& dirs) {
    IniFile ini(record_path);
    const QString uninstall = QStringLiteral("UNINSTALL");
    const std::pair<const char*, QString> values[] = {
        {"REG", group_name()},
        {"DisplayName", QStringLiteral("Navlo")},
        {"DisplayVersion", QStringLiteral("1.0")},
        {"Publisher", QStringLiteral("Navlo-Projekt")},
        {"URLInfoAbout", QString()},   // the project has no home page yet
        {"DisplayIcon", install_folder + QStringLiteral("auklet")},
        {"InstallLocation", install_folder},
        {"UninstallString", install_folder + uninstaller_file_name()},
        {"NoModify", QStringLiteral("1")},
        {"NoRepair", QStringLiteral("1")},
    };
    for (const auto& [key, value] : values) ini.write_string(uninstall, QLatin1String(key), value);
    // The listed paths come first, so a path that is already recorded keeps its place.
    // removeDuplicates keeps the first occurrence and drops the newly added copy.
    write_paths(ini, QStringLiteral("FILES"), listed_paths(ini, QStringLiteral("FILES")) + files);
    write_paths(ini, QStringLiteral("DIRS"), listed_paths(ini, QStringLiteral("DIRS")) + dirs);
    return ini.save();
}

UninstallRecord read_uninstall_record(const QString& record_path) {
    const IniFile ini(record_path);
    UninstallRecord r;
    r.group = ini.read_string(QStringLiteral("UNDELETE"), QStringLiteral("GROUP"), QString());
    r.reg = ini.read_string(QStringLiteral("UNINSTALL"), QStringLiteral("REG"), QString());
    // True as soon as FILES has any key, even when every value is empty and files comes back
    // empty.
    r.has_files_section = !ini.keys(QStringLiteral("FILES")).isEmpty();
    r.files = listed_paths(ini, QStringLiteral("FILES"));
    r.dirs = listed_paths(ini, QStringLiteral("DIRS"));
    return r;
}

}  // namespace navlo::setup
