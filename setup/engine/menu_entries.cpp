/*
 * Builds the freedesktop menu files of the Navlo group as text: a desktop entry from a caption,
 * target and icon, its file name, and the fixed directory and menu files. A target is quoted for
 * the Exec line by quoted_exec_argument, and the whole value is then escaped by escaped_value, the
 * two layers the desktop-entry format uses. The menu file's category and directory name must stay
 * equal to the "X-Navlo" of kMenuCategories and to directory_file_name().
 */
#include "menu_entries.h"

#include "program_choices.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <utility>

namespace navlo::setup {

namespace {

// Escapes of a string value in a desktop file: the value stays on one line.
QString escaped_value(const QString& value) {
    QString out;
    for (QChar c : value) {
        switch (c.unicode()) {
        // The backslash is doubled first, so the escapes added for newline, CR and tab stay
        // distinct from backslashes already in the text.
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default: out += c;
        }
    }
    return out;
}

QString exec_line(const QString& target) {
    const QString quoted = quoted_exec_argument(target);
    // Program files run directly; anything else is handed to xdg-open.
    if (is_program_file(QFileInfo(target).fileName())) return quoted;
    return QStringLiteral("xdg-open ") + quoted;
}

// German letters spelled out, everything else but letters and digits a dash.
QString slug(const QString& caption) {
    static const std::pair<char16_t, const char*> kSpelled[] = {
        {u'ä', "ae"}, {u'ö', "oe"}, {u'ü', "ue"}, {u'ß', "ss"},
    };
    QString out;
    // Lowered first, so 'Ä' also becomes "ae". "Navlo KV6/KV8" gives "navlo-kv6-kv8", since a run
    // of other characters leaves one dash; letters outside a-z, apart from the four listed, become
    // dashes too.
    for (QChar c : caption.toLower()) {
        const auto spelled = std::find_if(std::begin(kSpelled), std::end(kSpelled),
                                          [&](const auto& s) { return s.first == c.unicode(); });
        if (spelled != std::end(kSpelled)) out += QLatin1String(spelled->second);
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
        else if (!out.endsWith('-')) out += '-';
    }
    while (out.endsWith('-')) out.chop(1);
    while (out.startsWith('-')) out.remove(0, 1);
    return out;
}

}  // namespace

QString quoted_exec_argument(const QString& argument) {
    QString inner;
    for (QChar c : argument) {
        // Inside double quotes these four characters need a backslash. The result then passes
        // through escaped_value, so "/a$b" ends as "/a\\$b" in the file.
        if (c == '"' || c == '`' || c == '$' || c == '\\') inner += '\\';
        inner += c;
    }
    // A literal percent sign is doubled: a single one starts a field code.
    inner.replace('%', QLatin1String("%%"));
    return '"' + inner + '"';
}

QByteArray desktop_entry_text(const QString& caption, const QString& target, const QString& icon) {
    QStringList lines{
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Version=1.0"),
        QStringLiteral("Name=") + escaped_value(caption),
        QStringLiteral("Exec=") + escaped_value(exec_line(target)),
    };
    if (!icon.isEmpty()) lines << QStringLiteral("Icon=") + escaped_value(icon);
    lines << QStringLiteral("Terminal=false") << QStringLiteral("Categories=") + QLatin1String(kMenuCategories);
    // Lines joined with LF, ending in one, encoded as UTF-8.
    return (lines.join('\n') + '\n').toUtf8();
}

QString desktop_entry_file_name(const QString& caption) {
    QString name = slug(caption);
    // Used when the caption holds no letter or digit.
    if (name.isEmpty()) name = QStringLiteral("eintrag");
    // A caption that already starts with "Navlo " gets no second prefix: "Navlo HZ9" gives
    // "navlo-hz9", not "navlo-navlo-hz9". Captions with the same slug share one file name.
    if (!name.startsWith(QLatin1String("navlo-"))) name.prepend(QLatin1String("navlo-"));
    return name + QStringLiteral(".desktop");
}

QString directory_file_name() { return QStringLiteral("navlo.directory"); }

QByteArray directory_file_text() {
    return "[Desktop Entry]\n"
           "Type=Directory\n"
           "Version=1.0\n"
           "Name=Navlo\n"
           "Icon=applications-education\n";
}

QString menu_file_name() { return QStringLiteral("navlo.menu"); }

QByteArray menu_file_text() {
    // <Directory> names the file of directory_file_name() and <Category> the X-Navlo of
    // kMenuCategories, so each must change together with its counterpart.
    return "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
           "<Menu>\n"
           "  <Name>Applications</Name>\n"
           "  <Menu>\n"
           "    <Name>Navlo</Name>\n"
           "    <Directory>navlo.directory</Directory>\n"
           "    <Include>\n"
           "      <Category>X-Navlo</Category>\n"
           "    </Include>\n"
           "  </Menu>\n"
           "</Menu>\n";
}

}  // namespace navlo::setup
