// A whole skua program for tests: the frame with its windows and engine on a
// virtual clock, its files in a temporary folder (which also stands for the
// per-user settings folder). The display notifications reach the frame as
// in the program, and the 20 ms tick drives the tones and key releases.
#pragma once

#include "skua_rig.h"
#include "ui/tfrm_main.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace navlo::skua {

struct SkuaStation {
    QTemporaryDir dir;
    RigHost host;
    std::unique_ptr<Tfrm_main> frame;

    QString folder() const { return dir.path() + '/'; }

    // Writes the station file before the start (no file: every default).
    void write_ini(const QByteArray& text, const QString& name = QStringLiteral("DSC_Skua.INI")) const {
        QFile f(folder() + name);
        if (f.open(QIODevice::WriteOnly)) f.write(text);
    }

    Tfrm_main& start(const QStringList& parameters = {}, const QString& program_folder = {}) {
        frame = std::make_unique<Tfrm_main>(
            Tfrm_main::Start{parameters, skua_files(parameters, folder()), program_folder.isNull() ? folder() : program_folder},
            host);
        host.on_display = [this] { frame->model_changed(); };
        host.set_tick(kToneTickMs, [this] { frame->tick(); });
        return *frame;
    }
};

}  // namespace navlo::skua
