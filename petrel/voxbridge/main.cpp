// voxbridge: carries speech between two trainers over UDP.
//   talking:   voxbridge /WS /FN<control file> /PC<listener> /PO<port> /MODE1
//   listening: voxbridge /PC<talker> /FN<control file> /PO<own port>
// Test mode: /SRC<wav> and /SINK<wav> (or the variables below) replace the
// microphone and the loudspeaker; /LOG<file> records "start" and "end".
#include "vox_args.h"
#include "vox_session.h"

#include "device/voice_names.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>

using namespace navlo::vox;

namespace {

// For processes started by petrel, which passes only the ordinary switches.
struct EnvDefault {
    const char* variable;
    QString VoxArgs::* field;
};
constexpr EnvDefault kEnvDefaults[] = {
    {"NAVLO_VOX_SOURCE", &VoxArgs::wav_source},
    {"NAVLO_VOX_SINK", &VoxArgs::wav_sink},
    {"NAVLO_VOX_LOG", &VoxArgs::log_file},
};

// The log file even when the rest of the line is bad, so the refusal is recorded.
QString log_path(const QStringList& args) {
    for (const QString& arg : args)
        if (arg.startsWith(QStringLiteral("/LOG"), Qt::CaseInsensitive) && arg.size() > 4) return arg.mid(4);
    return qEnvironmentVariable("NAVLO_VOX_LOG");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList raw = app.arguments().mid(1);
    const QString private_folder = navlo::petrel::private_control_folder();

    QString error;
    auto args = parse_vox_args(raw, private_folder, &error);
    if (!args) {
        VoxSession refused({}, {}, log_path(raw));
        refused.log_start(raw);
        refused.finish(QStringLiteral("bad arguments: ") + error, 2);
        return 2;
    }
    for (const EnvDefault& d : kEnvDefaults)
        if (((*args).*d.field).isEmpty()) (*args).*d.field = qEnvironmentVariable(d.variable);

    VoxSession session(*args, navlo::petrel::voice_computer_name(), args->log_file);
    if (!session.start(raw)) return 2;
    return app.exec();
}
