/*
 * Checks computer names and ports taken from shared files or the environment, and finds this
 * computer's voice-link name and the control-file folder.
 */
#include "voice_names.h"

#include "device/files.h"

#include <QStandardPaths>
#include <algorithm>

namespace navlo::petrel {

namespace {
bool is_name_char(QChar c) {
    // The check below 128 limits letters and digits to ASCII, so a name with an accented letter is
    // refused.
    return (c.unicode() < 128 && c.isLetterOrNumber()) || c == u'-' || c == u'_' || c == u'.';
}
}  // namespace

bool is_valid_peer_name(const QString& name) {
    if (name.isEmpty() || name.size() > kMaxPeerNameChars) return false;
    const QChar first = name.front();
    if (first == u'-' || first == u'_' || first == u'.') return false;
    return std::all_of(name.begin(), name.end(), is_name_char);
}

bool is_valid_voice_port(qint64 port) { return port >= kMinVoicePort && port <= kMaxVoicePort; }

QString voice_computer_name() {
    const QString override_name = qEnvironmentVariable("NAVLO_COMPUTER_NAME");
    // An empty variable counts as unset.
    return override_name.isEmpty() ? computer_name() : override_name;
}

QString private_control_folder() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/Navlo");
}

}  // namespace navlo::petrel
