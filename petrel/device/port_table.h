// "PORTS.DAT" in the exchange folder: which station of the class listens on
// which UDP port. 96-byte records: a 32-bit little-endian port, the station
// name (computer name + instance digit) as a short string of at most 90
// characters, one unused byte. Any station may write the file, so whatever
// is read from it is checked before use.
#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace navlo::petrel {

inline constexpr int kPortRecords = 99;
inline constexpr int kPortRecordSize = 96;
inline constexpr int kFirstVoicePort = 8002;   // record i (0-based) holds 8002 + 2 i
inline constexpr int kPortStationChars = 90;

struct PortRecord {
    int index = 0;       // 0-based record number
    qint32 port = 0;
    QString station;     // empty: free
};

QString port_table_path(const QString& folder);   // `folder` ends with '/'
// Creates the table with free records when it is missing. Two stations
// starting at once both end with one whole file: it is written under a
// temporary name and linked into place, never over an existing one.
bool ensure_port_table(const QString& folder);
// The whole records, as far as the file goes; nothing when it cannot be read.
std::optional<QList<PortRecord>> read_port_table(const QString& folder);
bool write_port_station(const QString& folder, int index, const QString& station);

// Claiming the own record without blocking: each pass reads the table; a
// record with the own station name gives the port, otherwise the name goes
// into the first free record and the next pass confirms it (another
// station may have written the same record meanwhile). After three passes,
// a full table or a table that cannot be read or written, the claim fails.
class PortClaim {
public:
    enum class State { Idle, Claiming, Claimed, Failed };
    static constexpr int kMaxPasses = 3;

    void restart(const QString& folder, const QString& station);
    State pass();
    State state() const { return state_; }
    int port() const { return state_ == State::Claimed ? port_ : 0; }

private:
    State fail() { return state_ = State::Failed; }

    QString folder_, station_;
    State state_ = State::Idle;
    int passes_ = 0;
    int port_ = 0;
};

}  // namespace navlo::petrel
