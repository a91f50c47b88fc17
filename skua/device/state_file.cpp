/*
 * Works out where the device state file lies and loads or saves it as a single fixed-size record.
 * A file of the wrong size sets protected_ during load, and save then refuses to overwrite it.
 * Both flags are reset on every load.
 */
#include "state_file.h"

#include <QFile>
#include <QFileInfo>
#include "device/files.h"

namespace navlo::skua {

QString state_file_path(const QStringList& parameters, const QString& settings_folder) {
    static const QString kDirect = QStringLiteral("/SD=");
    static const QString kStation = QStringLiteral("/STATION=");
    // A "/SD=" with nothing after it is shorter than 5 characters, so it falls through to the
    // station search.
    if (!parameters.isEmpty() && parameters.first().size() >= 5 &&
        parameters.first().startsWith(kDirect))
        return parameters.first().mid(kDirect.size());
    // The station option is looked for where the program takes it, in the first four parameters.
    for (const QString& p : parameters.mid(0, 4)) {
        // The match ignores case, but the station text is kept exactly as typed. "/station=abc"
        // gives "DSC_Skuaabc.DAT", while a station that is not three characters long is skipped.
        if (!p.startsWith(kStation, Qt::CaseInsensitive)) continue;
        const QString station = p.mid(kStation.size());
        if (station.size() == 3) return settings_folder + QStringLiteral("DSC_Skua") + station + QStringLiteral(".DAT");
    }
    return settings_folder + QStringLiteral("SKUA.DAT");
}

DeviceState StateFile::load(const QDate& start_date, bool take_record,
                            const std::function<void(const QString&)>& message) {
    protected_ = false;
    read_failed_ = false;
    const QFileInfo info(path_);
    if (!info.exists()) return default_state(start_date);
    // The size is checked before take_record, so even a reset never lets a foreign file be
    // overwritten.
    if (info.size() != kStateSize) {
        protected_ = true;
        if (message)
            message(QStringLiteral("Die Zustandsdatei %1 hat nicht die erwartete Größe und wird nicht überschrieben.")
                        .arg(path_));
        return default_state(start_date);
    }
    if (!take_record) return default_state(start_date);
    QFile file(path_);
    // An open that fails yields no bytes, so it counts as a failed read.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.read(kStateSize) : QByteArray();
    if (bytes.size() != kStateSize) {
        read_failed_ = true;
        return default_state(start_date);
    }
    return decode_state(bytes, start_date);
}

SaveResult StateFile::save(const DeviceState& state) const {
    // protected_ is set only by load, so a save without an earlier load always tries to write.
    if (protected_) return {false, QStringLiteral("Die Zustandsdatei %1 wird nicht überschrieben.").arg(path_)};
    QString error;
    if (!replace_file(path_, encode_state(state), &error))
        return {false, QStringLiteral("Die Zustandsdatei %1 kann nicht geschrieben werden: %2").arg(path_, error)};
    return {};
}

}  // namespace navlo::skua
