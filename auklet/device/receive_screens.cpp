// Taking a call over: the receive step of the device, the blinking alarm
// page "RECEIVE" and the page that follows it.
#include "kv_device.h"

#include "auklet_settings.h"
#include "call_reception.h"

namespace navlo::auklet {

namespace {
// The alarm page's mask name; stop_alarm_off_receive compares the current mask with it, so the
// alarm keeps sounding while this page is up.
const QString kReceive = QStringLiteral("RECEIVE");

// Only the last two digits are kept, padded with zeros: 5 gives "05" and 1016 gives "16".
QString two_digits(int n) { return QString::number(n % 100).rightJustified(2, '0'); }
QString channel_text(int channel) { return QStringLiteral("CH ") + two_digits(channel); }

// A distress-format call with ack 1 is shown as "CANCELLED" by receive1_screen, and its fourth
// soft key leads to the ACPT page.
bool is_cancel(const AukletCallRecord& c) { return c.format == kDistressAlert && c.ack == 1; }
}  // namespace

// receive_step reads the station's exchange and yields at most one call per step; nothing is read
// while power is off or a send is under way.
void KvDevice::receive() {
    // A call that arrives while the radio sends waits for the end of the send.
    if (!power_ || sending()) return;
    if (const std::optional<AukletCallRecord> call = receive_step(station_, station_.exchange())) take_call(*call);
}

void KvDevice::take_call(const AukletCallRecord& call) {
    // During the own distress only its acknowledgement takes the screen; other calls wait in the logs.
    if (own_distress() && !acknowledges_own_distress(call)) {
        // The call is logged, but mask, keys, sender and alarm stay as they are.
        log_received(station_, call, own_position(settings()));
        return;
    }
    // The mask is replaced, not appended, so any page that was open is left, and keys already
    // queued are dropped.
    mask_.set(kReceive);
    keys_.clear();
    incoming_ = call;
    received_ms_ = host_.now_ms();
    // The sender's name is looked up once in the individual address book by the call's self_id and
    // reused by every later page of this call.
    sender_ = sender_name(station_.book().individuals, call.self_id);
    log_received(station_, call, own_position(settings()));
    // Takes element 0 of the distress log for distress alerts and of the received log otherwise;
    // it is read after log_received so that it sees the log with this call in it.
    info_entry_ = (call.format == kDistressAlert ? station_.logs().distress : station_.logs().received)[0];
    play(Sound::Alarm);
    alarm_on_ = true;   // also when silenced: nothing to stop then, but nothing to start later either
    pass();
}

// Stops the alarm only once the mask has left "RECEIVE"; alarm_on_ makes this run once per call.
void KvDevice::stop_alarm_off_receive() {
    if (!alarm_on_ || mask_.text() == kReceive) return;
    alarm_on_ = false;
    stop(Sound::Alarm);
}

QString KvDevice::elapsed_text(std::int64_t since_ms) const {
    // Negative spans count as 0. For example, 3 725 000 ms gives s = 3725, which shows as
    // "01:02:05". Hours do not wrap, so 100 hours shows as "100".
    const std::int64_t s = std::max<std::int64_t>(0, since(since_ms) / 1000);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QChar('0'))
        .arg(s / 60 % 60, 2, 10, QChar('0'))
        .arg(s % 60, 2, 10, QChar('0'));
}

// Normally four lines: kind, sender, channel or nature, and elapsed time. Acknowledgements of any
// other format return a single line, which receive_screen draws at a fixed place instead of
// centring it.
QStringList KvDevice::alarm_lines() const {
    const AukletCallRecord& c = incoming_;
    const QString from = QStringLiteral("FROM: ") + sender_;
    const QString elapsed = QStringLiteral("ELAPSED: ") + elapsed_text(received_ms_);
    if (c.ack != 0) {
        switch (c.format) {
        case kIndividual: return {QStringLiteral("RCVD INDIVIDUAL ACK"), from, channel_text(c.channel), elapsed};
        case kDistressAlert:
            return {QStringLiteral("RCVD DISTRESS ACK"), from,
                    c.self_id == c.distress_id ? QStringLiteral("CANCELLED") : QStringLiteral("?????"), elapsed};
        case kDistressAckRelay: return {QStringLiteral("Received ACK "), from, elapsed};
        default: return {c.comply == 0 ? QStringLiteral("Received Unable ACK") : QStringLiteral("Received ACK ")};
        }
    }
    // Calls that are not acknowledgements show the nature for distress alerts and the channel for
    // everything else.
    return {QStringLiteral("RCVD ") + received_call_text(c.format), from,
            c.format == kDistressAlert ? nature_text(c.nature) : channel_text(c.channel), elapsed};
}

