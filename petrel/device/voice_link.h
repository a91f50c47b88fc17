// The voice link between trainers: who talks on which channel is kept in
// DSC.CCF in the exchange folder, who listens on which port in PORTS.DAT;
// the speech itself is carried by voxbridge processes, one per other
// station while talking, one while listening to another station. A process
// lives as long as its control file in the private folder.
//
// Driven by the frame's 1 s timer (second()) and by the PTT key and the
// space bar; no widgets: messages and diagnostic lines leave through the
// callbacks, programs start through the launcher.
#pragma once

#include "launcher.h"
#include "port_table.h"

#include "device/dsc_ccf.h"

#include <QChar>
#include <QDateTime>
#include <QString>
#include <functional>

namespace navlo::fulmar {
class VhfEngine;
}

namespace navlo::petrel {

struct VoiceLinkConfig {
    QString computer_name;      // voice_computer_name()
    QChar instance_digit;
    QString program;            // full path of voxbridge
    QString private_folder;     // private_control_folder(); made 0700
    bool info_first = false;    // the program's first argument is "/INFO"
};

class VoiceLink {
public:
    // Takes the engine's power hook: switching off releases PTT and ends the
    // own call. The engine must outlive the link.
    VoiceLink(fulmar::VhfEngine& engine, Launcher& launcher, VoiceLinkConfig config);
    // Leaves files and records alone: end() does that.
    ~VoiceLink();
    VoiceLink(const VoiceLink&) = delete;
    VoiceLink& operator=(const VoiceLink&) = delete;

    std::function<void(const QString&)> on_diagnostic;   // every diagnostic line
    std::function<void(const QString&)> on_message;      // a message box
    std::function<void(const QString&)> on_info;         // "/INFO": the listening line, before it starts
    std::function<void(bool)> on_ptt_shown;              // PTT shown down or up (space bar, power off)

    // The VOIP setting for this run; switching it off ends a running call or connection.
    void set_voip(bool on);
    bool voip() const { return voip_; }
    // False when the own name is unusable, the private folder cannot be had
    // or no port could be claimed: the voice link stays off for the run.
    bool usable() const;
    // Instance 1 at start: ends voxbridge processes a crashed run left behind.
    void delete_leftover_control_files();
    // The exchange folder was opened (start, settings dialog): clears the own
    // name from DSC.CCF and claims a port again.
    void open_exchange(const QString& folder);
    // The 1 s timer: a port-claim pass while claiming, else the listening check.
    void second();
    // The frame's timer is stopped while this station talks.
    bool timer_enabled() const { return timer_enabled_; }
    // The microphone window's PTT key (a sticky button: down, later up).
    void ptt_button(bool down);
    // The space bar (auto-repeat already filtered): shows PTT and talks.
    void space_bar(bool down);
    bool ptt_down() const { return ptt_down_; }
    // Every program end: the connection ends, the own name leaves every record.
    void end();

    int own_port() const { return claim_.port(); }
    QString control_file() const { return control_file_; }
    bool listening() const { return !listen_peer_.isEmpty(); }
    bool talking() const { return talk_record_ >= 0; }

private:
    struct Listener {
        QString computer;
        int port;
    };

    bool ready() const;   // VOIP on, usable, exchange open
    int current_record() const;
    bool current_channel_duplex() const;
    bool coast_station() const;
    bool is_own(const QString& name) const;
    QString other_talker(const VoiceChannelEntry& entry) const;
    QList<Listener> other_stations();

    void do_speech_call();
    void release_ptt();
    void clear_callcp(bool every_record);
    void clear_own_name(int record);
    void listening_check();
    void start_listening(const QString& talker);
    void end_connection();
    void power_switched(bool on);
    void claim_pass();
    std::optional<QString> new_control_file();
    void diag(const QString& line) const;

    fulmar::VhfEngine& engine_;
    Launcher& launcher_;
    VoiceLinkConfig config_;
    QString station_;          // computer name + instance digit
    bool name_ok_ = false;
    bool folder_ok_ = false;
    bool voip_ = false;
    QString exchange_;         // ends with '/'; empty until opened
    PortClaim claim_;
    bool claim_reported_ = false;

    QString control_file_;     // of the running connection, talking or listening
    QDateTime next_control_time_;   // a new control file is named at this time or later
    QString listen_peer_;      // computer name listened to
    int talk_record_ = -1;     // DSC.CCF record the own name was written to
    bool timer_enabled_ = true;
    bool ptt_down_ = false;
};

}  // namespace navlo::petrel
