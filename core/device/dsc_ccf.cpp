/*
 * Keeps the shared voice-channel file. Each 71-byte record holds the calling and answering
 * computer names as two 30-character short strings at offsets 0 and 31. The remaining bytes are
 * carried over unchanged whenever the names are rewritten. dsc_ccf_upkeep either clears this
 * computer's names or creates the file, and the read and write functions address records by number
 * through seek.
 */
#include "dsc_ccf.h"

#include "short_string.h"

#include <QFile>
#include <QFileInfo>
#include <cstdint>

namespace navlo {

namespace {
constexpr int kNameChars = 30;

QString ccf_path(const QString& folder) { return folder + QStringLiteral("DSC.CCF"); }

VoiceChannelEntry decode(const QByteArray& rec) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(rec.constData());
    return {get_short_string(b, kNameChars), get_short_string(b + 31, kNameChars)};
}

void encode_names(QByteArray& rec, const VoiceChannelEntry& e) {
    auto* b = reinterpret_cast<std::uint8_t*>(rec.data());
    put_short_string(b, kNameChars, e.calling);
    put_short_string(b + 31, kNameChars, e.answering);
}
}  // namespace

void dsc_ccf_upkeep(const QString& folder, const QString& computer_name) {
    QFile f(ccf_path(folder));
    // Names are stored cut to 30 characters: compare what was stored.
    const QString me = computer_name.left(kNameChars);
    // An existing file is walked record by record until a short read. Only records that name this
    // computer are rewritten, each in place after seeking back over it.
    if (f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        for (qint64 pos = 0;; pos += kCcfRecordSize) {
            f.seek(pos);
            QByteArray rec = f.read(kCcfRecordSize);
            if (rec.size() != kCcfRecordSize) break;
            VoiceChannelEntry e = decode(rec);
            if (e.calling != me && e.answering != me) continue;
            if (e.calling == me) e.calling.clear();
            if (e.answering == me) e.answering.clear();
            encode_names(rec, e);
            f.seek(pos);
            f.write(rec);
        }
        return;
    }
    // A file that exists but cannot be opened for reading and writing is left alone rather than
    // replaced.
    if (QFileInfo::exists(f.fileName())) return;
    // NewOnly makes creation fail when another station created the file in the meantime, so that
    // file is never truncated.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return;
    // Every account that reaches the folder shares the file, whatever the creator's umask.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                     QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
    // All bytes are zero, so every length byte is 0 and both names read as empty.
    f.write(QByteArray(kCcfRecords * kCcfRecordSize, '\0'));
}

std::optional<VoiceChannelEntry> read_voice_channel(const QString& folder, int record) {
    QFile f(ccf_path(folder));
    // There is no upper bound on the record number here; a record past the end of the file fails
    // the full-length read instead.
    if (record < 0 || !f.open(QIODevice::ReadOnly) || !f.seek(qint64(record) * kCcfRecordSize)) return std::nullopt;
    const QByteArray rec = f.read(kCcfRecordSize);
    if (rec.size() != kCcfRecordSize) return std::nullopt;
    return decode(rec);
}

bool write_voice_channel(const QString& folder, int record, const VoiceChannelEntry& entry) {
    QFile f(ccf_path(folder));
    if (record < 0 || record >= kCcfRecords || !f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) return false;
    if (!f.seek(qint64(record) * kCcfRecordSize)) return false;
    QByteArray rec = f.read(kCcfRecordSize);
    // A record cut short by the end of the file is padded with zeros before the names go in; the
    // bytes after the names keep what was read.
    rec.resize(kCcfRecordSize, '\0');
    encode_names(rec, entry);
    return f.seek(qint64(record) * kCcfRecordSize) && f.write(rec) == kCcfRecordSize;
}

}  // namespace navlo