void KvDevice::receive_screen() {
    // Any of the four soft keys leaves the alarm page. Test calls go to RECEIVE_TEST, and
    // acknowledgements other than distress and individual ones go to the able or unable page by
    // comply. Everything else goes to RECEIVE1, after which stop_alarm_off_receive can stop the
    // alarm.
    if (key_ >= code::kSoft1 && key_ < code::kSoft1 + 4) {
        use_key();
        const AukletCallRecord& c = incoming_;
        if (c.format == kTest) mask_.set(QStringLiteral("RECEIVE_TEST"));
        else if (c.ack != 0 && c.format != kDistressAlert && c.format != kIndividual)
            mask_.set(c.comply != 0 ? QStringLiteral("RECEIVE_ACKABL") : QStringLiteral("RECEIVE_ACKUNABL"));
        else mask_.set(QStringLiteral("RECEIVE1"));
        return;
    }
    canvas_.clear();
    // Blinks at one second per cycle. At 12 300 ms the page stays blank; at 12 700 ms it is drawn.
    if (host_.now_ms() % 1000 < 500) return;   // the cleared half of the blink
    const QStringList lines = alarm_lines();
    if (incoming_.ack != 0 && incoming_.format == kDistressAckRelay)
        draw_title_bar(canvas_, QStringLiteral("!! DISTRESS !!"));
    if (lines.size() == 1) {
        canvas_.text(32, 30, lines[0], sans(8));
    } else {
        for (int i = 0; i < lines.size(); ++i) canvas_.centred_text(kDisplayWidth / 2, 10 + 20 * i, lines[i], sans(8));
    }
    // The 13 spaces on each side widen the "ALARM OFF" strip, which is drawn in background ink.
    const QString blanks(13, QChar(' '));
    canvas_.text(10, 90, blanks + QStringLiteral("ALARM OFF") + blanks, sans(8), Ink::Background, true);
}

// The call after the alarm: its kind, sender, channel or nature and the time since it came.
void KvDevice::receive1_screen() {
    const AukletCallRecord& c = incoming_;
    // The fourth key's label comes from these flags. An individual call shows "IGN|INFO||ACPT", a
    // distress alert that is not a cancel shows "IGN|BACK||ACPT", and a routine group call shows
    // "IGN|BACK||ACK".
    const bool accepting = c.format == kIndividual || c.format == kAllShips || is_cancel(c);
    const bool distress = c.format == kDistressAlert || c.format == kDistressAckRelay;
    switch (key_) {
    case code::kSoft1: use_key(); return leave_to_channel_screen();
    // INFO is appended on top of this page rather than replacing it.
    case code::kSoft1 + 1: use_key(); return mask_.append(QStringLiteral("|RECEIVEINFO"));
    case code::kSoft1 + 3:
        use_key();
        // An individual call goes straight to the able or unable page by its comply value. A
        // cancel replaces the mask with ACPT, and distress, all-ships and relay calls stack ACPT.
        // Only the remaining formats build an acknowledgement here.
        if (c.format == kIndividual)
            return mask_.set(c.comply != 0 ? QStringLiteral("RECEIVE_ACKABL") : QStringLiteral("RECEIVE_ACKUNABL"));
        if (is_cancel(c)) return mask_.set(QStringLiteral("ACPT"));
        if (c.format == kDistressAlert || c.format == kAllShips || c.format == kDistressAckRelay)
            return mask_.append(QStringLiteral("|ACPT"));
        // The acknowledgement starts from an empty record and gets the caller's address, the own
        // MMSI, the same format, category and channel, and ack 1; the RECEIVEACK page takes it
        // from there.
        outgoing_ = {};
        outgoing_.to = c.self_id;
        outgoing_.self_id = station_.own_mmsi();
        outgoing_.format = c.format;
        outgoing_.category = c.category;
        outgoing_.channel = c.channel;
        outgoing_.ack = 1;
        return mask_.append(QStringLiteral("|RECEIVEACK"));
    default: break;
    }
    canvas_.clear();
    // Individual acknowledgements have their own wording; other acknowledgements get " ACK" after
    // the call kind.
    QString title = c.ack != 0 && c.format == kIndividual
                        ? QStringLiteral("RCVD INDIVIDUAL ACK")
                        : QStringLiteral("RCVD ") + received_call_text(c.format) + (c.ack != 0 ? QStringLiteral(" ACK") : QString());
    const QString third = c.format == kDistressAlert ? (is_cancel(c) ? QStringLiteral("CANCELLED") : nature_text(c.nature))
                                                      : channel_text(c.channel);
    const QStringList lines = {title, QStringLiteral("FROM: ") + sender_, third,
                               QStringLiteral("ELAPSED: ") + elapsed_text(received_ms_)};
    for (int i = 0; i < lines.size(); ++i) canvas_.centred_text(kDisplayWidth / 2, 10 + 18 * i, lines[i], sans(8));
    const QString band = accepting ? QStringLiteral("IGN|INFO||ACPT")
                         : distress ? QStringLiteral("IGN|BACK||ACPT")
                                    : QStringLiteral("IGN|BACK||ACK");
    std::vector<BandLabel> labels;
    // The empty piece between "||" becomes a blank label, which keeps ACPT or ACK on the fourth
    // key.
    for (const QString& l : band.split('|')) labels.push_back({l});
    draw_band(canvas_, labels, 0);
}

void KvDevice::draw_channel_boxes(int channel) {
    canvas_.text(40, 30, QStringLiteral("25W"), sans(8));
    canvas_.text(150, 18, two_digits(channel), sans(26));
}

