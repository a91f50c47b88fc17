/*
 * Turns the voice-link command line into a VoxArgs, or into nothing plus an error text. Each
 * argument is matched against a fixed table of switches. A switch may appear only once, and value
 * switches need a non-empty value. Once every argument is read, the required /FN, /PC and /PO
 * switches are checked in that order, then the peer name, then where the control file lies. The
 * first failure found is the one reported.
 */
#include "vox_args.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>

namespace navlo::vox {

namespace {

enum class Switch { Talking, Mode1, ControlFile, Peer, Port, Source, Sink, Log };

struct SwitchSpec {
    const char* name;
    bool takes_value;   // value glued to the name; otherwise the name must stand alone
    Switch which;
};

constexpr std::array kSwitches{
    SwitchSpec{"/WS", false, Switch::Talking},
    SwitchSpec{"/MODE1", false, Switch::Mode1},
    SwitchSpec{"/FN", true, Switch::ControlFile},
    SwitchSpec{"/PC", true, Switch::Peer},
    SwitchSpec{"/PO", true, Switch::Port},
    SwitchSpec{"/SRC", true, Switch::Source},
    SwitchSpec{"/SINK", true, Switch::Sink},
    SwitchSpec{"/LOG", true, Switch::Log},
};

// Table order decides, and the first match wins. A value switch matches by prefix, so "/po8002"
// gives /PO with the value 8002. A bare switch must match the whole argument, so "/WSX" is
// unknown.
const SwitchSpec* find_switch(const QString& arg) {
    for (const SwitchSpec& s : kSwitches) {
        const QString name = QString::fromLatin1(s.name);
        if (s.takes_value ? arg.startsWith(name, Qt::CaseInsensitive)
                          : arg.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

}  // namespace

bool is_private_control_file(const QString& path, const QString& private_folder) {
    const QFileInfo file(path);
    // Relative paths, links and anything other than an existing regular file are refused before
    // any folder is compared.
    if (!file.isAbsolute() || file.isSymLink() || !file.isFile()) return false;
    const QString folder = QDir(private_folder).canonicalPath();
    // Both sides are canonicalised, so links inside the folder path are resolved the same way on
    // each side. A missing private folder canonicalises to empty and refuses everything. Only the
    // file's own folder is compared, so a file in a subfolder is refused.
    return !folder.isEmpty() && QDir(file.absolutePath()).canonicalPath() == folder;
}

std::optional<VoxArgs> parse_vox_args(const QStringList& args, const QString& private_folder,
                                      QString* error) {
    auto fail = [error](const QString& why) -> std::optional<VoxArgs> {
        if (error) *error = why;
        return std::nullopt;
    };
    VoxArgs out;
    QList<Switch> seen;
    for (const QString& arg : args) {
        const SwitchSpec* spec = find_switch(arg);
        if (!spec) return fail(QStringLiteral("unknown argument %1").arg(arg));
        // The check is by switch, not by text, so "/po1 /PO2" counts as a repeat.
        if (seen.contains(spec->which)) return fail(QStringLiteral("repeated argument %1").arg(arg));
        seen.append(spec->which);
        // The value is cut at the table name's length, so it keeps the caller's case even though
        // the name was matched without it.
        const QString value = arg.mid(int(qstrlen(spec->name)));
        if (spec->takes_value && value.isEmpty()) return fail(QStringLiteral("%1 without a value").arg(arg));
        switch (spec->which) {
        case Switch::Talking: out.talking = true; break;
        // /MODE1 is accepted but sets nothing.
        case Switch::Mode1: break;
        case Switch::ControlFile: out.control_file = value; break;
        case Switch::Peer: out.peer = value; break;
        case Switch::Port: {
            bool ok = false;
            // toInt refuses trailing text such as "80a". The range check then keeps the port
            // within kMinPort..kMaxPort.
            const int port = value.toInt(&ok);
            if (!ok || port < kMinPort || port > kMaxPort)
                return fail(QStringLiteral("port out of range: %1").arg(value));
            out.port = quint16(port);
            break;
        }
        case Switch::Source: out.wav_source = value; break;
        case Switch::Sink: out.wav_sink = value; break;
        case Switch::Log: out.log_file = value; break;
        }
    }
    // The required switches are checked only after the loop, so an unknown or repeated switch is
    // reported first.
    if (!seen.contains(Switch::ControlFile)) return fail(QStringLiteral("missing /FN"));
    if (!seen.contains(Switch::Peer)) return fail(QStringLiteral("missing /PC"));
    if (!seen.contains(Switch::Port)) return fail(QStringLiteral("missing /PO"));
    if (!is_valid_peer_name(out.peer)) return fail(QStringLiteral("bad computer name: %1").arg(out.peer));
    if (!is_private_control_file(out.control_file, private_folder))
        return fail(QStringLiteral("control file not in the private folder: %1").arg(out.control_file));
    return out;
}

}  // namespace navlo::vox
