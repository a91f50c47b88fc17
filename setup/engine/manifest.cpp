/*
 * Parses the manifest text into ManifestRows. parse_manifest decodes code page 1252 and cuts the
 * text into lines and fields; parse_row turns each field list into a row, normalising the
 * sub-folder and setting a fault that plan_row later turns into a refusal. A manifest without rows
 * gets its error set.
 */
#include "manifest.h"

#include "device/cp1252.h"
#include "safe_paths.h"

#include <QStringList>

namespace navlo::setup {

namespace {

// Field positions in a row; kFieldCount caps the fields kept, so a trailing "|" or any extra
// fields are dropped.
enum Field { kName, kFolder, kShortcut, kCaption, kPayload, kSize, kFieldCount };

QString field(const QStringList& fields, int index) {
    if (index >= fields.size()) return {};
    const QString f = fields[index];
    // The '#' test runs before the caller trims, so " #x" is kept as "#x".
    return f.startsWith('#') ? QString() : f;
}

bool is_shortcut_flag(const QString& f) {
    // Any word starting with j or y in either case counts, "Ja" and "yes" included.
    return f.startsWith('j', Qt::CaseInsensitive) || f.startsWith('y', Qt::CaseInsensitive);
}

// "Hilfe\DSC_Skua\" -> "Hilfe/DSC_Skua/"; empty stays empty.
QString slash_folder(QString folder) {
    folder.replace('\\', '/');
    if (!folder.isEmpty() && !folder.endsWith('/')) folder += '/';
    return folder;
}

bool is_fonts_folder(const QString& folder) {
    // Runs after slash_folder, so "font", "FONT\" and "Font/" all mean the fonts folder.
    return folder.compare(QLatin1String("FONT/"), Qt::CaseInsensitive) == 0;
}

ManifestRow parse_row(const QStringList& fields) {
    ManifestRow row;
    row.file_name = field(fields, kName).trimmed();
    const QString folder = slash_folder(field(fields, kFolder).trimmed());
    row.into_fonts = is_fonts_folder(folder);
    // Font rows keep an empty sub_folder; their target is the fonts folder.
    if (!row.into_fonts) row.sub_folder = folder;
    row.shortcut = is_shortcut_flag(field(fields, kShortcut).trimmed());
    row.caption = field(fields, kCaption).trimmed();
    const QString payload = field(fields, kPayload).trimmed();
    row.size_text = field(fields, kSize).trimmed();

    bool number = true;
    // An empty field leaves payload 0 with number true; "abc" or "-3" set payload to 0 and record
    // the fault.
    if (!payload.isEmpty()) row.payload = payload.toInt(&number);
    if (!number || row.payload < 0) {
        row.payload = 0;
        row.fault = QStringLiteral("ungültige Ressourcennummer „%1“").arg(payload);
    }
    // Only the first fault found is kept: payload first, then file name, then sub-folder.
    if (row.fault.isEmpty() && !row.file_name.isEmpty()) row.fault = file_name_fault(row.file_name);
    if (row.fault.isEmpty()) row.fault = sub_folder_fault(row.sub_folder);
    return row;
}

}  // namespace

QString manifest_missing_message() { return QStringLiteral("Fehler x001F. Setup kann nicht ausgeführt werden."); }

Manifest parse_manifest(const QByteArray& text) {
    Manifest m;
    const QStringList lines = cp1252_to_qstring(text).split('\n');
    for (QString line : lines) {
        if (line.endsWith('\r')) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        QStringList fields = line.split('|');
        if (fields.size() > kFieldCount) fields = fields.mid(0, kFieldCount);
        m.rows.append(parse_row(fields));
    }
    if (m.rows.isEmpty()) m.error = manifest_missing_message();
    return m;
}

}  // namespace navlo::setup
