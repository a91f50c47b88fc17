// The own distress: the hold of the distress key, the alert, the page that
// waits for its acknowledgement and repeats it every four minutes, the
// pause and the cancel. Every wait is a time checked on each pass.
#include "kv_device.h"

#include <algorithm>

namespace navlo::auklet {

namespace {
// Four minutes in milliseconds (240000): the gap between repetitions of the alert while no
// acknowledgement comes.
constexpr std::int64_t kRepeatMs = 4 * 60 * 1000;
const QString kDistressTitle = QStringLiteral("!! DISTRESS !!");
const QString kSequence = QStringLiteral("DISTRESS|");

// The band's commands in the order the arrows cycle them; distress_band_ runs 1 to 4 and shows
// kBand[band-1] beside kBand[band%4], so band 4 shows INFO and CANCEL.
enum class Command { Cancel, Resend, Pause, Info };
struct BandCommand {
    const char* label;
    Command command;
};
constexpr BandCommand kBand[] = {
    {"CANCEL", Command::Cancel}, {"RESEND", Command::Resend}, {"PAUSE", Command::Pause}, {"INFO", Command::Info}};

// Pads to at least two digits: 7 gives "07", 125 stays "125".
QString two_digits(std::int64_t n) { return QString::number(n).rightJustified(2, '0'); }
// The four soft keys are taken as consecutive codes from kSoft1.
bool soft_key(int key) { return key >= code::kSoft1 && key < code::kSoft1 + 4; }
}  // namespace

// True on every page of the sequence and also on the hold page, which is appended as a last
// segment "DISTRESS".
bool KvDevice::own_distress() const { return mask_.starts_with(kSequence) || mask_.last() == QLatin1String("DISTRESS"); }

// The own MMSI is both the distress id and the sender; a cancel sets ack to 1 and nature to 1 in
// place of the chosen distress nature.
AukletCallRecord KvDevice::own_alert(bool cancel) const {
    AukletCallRecord c;
    c.distress_id = c.self_id = station_.own_mmsi();
    c.format = kDistressAlert;
    c.category = 4;
    c.channel = 16;
    c.ack = cancel ? 1 : 0;
    c.nature = cancel ? 1 : distress_nature_;
    c.pos = position_;
    return c;
}

// The isEmpty test keeps a call with no distress id from matching an empty own MMSI.
bool KvDevice::acknowledges_own_distress(const AukletCallRecord& call) const {
    return call.format == kDistressAckRelay && call.ack != 0 && !call.distress_id.isEmpty() &&
           call.distress_id == station_.own_mmsi();
}

// Lines are centred 16 pixels apart from y 37, so a third line sits at 69.
void KvDevice::draw_distress_page(const QString& title, std::initializer_list<QString> lines) {
    canvas_.clear();
    draw_title_bar(canvas_, title);
    int y = 37;
    for (const QString& line : lines) {
        canvas_.centred_text(kDisplayWidth / 2, y, line, sans(10));
        y += 16;
    }
}

// Held down: the seconds left; at the deadline the alert goes out.
void KvDevice::distress_hold_screen() {
    // Every key is consumed while the key is held, so no other screen acts on it.
    use_key();
    const std::int64_t left = distress_deadline_ - host_.now_ms();
    // At the deadline set 4 s after the key went down, the alert is queued, the first repetition
    // is set four minutes on, the band starts at CANCEL/RESEND and the mask moves to the sending
    // page.
    if (left <= 0) {
        outgoing_ = own_alert(false);
        distress_deadline_ = host_.now_ms() + kRepeatMs;
        distress_band_ = 1;
        mask_.set(kSequence + QStringLiteral("SEND"));
        return;
    }
    // Rounded up so the count never shows 0 while time remains: 2001 ms left shows 3.
    draw_distress_page(kDistressTitle, {QStringLiteral("Hold Down"), QStringLiteral("for ") + QString::number((left + 999) / 1000)});
}

void KvDevice::distress_wait_screen() {
    const std::int64_t now = host_.now_ms();
    if (now >= distress_deadline_) {   // the repetition is due (one missed on another page goes now)
        // Stepping from the old deadline keeps the rhythm; if that is still past (9 minutes late),
        // the next is set from now, so only one alert goes out.
        distress_deadline_ += kRepeatMs;
        if (distress_deadline_ <= now) distress_deadline_ = now + kRepeatMs;
        outgoing_ = own_alert(false);
        mask_.set(kSequence + QStringLiteral("SEND"));
        return;
    }
    const int left_cell = distress_band_ - 1, right_cell = distress_band_ % 4;
    if (key_ == code::kRight || key_ == code::kLeft) {
        // Right steps 1→2→3→4→1; (b+2)%4+1 steps back: 1→4, 2→1, 3→2, 4→3.
        distress_band_ = key_ == code::kRight ? distress_band_ % 4 + 1 : (distress_band_ + 2) % 4 + 1;
        use_key();
    } else if (soft_key(key_)) {
        // Soft keys 1 and 2 act on the left cell, 3 and 4 on the right.
        const Command chosen = kBand[key_ < code::kSoft1 + 2 ? left_cell : right_cell].command;
        use_key();
        switch (chosen) {
        case Command::Cancel: return mask_.append(QStringLiteral("|CANCEL"));
        case Command::Resend:   // the next repetition keeps its time
            outgoing_ = own_alert(false);
            return mask_.append(QStringLiteral("|SEND"));
        case Command::Pause:
            pause_start_ms_ = now;
            return mask_.append(QStringLiteral("|PAUSE"));
        // Falls through to redraw the waiting page.
        case Command::Info: break;   // no page of its own
        }
    }
    // Rounded up, then split: 239500 ms left gives 240 s, shown as "04 min. 00 sec.".
    const std::int64_t seconds = (distress_deadline_ - now + 999) / 1000;
    draw_distress_page(kDistressTitle, {QStringLiteral("Waiting for ACK"), QStringLiteral("Next TX after"),
                                        two_digits(seconds / 60) + QStringLiteral(" min. ") + two_digits(seconds % 60) +
                                            QStringLiteral(" sec.")});
    draw_two_cell_band(canvas_, QString::fromLatin1(kBand[distress_band_ - 1].label),
                       QString::fromLatin1(kBand[distress_band_ % 4].label));
    // The triangles at both ends of the band mark that the arrows cycle it.
    canvas_.symbol(Symbol::TriangleLeft, 1, 90);
    canvas_.symbol(Symbol::TriangleRight, 187, 90);
}

void KvDevice::distress_pause_screen() {
    if (soft_key(key_)) {
        use_key();
        // The deadline moves on by the paused time, so the countdown resumes where it stopped:
        // paused 30 s with 100 s left, it still shows 100 s.
        distress_deadline_ += host_.now_ms() - pause_start_ms_;
        return mask_.back();
    }
    draw_distress_page(kDistressTitle, {QStringLiteral("Waiting for ACK"), QStringLiteral("Next TX is Paused")});
    draw_one_cell_band(canvas_, QStringLiteral("RESUME COUNTDOWN"));
}

void KvDevice::distress_cancel_screen() {
    // Soft key 1 returns to the waiting page, soft keys 3 and 4 under CANCEL go to the second
    // page, and soft key 2 is ignored.
    if (key_ == code::kSoft1) {
        use_key();
        return mask_.back();
    }
    if (key_ == code::kSoft1 + 2 || key_ == code::kSoft1 + 3) {
        use_key();
        return mask_.append(QStringLiteral("|CANCEL2"));
    }
    draw_distress_page(QStringLiteral("!! DISTRESS CANCEL !!"), {QStringLiteral("ARE YOU SURE?")});
    draw_two_cell_band(canvas_, QString(), QStringLiteral("CANCEL"));
}

void KvDevice::distress_cancel2_screen() {
    if (key_ == code::kSoft1) {
        use_key();
        // Two steps back drop both "|CANCEL2" and "|CANCEL", landing on the waiting page.
        mask_.back();
        return mask_.back();
    }
    if (key_ == code::kSoft1 + 2 || key_ == code::kSoft1 + 3) {
        use_key();
        // The cancel call carries ack 1 and nature 1, from own_alert(true).
        outgoing_ = own_alert(true);
        return mask_.append(QStringLiteral("|SEND"));
    }
    draw_distress_page(QStringLiteral("!! DISTRESS CANCEL !!"), {QStringLiteral("Report Your Situation"), QStringLiteral("On CH 16.")});
    draw_two_cell_band(canvas_, QString(), QStringLiteral("FINISH"));
}

}  // namespace navlo::auklet
