// The program group "Navlo" as freedesktop menu files: one desktop entry per
// shortcut, a "Navlo" sub-menu (directory file plus merged menu file). The
// Debian package writes its entries with the same functions.
#pragma once

#include <QByteArray>
#include <QString>

namespace navlo::setup {

// Every entry carries the sub-menu's own category besides "Education".
inline constexpr char kMenuCategories[] = "Education;X-Navlo;";

// A desktop entry that starts `target` (a program) or opens it with xdg-open
// (anything else, a PDF manual for instance). `icon` may be empty.
QByteArray desktop_entry_text(const QString& caption, const QString& target, const QString& icon);

// "Navlo HZ9" -> "navlo-hz9.desktop": the entry's file name, made from its caption.
QString desktop_entry_file_name(const QString& caption);

// The sub-menu's directory file "navlo.directory" and the merged menu file
// "navlo.menu" that puts every X-Navlo entry into it.
QString directory_file_name();
QByteArray directory_file_text();
QString menu_file_name();
QByteArray menu_file_text();

// One argument of an Exec line, quoted as the desktop-entry rules require.
QString quoted_exec_argument(const QString& argument);

}  // namespace navlo::setup
