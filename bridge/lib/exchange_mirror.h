// The folder side of the bridge: the exchange files of one classroom folder,
// their new local records ready to be sent, and records received from other
// sites appended with the trainers' own rules (one whole record at the
// boundary, under the writers' lock). What the bridge appended itself is
// never read back as new, so nothing goes round in a loop.
#pragma once

#include "payload.h"
#include "seen_sequences.h"

#include "device/record_channel.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace navlo::bridge {

using Log = std::function<void(const QString& line)>;

// The name of the file that keeps a second bridge off a folder; not an exchange file.
inline constexpr const char* kFolderLockName = "FUNKBRUECKE.LCK";

// Whether `name` may name a file in the exchange folder: letters, digits,
// '.', '_' and '-', at most 64 characters, not hidden, not the lock file.
bool is_safe_file_name(const QString& name);
// The families a file of this name may hold ("RIREZ5.DAT": gannet,
// "RIREZ.DAT": the VHF trainers or auklet, any other: skua); case is ignored.
std::vector<Family> families_for_name(const QString& name);

struct MirrorCounts {
    int published = 0;    // local records handed out to be sent
    int appended = 0;     // received records written to a local file
    int duplicates = 0;   // received again, dropped
    int rejected = 0;     // failed a check, dropped
};

enum class Received { Appended, Duplicate, Own, Rejected };

class ExchangeMirror {
public:
    // At most this many files are made on behalf of other sites.
    static constexpr int kMaxFiles = 16;

    struct Outgoing {
        QString file_name;
        QByteArray payload;
    };

    ExchangeMirror(QString folder, std::uint64_t bridge_id, Log log = {});
    ~ExchangeMirror();

    // Follows exchange files that appeared in the folder. Records already in
    // a file at the first scan are old (not sent); a file that appears later
    // is sent from its first record.
    void scan();
    // The records local trainers appended since the last call, in the order
    // of each file, numbered; at most `limit` (the rest come next time).
    std::vector<Outgoing> collect(std::size_t limit = 256);
    // A message from the broker for `file_name`: checked, appended once.
    Received receive(const QString& file_name, const QByteArray& payload);

    const MirrorCounts& counts() const { return counts_; }
    // The names of the followed files, as they stand in the folder.
    QStringList files() const;

private:
    struct File;
    File* find(const QString& name) const;
    File* follow(const QString& name, Family family, bool from_start);
    Received reject(const QString& file_name, const QString& why);

    QString folder_;
    std::uint64_t bridge_id_;
    Log log_;
    std::vector<std::unique_ptr<File>> files_;
    SeenSequences seen_;
    std::uint64_t sequence_ = 0;
    bool scanned_ = false;
    MirrorCounts counts_;
};

}  // namespace navlo::bridge
