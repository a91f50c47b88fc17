// Sending a call: the 3-second sending page as a timed state of the pass,
// and the page that waits for the acknowledgement.
#include "kv_device.h"

#include "call_reception.h"
#include "sent_call_text.h"

namespace navlo::auklet {

namespace {
// Length of the sending page; begin_send sets sending_until_ms_ this far ahead.
constexpr int kSendingMs = 3000;

QString two_digits(int n) { return QString::number(n % 100).rightJustified(2, '0'); }

// After these calls no answer is awaited: an individual acknowledgement with comply 0, and any
// test acknowledgement. send_screen goes back to the channel screen for them.
bool ends_at_channel_screen(const AukletCallRecord& c) {
    return (c.format == kIndividual && c.ack != 0 && c.comply == 0) || (c.format == kTest && c.ack != 0);
}

// Only the alert itself (ack 0), not an acknowledgement or cancel in the distress format.
bool is_alert(const AukletCallRecord& c) { return c.format == kDistressAlert && c.ack == 0; }

void draw_soft_keys(DisplayCanvas& canvas, const QString& band) {
    std::vector<BandLabel> labels;
    for (const QString& l : band.split('|').mid(0, 4)) labels.push_back({l});
    draw_band(canvas, labels, 0);
}
}  // namespace

// Only stores the call and stacks SEND, with a separator unless the mask is empty; the call goes
// out when send_screen first runs.
void KvDevice::send(const AukletCallRecord& call) {
    outgoing_ = call;
    mask_.append(mask_.empty() ? QStringLiteral("SEND") : QStringLiteral("|SEND"));
    pass();
}

void KvDevice::begin_send() {
    send_started_ = true;
    outgoing_.channel %= 100;   // intership channels go out as their own number: the log holds what was sent
    TextOutput* out = station_.text_output();
    if (out) out->Clear();
    // On failure nothing is logged, but the page still runs its full three seconds and shows "TX
    // FAILED".
    send_failed_ = !station_.exchange().append(outgoing_);   // its error lines come first
    if (!send_failed_) {
        AukletLogEntry entry;
        entry.call = outgoing_;
        entry.time = log_time(own_position(settings()));
        push_newest(station_.logs().transmitted, entry);
        station_.save_log(LogKind::Transmitted);
        if (out)
            for (const QString& line : sent_call_lines(outgoing_, host_.wall_clock())) out->Add(line);
    }
    sending_until_ms_ = host_.now_ms() + kSendingMs;
}

void KvDevice::send_screen() {
    // send_started_ makes begin_send run once per send, not once per pass.
    if (!send_started_) begin_send();
    use_key();   // keys arriving during the send are dropped
    if (host_.now_ms() < sending_until_ms_) {
        canvas_.clear();
        draw_title_bar(canvas_, transmitted_title(outgoing_.format, outgoing_.ack != 0), true);
        canvas_.centred_text(kDisplayWidth / 2, 37, send_failed_ ? QStringLiteral("TX FAILED") : QStringLiteral("TRANSMITTING"),
                             sans(10, true));
        canvas_.centred_text(kDisplayWidth / 2, 53, transmitted_title(outgoing_.format, outgoing_.ack != 0), sans(10));
        return;
    }
    // Resetting the timer and send_started_ readies the next send. Alerts go on to
    // DISTRESS|WAITACK, failed sends and calls that need no answer go to the channel screen, and
    // all others go to WFA.
    last_send_ms_ = host_.now_ms();
    sending_until_ms_ = 0;
    send_started_ = false;
    if (is_alert(outgoing_)) mask_.set(QStringLiteral("DISTRESS|WAITACK"));   // its repetition tries again
    else if (send_failed_ || ends_at_channel_screen(outgoing_)) leave_to_channel_screen();
    else mask_.set(QStringLiteral("WFA"));
}

// Returns the name of the first group entry with this non-empty MMSI and a non-blank name, or else
// the MMSI itself.
QString KvDevice::group_name(const QString& mmsi) const {
    for (const AddressEntry& g : station_.book().groups)
        if (!g.mmsi.isEmpty() && g.mmsi == mmsi && !g.name.trimmed().isEmpty()) return g.name;
    return mmsi;
}

void KvDevice::wfa_screen() {
    if (key_ == code::kSoft1 || key_ == code::kClear) {
        use_key();
        leave_to_channel_screen();
        return;
    }
    const AukletCallRecord& c = outgoing_;
    canvas_.clear();
    draw_title_bar(canvas_, transmitted_title(c.format, c.ack != 0));
    canvas_.box(span(0, 0, kDisplayWidth, kDisplayHeight));
    const bool plain_call = (c.format == kIndividual || c.format == kTest) && c.ack == 0;
    const bool relay = c.format == kDistressAckRelay;
    const QString elapsed = QStringLiteral("Elapsed: ") + elapsed_text(last_send_ms_);
    // A plain individual or test call, or a relay with an address, shows "Waiting for ACK". The
    // rest show the channel box: for example, an all-ships call on 16 shows "16" and "To: All
    // Ships".
    if (plain_call || (relay && !c.to.isEmpty())) {
        canvas_.text(48, 37, QStringLiteral("Waiting for ACK"), sans(8));
        if (plain_call) canvas_.text(48, 67, elapsed, sans(8));
    } else {
        canvas_.text(40, 30, QStringLiteral("25W"), sans(8));
        canvas_.text(150, 18, two_digits(c.channel), sans(26));
        if (c.format == kGroup || c.format == kAllShips || relay || c.ack != 0) {
            if (c.format == kGroup) canvas_.text(10, 56, QStringLiteral("To: ") + group_name(c.to), sans(8));
            else if (c.format == kAllShips || relay) canvas_.text(10, 56, QStringLiteral("To: All Ships"), sans(8));
            canvas_.text(10, 70, elapsed, sans(8));
            canvas_.box(QRect(1, 1, kDisplayWidth - 2, 84));
            canvas_.box(QRect(1, 54, kDisplayWidth - 2, 84));
        }
    }
    draw_soft_keys(canvas_, QStringLiteral("EXIT||||"));
}

}  // namespace navlo::auklet