void KvDevice::draw_soft_key_band(const QString& band) {
    std::vector<BandLabel> labels;
    // Uses at most four labels: "EXIT||||" splits into five pieces and the fifth is dropped.
    for (const QString& l : band.split('|').mid(0, 4)) labels.push_back({l});
    draw_band(canvas_, labels, 0);
}

// On true, the key has been consumed and the channel screen is up, so the caller must return
// without drawing.
bool KvDevice::exit_key() {
    if (key_ != code::kSoft1 && key_ != code::kClear) return false;
    use_key();
    leave_to_channel_screen();
    return true;
}

// The answer to the own call, or a call this station accepts: the channel to talk on.
void KvDevice::ack_able_screen() {
    if (exit_key()) return;
    const AukletCallRecord& c = incoming_;
    const QString title = c.format == kDistressAckRelay ? QStringLiteral("RCVD DISTRESS ACK")
                          : c.ack != 0                  ? QStringLiteral("RCVD INDIVIDUAL ACK")
                                                        : QStringLiteral("INDIVIDUAL CALL");
    canvas_.clear();
    draw_title_bar(canvas_, title, true, true);
    draw_channel_boxes(c.channel);
    // The addressee comes from outgoing_, the station's own last call, not from the received call.
    if (outgoing_.format == kGroup) canvas_.text(10, 56, QStringLiteral("To: ") + group_name(outgoing_.to), sans(8));
    else if (outgoing_.format == kAllShips || outgoing_.format == kDistressAckRelay)
        canvas_.text(10, 56, QStringLiteral("To: All Ships"), sans(8));
    // For a received acknowledgement the time counts from its reception; otherwise it counts from
    // the station's last send.
    canvas_.text(10, 70, QStringLiteral("Elapsed: ") + elapsed_text(c.ack != 0 ? received_ms_ : last_send_ms_), sans(8));
    draw_soft_key_band(QStringLiteral("EXIT||||"));
}

void KvDevice::ack_unable_screen() {
    if (exit_key()) return;
    canvas_.clear();
    draw_title_bar(canvas_, QStringLiteral("INDIVIDUAL CALL"), true, true);
    canvas_.centred_text(kDisplayWidth / 2, 40, QStringLiteral("INDIVIDUAL CALL"), sans(8));
    canvas_.centred_text(kDisplayWidth / 2, 55, QStringLiteral("FAILED"), sans(8));
    draw_soft_key_band(QStringLiteral("EXIT||||"));
}

void KvDevice::receive_test_screen() {
    const AukletCallRecord& c = incoming_;
    const bool answer = c.ack != 0;
    if (exit_key()) return;
    // Only a received test call, not a test acknowledgement, offers INFO and ACK; an
    // acknowledgement offers just EXIT.
    if (!answer && key_ == code::kSoft1 + 1) {
        use_key();
        return mask_.append(QStringLiteral("|RECEIVE-INFO"));
    }
    if (!answer && key_ == code::kSoft1 + 3) {
        use_key();
        // The whole test call is copied, then addressed back to its sender, given the own MMSI and
        // marked ack 1 before the SC page is stacked.
        outgoing_ = c;
        outgoing_.to = c.self_id;
        outgoing_.self_id = station_.own_mmsi();
        outgoing_.ack = 1;
        return mask_.append(QStringLiteral("|SC"));
    }
    canvas_.clear();
    if (answer) draw_title_bar(canvas_, QStringLiteral("TEST ACK"));
    else canvas_.centred_text(kDisplayWidth / 2, 10, QStringLiteral("RCVD TEST CALL"), sans(8));
    canvas_.centred_text(kDisplayWidth / 2, 30, QStringLiteral("FROM: ") + sender_, sans(8));
    canvas_.centred_text(kDisplayWidth / 2, 50, QStringLiteral("Elapsed: ") + elapsed_text(received_ms_), sans(8));
    draw_soft_key_band(answer ? QStringLiteral("EXIT||||") : QStringLiteral("IGN|INFO||ACK|"));
}

void KvDevice::accepted_screen() {
    const AukletCallRecord& c = incoming_;
    if (key_ == code::kSoft1) {
        use_key();
        return leave_to_channel_screen();
    }
    // Unlike exit_key, Clear here opens the info page instead of leaving.
    if (key_ == code::kSoft1 + 1 || key_ == code::kClear) {
        use_key();
        return mask_.append(QStringLiteral("|RECEIVE-INFO"));
    }
    canvas_.clear();
    draw_title_bar(canvas_, QStringLiteral("RCVD ") + received_call_text(c.format), true, true);
    // The channel boxes are drawn only for distress alerts and all-ships calls.
    if (c.format == kDistressAlert || c.format == kAllShips) draw_channel_boxes(c.channel);
    canvas_.text(10, 56, QStringLiteral("From: ") + sender_, sans(8));
    canvas_.text(10, 70, QStringLiteral("Elapsed: ") + elapsed_text(received_ms_), sans(8));
    draw_soft_key_band(QStringLiteral("EXIT|INFO|||"));
}

}  // namespace navlo::auklet
