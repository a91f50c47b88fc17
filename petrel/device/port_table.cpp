/*
 * Keeps the shared port table in the exchange folder. It creates the file with numbered records
 * whose name bytes are zero, reads the file as a list of whole records, and writes one station
 * name into a chosen record. PortClaim links these steps over timer passes: its first pass makes
 * sure the file exists, and every pass reads it. A name written on one pass is only taken as
 * claimed once a later read still finds it, because another station may write the same record in
 * between.
 */
#include "port_table.h"

#include "voice_names.h"

#include "device/short_string.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtEndian>
#include <cerrno>
#include <unistd.h>

namespace navlo::petrel {

namespace {
// The name field follows the 4-byte little-endian port, so record i's name starts at byte i * 96 +
// 4.
constexpr int kStationOffset = 4;

// The whole class shares the file, whatever the creator's umask.
constexpr QFileDevice::Permissions kShared = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                             QFileDevice::ReadOther | QFileDevice::WriteOther;

QByteArray fresh_table() {
    // Example: record 3 gets port 8002 + 2 * 3 = 8008, and its name bytes stay zero.
    QByteArray bytes(kPortRecords * kPortRecordSize, '\0');
    for (int i = 0; i < kPortRecords; ++i)
        qToLittleEndian<qint32>(kFirstVoicePort + 2 * i, bytes.data() + i * kPortRecordSize);
    return bytes;
}

bool write_all(QFile& f, const QByteArray& bytes) { return f.write(bytes) == bytes.size() && f.flush(); }
}  // namespace

QString port_table_path(const QString& folder) { return folder + QStringLiteral("PORTS.DAT"); }

bool ensure_port_table(const QString& folder) {
    const QString path = port_table_path(folder);
    if (QFileInfo::exists(path)) return true;
    const QByteArray bytes = fresh_table();
    // The temporary file lies beside the target so that link() stays within one file system. When
    // tmp goes out of scope only its temporary name is removed; after a successful hard link the
    // bytes remain under the real name.
    QTemporaryFile tmp(path + QStringLiteral(".XXXXXX"));
    if (!tmp.open() || !write_all(tmp, bytes)) return false;
    tmp.setPermissions(kShared);
    // EEXIST means another station linked its table first. That file is then used, and success is
    // judged only by the path existing.
    if (::link(QFile::encodeName(tmp.fileName()).constData(), QFile::encodeName(path).constData()) == 0 ||
        errno == EEXIST)
        return QFileInfo::exists(path);
    // A file system without hard links: create in place, still never over another's file.
    QFile direct(path);
    // NewOnly fails when the file already exists, so a table another station created meanwhile is
    // never truncated. That case ends in the existence check below.
    if (direct.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        direct.setPermissions(kShared);
        return write_all(direct, bytes);
    }
    return QFileInfo::exists(path);
}

std::optional<QList<PortRecord>> read_port_table(const QString& folder) {
    QFile f(port_table_path(folder));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QList<PortRecord> records;
    for (int index = 0;; ++index) {
        const QByteArray rec = f.read(kPortRecordSize);
        if (rec.size() != kPortRecordSize) break;   // a stray tail is no record
        const auto* b = reinterpret_cast<const std::uint8_t*>(rec.constData());
        records.append({index, qFromLittleEndian<qint32>(b), get_short_string(b + kStationOffset, kPortStationChars)});
    }
    return records;
}

bool write_port_station(const QString& folder, int index, const QString& station) {
    QFile f(port_table_path(folder));
    if (index < 0 || !f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) return false;
    QByteArray field(kPortStationChars + 1, '\0');
    put_short_string(reinterpret_cast<std::uint8_t*>(field.data()), kPortStationChars, station);
    return f.seek(qint64(index) * kPortRecordSize + kStationOffset) && write_all(f, field);
}

void PortClaim::restart(const QString& folder, const QString& station) {
    folder_ = folder;
    station_ = station;
    state_ = State::Claiming;
    passes_ = 0;
    port_ = 0;
}

// Example: pass 1 finds no own record, writes the name into the first free one and returns
// Claiming. Pass 2 finds the name and returns Claimed with that record's port. If another station
// overwrote the record meanwhile, pass 2 writes into the next free one instead.
PortClaim::State PortClaim::pass() {
    if (state_ != State::Claiming) return state_;
    ++passes_;
    if (passes_ == 1 && !ensure_port_table(folder_)) return fail();
    const auto records = read_port_table(folder_);
    if (!records) return fail();
    for (const PortRecord& r : *records) {
        if (r.station.compare(station_, Qt::CaseInsensitive) == 0 && is_valid_voice_port(r.port)) {
            port_ = r.port;
            return state_ = State::Claimed;
        }
    }
    // From the third pass on no name is written, since no later pass would confirm it. A match can
    // still be found on that pass.
    if (passes_ >= kMaxPasses) return fail();
    for (const PortRecord& r : *records) {
        if (r.station.isEmpty() && is_valid_voice_port(r.port))
            return write_port_station(folder_, r.index, station_) ? state_ : fail();
    }
    return fail();
}

}  // namespace navlo::petrel
