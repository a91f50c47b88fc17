// navlo_asset_gen <output-folder>: draws the trainers' pictures, synthesises
// their sounds and writes their manuals into the folder the programs run from.
// Exits non-zero when anything could not be written, so the build stops.
#include "asset_sink.h"
#include "auklet_assets.h"
#include "auklet_pictures.h"
#include "fulmar_pictures.h"
#include "gannet_pictures.h"
#include "manuals.h"
#include "monitor_pictures.h"
#include "paint_kit.h"
#include "petrel_pictures.h"
#include "skua_pictures.h"
#include "sounds.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>

using namespace navlo::asset_gen;

int main(int argc, char** argv) {
    // Unless the caller has chosen a platform, the offscreen one is set, so the tool can paint
    // without a display. It must be set before QGuiApplication is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // argc is checked after the application object is built, because QGuiApplication removes the
    // Qt options it recognises from argc and argv. Exit code 2 means wrong usage; 1 means a folder
    // or file failure.
    if (argc != 2) {
        std::fprintf(stderr, "usage: navlo_asset_gen <output-folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "navlo_asset_gen: cannot create %s\n", argv[1]);
        return 1;
    }
    // A missing font only warns. Drawing continues with whatever family Qt substitutes.
    const QStringList families = QFontDatabase::families();
    for (const QString& family : {paint::kSans, paint::kNarrow, paint::kMono})
        if (!families.contains(family))
            std::fprintf(stderr, "navlo_asset_gen: warning: font \"%s\" is missing, lettering will differ\n",
                         qPrintable(family));

    // The sink collects failures instead of stopping, so every writer runs even after an error.
    AssetSink sink(folder);
    write_gannet_pictures(sink);
    write_fulmar_pictures(sink);
    write_petrel_pictures(sink);
    write_auklet_pictures(sink);
    write_sounds(sink);
    write_auklet_assets(sink);
    write_skua_pictures(sink);
    write_monitor_pictures(sink);
    write_manuals(sink);

    // Every collected error is printed before the non-zero exit. The file count is printed only on
    // success.
    for (const QString& e : sink.errors()) std::fprintf(stderr, "navlo_asset_gen: %s\n", qPrintable(e));
    if (!sink.errors().isEmpty()) return 1;
    std::printf("navlo_asset_gen: %lld files in %s\n", static_cast<long long>(sink.written().size()),
                qPrintable(QDir(folder).absolutePath()));
    return 0;
}
