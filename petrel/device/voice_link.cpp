/*
 * Carries out the voice link over two shared files and child processes. Pressing PTT writes this
 * computer's name into the current channel's DSC.CCF record, creates a control file and starts the
 * configured program once per other station in PORTS.DAT; releasing deletes the control file and
 * clears the name again. The one-second second() first completes the port claim. Otherwise, while
 * not talking, it compares the channel's talker with the station listened to and starts or ends
 * one listening process. control_file_, listen_peer_ and talk_record_ describe the single running
 * connection, and end_connection() is where the control file is removed.
 */
#include "voice_link.h"

#include "control_file.h"
#include "voice_names.h"

#include "device/vhf_channel_plans.h"
#include "device/vhf_engine.h"

#include <QFile>
#include <QSet>
#include <algorithm>

namespace navlo::petrel {

namespace {
const QString kNoPortMessage = QStringLiteral("Sprechfunksimulation nicht möglich: kein freier Port in PORTS.DAT.");
// Inland channels use the record 100 above their number, so one channel number gives two records:
// channel 16 is record 16 internationally and 116 inland.
constexpr int kInlandRecordOffset = 100;

QString with_slash(const QString& folder) {
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}
}  // namespace

VoiceLink::VoiceLink(fulmar::VhfEngine& engine, Launcher& launcher, VoiceLinkConfig config)
    : engine_(engine), launcher_(launcher), config_(std::move(config)) {
    // For example, ALPHA with instance digit 1 gives ALPHA1, the name the port claim looks for.
    station_ = config_.computer_name + config_.instance_digit;
    name_ok_ = is_valid_peer_name(config_.computer_name) && config_.instance_digit.isDigit();
    folder_ok_ = ensure_private_folder(config_.private_folder);
    // The destructor resets this hook, so the engine does not call into a destroyed link.
    engine_.on_power_switched = [this](bool on) { power_switched(on); };
}

VoiceLink::~VoiceLink() { engine_.on_power_switched = nullptr; }

bool VoiceLink::usable() const { return name_ok_ && folder_ok_ && claim_.state() != PortClaim::State::Failed; }

bool VoiceLink::ready() const { return voip_ && usable() && !exchange_.isEmpty(); }

void VoiceLink::diag(const QString& line) const {
    if (on_diagnostic) on_diagnostic(line);
}

// ---- settings, exchange folder, timer ------------------------------------------------------

void VoiceLink::set_voip(bool on) {
    if (!on && (talking() || !control_file_.isEmpty())) clear_callcp(false);
    voip_ = on;
    if (!on) engine_.radio().set_voice_busy(false);
}

void VoiceLink::delete_leftover_control_files() {
    if (folder_ok_) petrel::delete_leftover_control_files(config_.private_folder);
}

void VoiceLink::open_exchange(const QString& folder) {
    // A call in the folder left behind ends there.
    if (talking() || !control_file_.isEmpty()) clear_callcp(false);
    exchange_ = with_slash(folder);
    dsc_ccf_upkeep(exchange_, config_.computer_name);
    // A failed claim is not restarted here, so it stays failed for the run. With VOIP off, the
    // first pass waits until second() runs with VOIP on.
    if (!name_ok_ || claim_.state() == PortClaim::State::Failed) return;
    claim_.restart(exchange_, station_);
    if (voip_) claim_pass();
}

void VoiceLink::claim_pass() {
    const PortClaim::State state = claim_.pass();
    if (state == PortClaim::State::Claimed) {
        diag(QStringLiteral("Port: %1").arg(claim_.port()));
    } else if (state == PortClaim::State::Failed && !claim_reported_) {
        claim_reported_ = true;
        diag(kNoPortMessage);
        if (on_message) on_message(kNoPortMessage);
    }
}

void VoiceLink::second() {
    if (!voip_ || !name_ok_ || !folder_ok_ || exchange_.isEmpty()) return;
    if (claim_.state() == PortClaim::State::Claiming) claim_pass();
    else if (timer_enabled_) listening_check();
}

// ---- the channel ---------------------------------------------------------------------------

int VoiceLink::current_record() const {
    const fulmar::VhfRadio& radio = engine_.radio();
    return radio.number() + (radio.int_mode() ? 0 : kInlandRecordOffset);
}

bool VoiceLink::current_channel_duplex() const {
    const fulmar::VhfRadio& radio = engine_.radio();
    const int index = fulmar::plan_index(radio.int_mode(), radio.number());
    // An index of 0 or less counts as simplex. A positive index is 1-based, so index 1 reads the
    // plan's first entry.
    return index > 0 && fulmar::channel_plan(radio.int_mode())[std::size_t(index - 1)].duplex;
}

bool VoiceLink::coast_station() const {
    // A coast station is recognised by an MMSI setting beginning with "00".
    return engine_.settings().text(QStringLiteral("Controller"), QStringLiteral("MMSI")).startsWith(QLatin1String("00"));
}

bool VoiceLink::is_own(const QString& name) const {
    // Only the first 30 characters of the own name are compared, so any name agreeing in those
    // characters counts as own.
    return name.compare(config_.computer_name.left(kMaxPeerNameChars), Qt::CaseInsensitive) == 0;
}

// The computer whose speech this station hears on the record, or "".
QString VoiceLink::other_talker(const VoiceChannelEntry& entry) const {
    const bool duplex = current_channel_duplex();
    // Example: on a simplex channel the caller is heard. On a duplex channel a ship station hears
    // the answerer, while a coast station takes the caller first and the answerer only when no
    // other caller is there.
    if (!entry.calling.isEmpty() && !is_own(entry.calling) && (!duplex || coast_station())) return entry.calling;
    if (!entry.answering.isEmpty() && !is_own(entry.answering) && duplex) return entry.answering;
    return {};
}

// The port table's other stations, each once, with what cannot go on a
// command line left out.
QList<VoiceLink::Listener> VoiceLink::other_stations() {
    QList<Listener> stations;
    const auto records = read_port_table(exchange_);
    if (!records) {
        diag(QStringLiteral("PORTS.DAT nicht lesbar"));
        return stations;
    }
    QSet<QString> seen;
    for (const PortRecord& r : *records) {
        if (r.station.isEmpty() || r.station.compare(station_, Qt::CaseInsensitive) == 0) continue;
        // chopped(1) drops the instance digit, so record "BRAVO1" gives computer BRAVO. The digit
        // itself is checked next, and the message numbers records from 1.
        const QString computer = r.station.chopped(1);
        if (!r.station.back().isDigit() || !is_valid_peer_name(computer) || !is_valid_voice_port(r.port)) {
            diag(QStringLiteral("PORTS.DAT: Eintrag %1 übergangen").arg(r.index + 1));
            continue;
        }
        // The key is the whole station name, so two instances on one computer, BRAVO1 and BRAVO2,
        // each keep their own port.
        const QString key = r.station.toUpper();
        if (seen.contains(key)) continue;   // the first record of a station is its port, as it claimed
        seen.insert(key);
        stations.append({computer, r.port});
    }
    return stations;
}

// Names are never given twice in a row: a process whose file was deleted
// and made again within its check interval would not notice its end.
std::optional<QString> VoiceLink::new_control_file() {
    const QDateTime now = engine_.host().wall_clock();
    // The name is taken from the later of now and next_control_time_, which then moves 10 ms past
    // the name used. A file named at time t is followed by one named no earlier than t + 10 ms.
    const auto file = create_control_file(config_.private_folder, std::max(now, next_control_time_));
    if (!file) {
        diag(QStringLiteral("Steuerdatei nicht anlegbar"));
        return std::nullopt;
    }
    next_control_time_ = file->named_after.addMSecs(10);
    return file->path;
}

// ---- talking -------------------------------------------------------------------------------

void VoiceLink::do_speech_call() {
    if (!ready() || !engine_.power_on() || talking()) return;
    const int record = current_record();
    // Duplex is used only in international mode, for a coast station on a duplex channel. It then
    // takes the answering slot; every other case takes the calling slot.
    const bool duplex = engine_.radio().int_mode() && coast_station() && current_channel_duplex();
    auto entry = read_voice_channel(exchange_, record);
    if (!entry) return;
    QString& talker = duplex ? entry->answering : entry->calling;
    if (!talker.isEmpty()) return;   // another station is on the air
    talker = config_.computer_name;
    if (!write_voice_channel(exchange_, record, *entry)) return;

    end_connection();   // a listener gives way to the own call
    // talk_record_ keeps the record written, so release clears the name there even after the
    // channel is turned. The timer stays off until clear_callcp turns it on again.
    talk_record_ = record;
    timer_enabled_ = false;
    diag(duplex ? QStringLiteral("Duplex Sprachverbindung angefordert")
                : QStringLiteral("Simplex Sprachverbindung angefordert"));
    const auto file = new_control_file();
    // Without a control file talking() still holds, so the later release clears the name as usual.
    if (!file) return;
    control_file_ = *file;
    // One process is started per other station, each sent to that station's port. An unreadable
    // PORTS.DAT starts none.
    for (const Listener& l : other_stations()) {
        const QString port = QString::number(l.port);
        launcher_.start(config_.program, {QStringLiteral("/WS"), QStringLiteral("/FN") + control_file_,
                                          QStringLiteral("/PC") + l.computer, QStringLiteral("/PO") + port,
                                          QStringLiteral("/MODE1")});
        diag(QStringLiteral("PC: ") + l.computer);
        diag(QStringLiteral("Filname: ") + control_file_);
        diag(QStringLiteral("Port: ") + port);
    }
}

void VoiceLink::clear_own_name(int record) {
    auto entry = read_voice_channel(exchange_, record);
    // Records without the own name are not rewritten, and other stations' names in a rewritten
    // record stay in place.
    if (!entry || (!is_own(entry->calling) && !is_own(entry->answering))) return;
    if (is_own(entry->calling)) entry->calling.clear();
    if (is_own(entry->answering)) entry->answering.clear();
    write_voice_channel(exchange_, record, *entry);
}

void VoiceLink::clear_callcp(bool every_record) {
    end_connection();
    if (name_ok_ && !exchange_.isEmpty()) {
        if (every_record) {
            // Every record is swept, which also removes names left on channels used earlier, as
            // end() needs.
            for (int r = 0; r < kCcfRecords; ++r) clear_own_name(r);
        } else {
            // The record claimed when talking began, wherever the channel has been turned since.
            clear_own_name(talking() ? talk_record_ : current_record());
        }
    }
    talk_record_ = -1;
    timer_enabled_ = true;
    diag(QStringLiteral("------------------------"));
    diag(QStringLiteral("Sprachverbindung beendet"));
}

void VoiceLink::end_connection() {
    // Deleting the control file is what ends the process bound to it.
    if (!control_file_.isEmpty()) QFile::remove(control_file_);
    control_file_.clear();
    listen_peer_.clear();
}

// ---- PTT -----------------------------------------------------------------------------------

void VoiceLink::release_ptt() {
    if (talking()) clear_callcp(false);
    listening_check();   // the other station may be on the air again at once
}

void VoiceLink::ptt_button(bool down) {
    ptt_down_ = down;
    if (!voip_) return;
    if (down) do_speech_call();
    else release_ptt();
}

void VoiceLink::space_bar(bool down) {
    if (down != ptt_down_) {
        ptt_down_ = down;
        if (on_ptt_shown) on_ptt_shown(down);
    }
    if (!voip_) return;
    if (down) do_speech_call();
    else release_ptt();
}

void VoiceLink::power_switched(bool on) {
    if (on) return;
    if (ptt_down_) {
        ptt_down_ = false;
        if (on_ptt_shown) on_ptt_shown(false);
    }
    if (voip_) clear_callcp(false);
    engine_.radio().set_voice_busy(false);
}

void VoiceLink::end() {
    // Without a usable name or an open exchange folder no record can be cleared, so only the
    // process ends.
    if (name_ok_ && !exchange_.isEmpty()) clear_callcp(true);
    else end_connection();
}

// ---- listening -----------------------------------------------------------------------------

void VoiceLink::listening_check() {
    if (!ready() || talking()) return;
    if (!engine_.power_on()) {
        end_connection();
        engine_.radio().set_voice_busy(false);
        return;
    }
    const auto entry = read_voice_channel(exchange_, current_record());
    if (!entry) return;
    const QString talker = other_talker(*entry);
    // The radio is marked busy whenever another station is heard on the current record, even
    // before a process starts.
    engine_.radio().set_voice_busy(!talker.isEmpty());
    if (talker.isEmpty()) {
        end_connection();
        return;
    }
    if (listen_peer_.compare(talker, Qt::CaseInsensitive) == 0) return;
    end_connection();   // another station took over the channel
    start_listening(talker);
}

void VoiceLink::start_listening(const QString& talker) {
    // The talker name comes from a file any station writes, so it is checked before it goes onto a
    // command line.
    if (!is_valid_peer_name(talker)) {
        diag(QStringLiteral("DSC.CCF: Name übergangen"));
        return;
    }
    // Without a claimed port there is nowhere to listen. listen_peer_ stays empty, so the next
    // check tries again.
    if (own_port() == 0) return;
    const auto file = new_control_file();
    if (!file) return;
    const QString port = QString::number(own_port());
    const QStringList args{QStringLiteral("/PC") + talker, QStringLiteral("/FN") + *file, QStringLiteral("/PO") + port};
    if (config_.info_first && on_info) on_info(config_.program + u' ' + args.join(u' '));
    control_file_ = *file;
    listen_peer_ = talker;
    launcher_.start(config_.program, args);
    diag(QStringLiteral("Sprachverbindung festgestellt"));
    diag(QStringLiteral("Filname: ") + control_file_);
    diag(QStringLiteral("Port: ") + port);
}

}  // namespace navlo::petrel
