// The setup's manifest: one row per file to install, read from memory.
//
// Text in code page 1252, rows split at CR LF (a bare LF too), fields split at
// "|" (the trailing "|" may be missing). Fields: file name, sub-folder
// ("Hilfe\DSC_Skua\", "FONT" for the fonts folder), shortcut flag ("j"/"y"),
// caption, payload number (0 or empty: nothing to copy), size (informational).
// A field whose first character is "#" counts as empty.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace navlo::setup {

struct ManifestRow {
    QString file_name;
    QString sub_folder;           // "/" separated, ends with '/' unless empty
    bool into_fonts = false;      // sub-folder "FONT"
    bool shortcut = false;
    QString caption;
    int payload = 0;              // 0: nothing to copy
    QString size_text;            // informational only
    QString fault;                // why the row is refused; empty when it is fine
};

struct Manifest {
    QList<ManifestRow> rows;
    QString error;                // set when there is nothing to install
};

// The message for a manifest that is missing or holds no row.
QString manifest_missing_message();

Manifest parse_manifest(const QByteArray& text);

}  // namespace navlo::setup
