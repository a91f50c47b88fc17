// A small lesson on the channels of all four trainer families, as hand-made
// records in exchange files of a temporary folder.
#pragma once

#include "record_bytes.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace navlo::monitor::testing {

inline void append_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::Append)) f.write(bytes);
}

struct LessonFixture {
    QTemporaryDir dir;
    QString gannet = dir.filePath(QStringLiteral("RIREZ5.DAT"));
    QString auklet = dir.filePath(QStringLiteral("RIREZ.DAT"));
    QString skua = dir.filePath(QStringLiteral("KOMDAT.DAT"));
    // The VHF trainers also use "RIREZ.DAT": their classroom is another folder.
    QTemporaryDir vhf_dir;
    QString vhf = vhf_dir.filePath(QStringLiteral("RIREZ.DAT"));

    LessonFixture() {
        append_file(gannet, dsc_call(116, "211000002", "211000001", 2, 1, 72));              // row 1
        append_file(gannet, dsc_call(116, "211000001", "211000002", 2, 1, 72, 1));           // 2: answers 1
        append_file(gannet, dsc_call(116, "", "211000003", 1, 4));                           // 3: distress
        append_file(gannet, dsc_call(116, "", "211000003", 1, 4));                           // 4: repeated
        append_file(gannet, dsc_call(116, "", "211000002", 7, 4, 16, 1, "211000003"));       // 5: acknowledges 3
        append_file(gannet, QByteArray(116, '\xee'));                                        // 6: unreadable
        append_file(gannet, dsc_call(116, "211000001", "211000002", 9, 1));                   // 7: in step again

        append_file(auklet, auklet_call("211000012", "211000011", 2, 1, 106));               // 8
        append_file(auklet, auklet_call("211000011", "211000012", 2, 1, 106, 1));            // 9: answers 8
        append_file(auklet, auklet_call("", "211000011", 1, 4, 16, 0, "211000011"));         // 10: distress
        append_file(auklet, auklet_call("", "211000011", 1, 4, 16, 1, "211000011"));         // 11: cancels 10

        append_file(skua, skua_call(1, 2, 0, "211000022", "211000021", 6));                  // 12
        append_file(skua, skua_call(1, 5, 1, "211000021", "211000022", 6));                  // 13: answers 12
        append_file(skua, skua_call(5, 6, 1, "all ships", "211000023", 255, "211000023", 1)); // 14: distress, open

        append_file(vhf, dsc_call(100, "211000031", "211000032", 5, 1));                      // 15: position request
        append_file(vhf, dsc_call(100, "211000032", "211000031", 5, 1, 0, 1));                // 16: answers 15
    }
};

}  // namespace navlo::monitor::testing
