// funkbruecke's work: one exchange folder mirrored to the broker topics
// navlo/<lesson>/<file name> and back, until asked to stop.
#pragma once

#include "exchange_mirror.h"
#include "mqtt_link.h"

#include <atomic>

namespace navlo::bridge {

struct BridgeConfig {
    BrokerSettings broker;   // client_id is made from the folder and lesson when empty
    QString lesson;
    QString exchange_dir;
    int poll_ms = 10;        // how often local files are looked at
    int scan_ms = 250;       // how often the folder is looked at for new files
};

// Exit codes of run().
enum BridgeExit { kStopped = 0, kCannotStart = 1, kLoginRefused = 3 };

// The topic prefix of a lesson, "navlo/<lesson>/".
QString lesson_topic(const QString& lesson);
// A client id the broker knows this folder's bridge by across restarts.
QString bridge_client_id(const QString& exchange_dir, const QString& lesson);

class Bridge {
public:
    Bridge(BridgeConfig config, Log log);

    // Runs until `stop` is set or the broker refuses the login; returns a BridgeExit.
    int run(const std::atomic<bool>& stop);
    const MirrorCounts& counts() const { return counts_; }

private:
    BridgeConfig config_;
    Log log_;
    MirrorCounts counts_;
};

}  // namespace navlo::bridge
