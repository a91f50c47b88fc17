// Sending a call: what is missing is asked for first, the radio is put on
// the calling channel as the station's setting says, the call is shown,
// decoded into the plain-text window and appended to the exchange, and
// listed as transmitted only once it really went out. Then the device
// waits for an answer as the kind of call wants.
#include "skua_device.h"

#include "call_texts.h"
#include "device_clock.h"
#include "device/basetools.h"

namespace navlo::skua {

namespace {

constexpr int kCallingChannel = 70;
constexpr int kDistressChannel = 16;
constexpr int kSendSeconds = 3;          // "transmitting" and the "Tx" lamp
constexpr int kFailureSeconds = 3;
constexpr int kTelephoneWaitSeconds = 5;
constexpr int kTelephoneAttempts = 2;
constexpr int kTuneAlarmBeeps = kAlarmBeeps - 6;   // six beeps remind the user to tune
constexpr int kMinTelephoneChars = 4;

// The channel handling choices of the device state.
enum ChannelHandling { kSetsChannel = 1, kAsksForChannel = 2, kJustSends = 3, kSendsAndWarns = 4 };

const QString kWaitingForAckn = QStringLiteral("waiting for ackn");

template <typename... Kinds>
bool one_of(CallKind k, Kinds... kinds) {
    return ((k == kinds) || ...);
}

bool needs_channel(CallKind k) {
    using K = CallKind;
    return one_of(k, K::AllShips, K::Group, K::GeographicArea, K::MedicalTransport, K::NeutralCraft);
}

// The calls after which the radio goes to the channel they propose.
bool proposes_channel(CallKind k) {
    using K = CallKind;
    return needs_channel(k) || one_of(k, K::RelayAll, K::RelaySelective, K::Able);
}

}  // namespace

bool SkuaDevice::transmit_call() {
    if (!complete_call()) return false;
    // An SOS, RESET, a received call or closing sends nothing, before the
    // radio is touched and after the channel prompt alike.
    const auto interrupted = [this] {
        pump(0);
        take_sticky();
        return unwinds(key_);
    };
    if (interrupted()) return false;
    tune_for_sending();
    if (interrupted()) return false;

    show(QStringLiteral("transmitting"), transmit_line(call_, natures_));
    const CallTime unsent = call_.transmitted;
    call_.transmitted = call_time(clock());
    if (!write_plain_text()) {
        // Nobody heard it: not listed, and it keeps its old stamp.
        call_.transmitted = unsent;
        show(QStringLiteral("transmit failed"), QStringLiteral("exchange file error"));
        wait_seconds(kFailureSeconds);
        return false;
    }
    push_newest(state_.transmitted, call_);
    lists_changed();
    send_light(kSendSeconds);

    bool answered_able = false;
    continue_after_sending(answered_able);
    if (state_.channel_handling == kSetsChannel) {
        const CallKind kind = call_kind(call_).kind;
        if (proposes_channel(kind) && has_working_channel(call_)) set_radio_channel(call_.working_channel);
        if (answered_able) set_radio_channel(state_.received.front().working_channel);
    }
    return true;
}

// Asks for an address, a working channel or a telephone number the call
// still lacks. An entry left with a key that unwinds keeps that key; a call
// still incomplete after the entries clears the key code.
bool SkuaDevice::complete_call() {
    using K = CallKind;
    SkuaCall& c = call_;
    const K kind = call_kind(c).kind;
    const auto telephone_chars = [&c] { return trim_blanks(c.telephone).size(); };
    if (mmsi_missing(c.address) && unwinds(kind == K::Group ? enter_group_address(c) : enter_address(c))) return false;
    if (needs_channel(kind) && !has_working_channel(c) && unwinds(enter_working_channel(c))) return false;
    if (kind == K::Dialphone && telephone_chars() < kMinTelephoneChars && unwinds(enter_telephone(c))) return false;

    bool complete = !mmsi_missing(c.address) && (!needs_channel(kind) || has_working_channel(c)) &&
                    (kind != K::Dialphone || telephone_chars() >= kMinTelephoneChars);
    if (kind == K::Group && !is_group_mmsi(c.address)) {
        c.address = kNotEntered;
        complete = false;
    }
    if (!complete) key_ = kNoKey;
    return complete;
}

void SkuaDevice::tune_for_sending() {
    switch (state_.channel_handling) {
    case kSetsChannel: set_radio_channel(kCallingChannel); break;
    case kAsksForChannel:
        show(QStringLiteral("manual tune then:ENT"), QStringLiteral("channel #: 70"));
        alarm_ = true;
        alarm_beeps_ = kTuneAlarmBeeps;
        key_ = kNoKey;
        if (wait_confirm() != kReset) break;
        show(QStringLiteral("it is not possible"), QStringLiteral("to control the radio"));
        // Only RESET leaves (or a call, or closing); the key code stays to stop the sending.
        do key_ = kNoKey;
        while (wait_reset() == kSos);
        break;
    case kSendsAndWarns:
        if (state_.radio_channel != kCallingChannel)
            outlets_.message_box(QStringLiteral("Sie haben vergessen auf dem UKW-Gerät Kanal 70 einzustellen."));
        break;
    case kJustSends: break;
    }
}

void SkuaDevice::send_light(int seconds) {
    outlets_.transmit_lamp(true);
    wait_seconds(seconds);
    outlets_.transmit_lamp(false);
}

void SkuaDevice::set_radio_channel(int channel) {
    state_.radio_channel = std::uint8_t(channel);
    refresh_display();
}

void SkuaDevice::continue_after_sending(bool& answered_able) {
    using K = CallKind;
    const Kind kind = call_kind(call_);
    bool wait = false;
    switch (kind.kind) {
    case K::DistressAlert:
        // The repetition of the alert belongs to the distress procedure.
        set_radio_channel(kDistressChannel);
        return;
    case K::DistressAcknowledgement:
    case K::RelayAll: key_ = kReset; return;
    case K::RelaySelective:
    case K::Selective: wait = true; break;
    case K::Polling:
    case K::PositionRequest: wait = kind.ackn; break;
    case K::Group:
    case K::GeographicArea:
    case K::MedicalTransport:
    case K::NeutralCraft: wait = has_working_channel(call_); break;
    case K::Dialphone: telephone_connection(); return;
    default: return;   // all ships calls and acknowledgements need no answer
    }
    if (!wait) return;
    show(kWaitingForAckn, line(2));
    if (wait_reset() != kCallReceived || received_distress_) return;
    const SkuaCall& answer = state_.received.front();
    answered_able = call_kind(answer).kind == K::Able && has_working_channel(answer);
}

// Two attempts to reach the telephone network; each waits five seconds for
// an answer. A dialphone call cannot be repeated for 15 minutes after it.
void SkuaDevice::telephone_connection() {
    for (int attempt = 1;; ++attempt) {
        show(kWaitingForAckn, line(2));
        if (wait_timed(kTelephoneWaitSeconds) != kNoKey) return;
        if (attempt == kTelephoneAttempts) break;
        show(QStringLiteral("no acknowledge call"), QStringLiteral("received"));
        wait_seconds(1);
        show(QStringLiteral("transmitting"), QStringLiteral("dialphone call"));
        send_light(kSendSeconds);
    }
    show(QStringLiteral("no connection - WAIT"), QStringLiteral("15 min - repeat call"));
    const bool keep = std::exchange(keep_waiting_, true);
    wait_key();
    keep_waiting_ = keep;
}

bool SkuaDevice::write_plain_text() {
    text_.Clear();
    for (const QString& l : plain_text_lines(call_, state_.language, natures_)) text_.Add(l);
    if (!exchange_.active()) return true;
    call_.sender = state_.own_mmsi;
    return exchange_.append(call_);   // a failure adds its "** IO-Error" line to the plain text
}

}  // namespace navlo::skua
