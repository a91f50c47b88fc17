// The screens reached from the channel screen (volume, squelch, channel
// selection, RX speaker, PA, horn, water clearing, favourites, call
// channel) and the table that dispatches every pass on the mask path.
#include "auklet_settings.h"
#include "channels.h"
#include "kv_device.h"

#include <algorithm>

namespace navlo::auklet {

namespace {
// A level, channel or similar screen closes by itself once press_ms_ is this far in the past.
constexpr int kLevelCloseMs = 4000;
// A soft key held this long on SETSTERN plays the beep and goes to SETSTERNPLAY. A shorter press
// only toggles the current channel.
constexpr int kLongPressMs = 1000;
// The wait used instead of the end of the beep when the beep could not be started.
constexpr int kNoBeepWaitMs = 5000;

// Band strings hold one label per slot, separated by "|". For example, "EXIT|||HORN|" splits into
// five parts and is trimmed to four: EXIT, two empty slots and HORN.
QStringList band_labels(const char* band) {
    QStringList l = QString::fromLatin1(band).split('|');
    if (!l.isEmpty() && l.back().isEmpty()) l.removeLast();   // a closing "|"
    return l;
}

// mask_is compares the whole mask path, while last_is compares only its last segment, so a screen
// matched by last_is opens under any parent path. The names are passed as template arguments,
// which is why each one is a named constexpr char array below and not a string literal.
template <const char* Name>
bool mask_is(const KvDevice& d) { return d.mask_path() == QLatin1String(Name); }
template <const char* Name>
bool last_is(const KvDevice& d) { return MaskPath(d.mask_path()).last() == QLatin1String(Name); }

constexpr char kReceive[] = "RECEIVE", kReceive1[] = "RECEIVE1", kWfa[] = "WFA";
constexpr char kAckAble[] = "RECEIVE_ACKABL", kAckUnable[] = "RECEIVE_ACKUNABL", kReceiveTest[] = "RECEIVE_TEST",
               kAccepted[] = "ACPT";
constexpr char kPowerOn1[] = "POWERON1", kPowerOn2[] = "POWERON2", kPowerOn3[] = "POWERON3";
constexpr char kVolume[] = "VOLUME", kSquelch[] = "SQUELCH", kMchannel[] = "MCHANNEL", kRx[] = "RX", kPa[] = "PA";
constexpr char kHorn[] = "HORN", kHornBeep[] = "HORN|BEEP", kAqua[] = "AQUA", kChan[] = "CHAN";
constexpr char kSetStern[] = "SETSTERN", kSetSternFlag[] = "SETSTERNFLAG", kSetSternPlay[] = "SETSTERNPLAY";
constexpr char kSetCall1[] = "SETCALLCHANNEL1", kSetCall2[] = "SETCALLCHANNEL2";
constexpr char kDistressHold[] = "DISTRESS", kDistressWait[] = "DISTRESS|WAITACK",
               kDistressPause[] = "DISTRESS|WAITACK|PAUSE", kDistressCancel[] = "DISTRESS|WAITACK|CANCEL",
               kDistressCancel2[] = "DISTRESS|WAITACK|CANCEL|CANCEL2";
}  // namespace

// Each entry pairs a predicate on the device with the member that draws and handles that screen.
// The last entry accepts any non-empty mask.
std::span<const KvDevice::Screen> KvDevice::screens() {
    // Fixed order: start screens, code 16, channel screen, MENU, then the screens by mask.
    static const Screen table[] = {
        {mask_is<kPowerOn1>, &KvDevice::start_screen1},
        {mask_is<kPowerOn2>, &KvDevice::start_screen2},
        {mask_is<kPowerOn3>, &KvDevice::start_screen3},
        {[](const KvDevice& d) {
             // Code 16 is taken on every path except the POWERON start screens, and never while
             // the station's own distress is active.
             return d.key_ == code::kChannel16 && !d.mask_.starts_with(QStringLiteral("POWERON")) && !d.own_distress();
         },
         &KvDevice::channel16_code},
        {[](const KvDevice& d) { return d.mask_.empty(); }, &KvDevice::channel_screen},
        {[](const KvDevice& d) {
             // MENU is handled here only away from the channel screen. With an empty mask,
             // channel_screen handles MENU itself by opening "M".
             return d.key_ == code::kMenu && !d.mask_.empty() && !d.own_distress();
         },
         &KvDevice::menu_key},
        {last_is<kVolume>, &KvDevice::volume_screen},
        {mask_is<kSquelch>, &KvDevice::squelch_screen},
        {mask_is<kMchannel>, &KvDevice::mchannel_screen},
        {mask_is<kRx>, &KvDevice::rx_screen},
        {mask_is<kPa>, &KvDevice::pa_screen},
        {mask_is<kHorn>, &KvDevice::horn_screen},
        {mask_is<kHornBeep>, &KvDevice::horn_beep_screen},
        {mask_is<kAqua>, &KvDevice::aqua_screen},
        {mask_is<kChan>, &KvDevice::chan_screen},
        {mask_is<kSetStern>, &KvDevice::setstern_screen},
        {mask_is<kSetSternFlag>, &KvDevice::setstern_flag_screen},
        {mask_is<kSetSternPlay>, &KvDevice::setstern_play_screen},
        {mask_is<kSetCall1>, &KvDevice::setcallchannel1_screen},
        {mask_is<kSetCall2>, &KvDevice::setcallchannel2_screen},
        {mask_is<kReceive>, &KvDevice::receive_screen},
        {mask_is<kReceive1>, &KvDevice::receive1_screen},
        {last_is<kDistressHold>, &KvDevice::distress_hold_screen},
        {mask_is<kDistressWait>, &KvDevice::distress_wait_screen},
        {mask_is<kDistressPause>, &KvDevice::distress_pause_screen},
        {mask_is<kDistressCancel>, &KvDevice::distress_cancel_screen},
        {mask_is<kDistressCancel2>, &KvDevice::distress_cancel2_screen},
        {[](const KvDevice& d) { return d.mask_path().endsWith(QLatin1String("SEND")); }, &KvDevice::send_screen},
        {mask_is<kWfa>, &KvDevice::wfa_screen},
        {mask_is<kAckAble>, &KvDevice::ack_able_screen},
        {mask_is<kAckUnable>, &KvDevice::ack_unable_screen},
        {mask_is<kReceiveTest>, &KvDevice::receive_test_screen},
        {last_is<kAccepted>, &KvDevice::accepted_screen},
        {[](const KvDevice& d) { return !d.mask_.empty(); }, &KvDevice::menu_screens},
    };
    return table;
}

// ---- helpers -------------------------------------------------------------------

void KvDevice::leave_to_channel_screen() {
    // Clearing the level screen as well stops a stale level screen from being redrawn after the
    // channel screen returns.
    mask_.clear();
    level_.reset();
}

void KvDevice::replace_last(const QString& segment) {
    mask_.back();
    // When back() has left the path empty, the new segment goes in without the "|" separator.
    mask_.append(mask_.empty() ? segment : '|' + segment);
}

bool KvDevice::closes_after_idle() {
    // Returns false and keeps the screen open until 4000 ms have passed since press_ms_. After
    // that, the screen closes and the caller must draw nothing more.
    if (since(press_ms_) < kLevelCloseMs) return false;
    leave_to_channel_screen();
    return true;
}

bool KvDevice::any_soft_key_held() const {
    return std::any_of(soft_held_.begin(), soft_held_.end(), [](bool h) { return h; });
}

// Handles only up and down. Returns whether the stored value changed, so pressing up at 20 or down
// at 0 uses up the key but returns false.
bool KvDevice::level_step(const char* setting) {
    if (!key_is_up() && !key_is_down()) return false;
    const int before = settings().integer(kController, setting);
    // Clamps the new value to 0..20, the same range that show_level draws.
    const int after = std::clamp(before + (key_is_up() ? 1 : -1), 0, 20);
    use_key();
    settings().set_int(kController, setting, after);
    return after != before;
}

void KvDevice::show_level(const char* label, const char* setting, bool speaker) {
    // The level screen is rebuilt from the stored setting on every pass, so a change made by
    // level_step shows at once.
    level_ = LevelScreen{QString::fromLatin1(label), 0, 20, settings().integer(kController, setting), 0, speaker};
    canvas_.clear();
    draw_level_screen(canvas_, *level_);
}

// Draws a titled double frame with a picture and a band of soft-key labels from the "|" list.
// Index 0 is passed to draw_band as the band position.
void KvDevice::draw_function_frame(const char* title, int title_x, PictureId picture, const QRect& into, const char* band) {
    canvas_.clear();
    draw_double_frame(canvas_);
    canvas_.text(title_x, 8, QString::fromLatin1(title), sans(10, true));
    canvas_.picture(picture, into, true);
    std::vector<BandLabel> labels;
    for (const QString& l : band_labels(band)) labels.push_back({l});
    draw_band(canvas_, labels, 0);
}

// ---- level screens ---------------------------------------------------------------

void KvDevice::volume_screen() {
    // The level key is handled before CLR, ENT and the idle close. An up or down press also
    // refreshes nothing else, because closes_after_idle depends only on press_ms_.
    level_step("VOL");
    if (key_ == code::kClear) return use_key(), leave_to_channel_screen();
    // ENT moves from the volume screen to the squelch screen in place, by replacing the last path
    // segment.
    if (key_ == code::kEnt) return use_key(), replace_last(QString::fromLatin1(kSquelch));
    if (closes_after_idle()) return;
    show_level("Volume:", "VOL", true);
}

void KvDevice::squelch_screen() {
    if (level_step("SQL")) {
        const int sql = settings().integer(kController, "SQL");
        // Noise starts below 2 and stops above 2. At exactly 2 it stays as it was, and the check
        // runs only when the level actually changed.
        if (sql < 2 && !noise_running_) set_noise(true);
        if (sql > 2 && noise_running_) set_noise(false);
    }
    if (key_ == code::kClear) return use_key(), leave_to_channel_screen();
    // ENT on squelch leads on to channel selection, so ENT walks volume, then squelch, then
    // channel selection.
    if (key_ == code::kEnt) return use_key(), replace_last(QString::fromLatin1(kMchannel));
    if (closes_after_idle()) return;
    show_level("SQL:", "SQL", false);
}

// Unlike volume and squelch, this screen has no ENT step and no idle close. Only CLR leaves it.
void KvDevice::rx_screen() {
    level_step("RXSPVOL");
    if (key_ == code::kClear) return use_key(), leave_to_channel_screen();
    show_level("RX SP Volume:", "RXSPVOL", true);
}

// ---- channel selection ---------------------------------------------------------------

void KvDevice::mchannel_screen() {
    if (key_is_up() || key_is_down()) {
        // On the index as it is: an intership entry (58..68) steps back into the screen's channels.
        const int i = key_is_up() ? (index_ >= channels::kScreenChannels ? 1 : index_ + 1)
                                  : (index_ < 2 ? channels::kScreenChannels : std::min(index_, channels::kScreenChannels + 1) - 1);
        // Up wraps from the last screen channel, or from any index past it, to 1. Down from index
        // 1 wraps to kScreenChannels, and from an index past the screen channels it lands on
        // kScreenChannels.
        use_key();
        // A manual choice drops the call-channel mark and is stored as "LMC", the channel that
        // chan_screen returns to.
        on_call_channel_ = false;
        select_index(i);
        settings().set_int(kController, "LMC", index_);
        if (number_ == 16) ch16_high_power_ = true;
    }
    // ENT and CLR both keep the chosen channel, because the selection is already applied and
    // stored.
    if (key_ == code::kEnt || key_ == code::kClear) return use_key(), leave_to_channel_screen();
    if (closes_after_idle()) return;
    canvas_.clear();
    canvas_.box(span(50, 10, 151, 82), 1);
    canvas_.box(span(54, 14, 147, 78), 1);
    // Shows only the last two digits of the channel number, zero-padded: channel 6 shows "06".
    canvas_.centred_text(kDisplayWidth / 2, 17, QString::number(number_ % 100).rightJustified(2, '0'), sans(38));
}

void KvDevice::chan_screen() {
    on_call_channel_ = false;
    // Returns to the stored "LMC", clamped into 1..kScreenChannels, and goes straight back to the
    // channel screen without drawing.
    select_index(std::clamp(settings().integer(kController, "LMC"), 1, channels::kScreenChannels));
    leave_to_channel_screen();
}

// ---- PA, horn, water clearing -------------------------------------------------------

void KvDevice::pa_screen() {
    if (key_ == code::kSoft1) return use_key(), leave_to_channel_screen();
    draw_function_frame("PA", 90, PictureId::Pa, span(76, 23, 114, 88), "EXIT||||");
}

void KvDevice::horn_screen() {
    if (key_ == code::kSoft1) return use_key(), leave_to_channel_screen();
    // The fourth soft key, labelled HORN, switches to HORN|BEEP for as long as a soft key is held.
    if (key_ == code::kSoft1 + 3) return use_key(), mask_.set(QString::fromLatin1(kHornBeep));
    draw_function_frame("HORN", 84, PictureId::Pa, span(76, 23, 114, 88), "EXIT|||HORN|");
}

void KvDevice::horn_beep_screen() {
    // Once every soft key is released, the path steps back with back(). Until then, the horn
    // picture is drawn.
    if (!any_soft_key_held()) return mask_.back();
    draw_function_frame("HORN", 84, PictureId::Horn, span(66, 23, 124, 88), "EXIT|||HORN|");
}

void KvDevice::aqua_screen() {
    // Water clearing runs only while a soft key is held. Releasing all soft keys, or pressing the
    // first one, stops the sound and leaves.
    if (key_ == code::kSoft1 || !any_soft_key_held()) {
        use_key();
        stop(Sound::Aqua);   // stopped and back at its start
        return leave_to_channel_screen();
    }
    canvas_.clear();
    draw_double_frame(canvas_);
    canvas_.text(60, 8, QStringLiteral("VoreVived"), sans(10, true));
    canvas_.picture(PictureId::WaterClearing, span(12, 23, 194, 76), true);
}

// ---- favourites -----------------------------------------------------------------------

void KvDevice::setstern_screen() {
    // A release before the long press is reached counts as a short press: SETSTERNFLAG toggles the
    // current channel's favourite.
    if (!any_soft_key_held()) return mask_.set(QString::fromLatin1(kSetSternFlag));
    if (since(press_ms_) < kLongPressMs) return;
    // Keeps the press time so that setstern_play_screen can time its 5000 ms fallback when the
    // beep did not start.
    setstern_press_ms_ = press_ms_;
    setstern_beep_ = play_from_start(Sound::SternBeep);
    mask_.set(QString::fromLatin1(kSetSternPlay));
}

void KvDevice::setstern_flag_screen() {
    // Only screen channels can be favourites. For any other index, this screen simply returns to
    // the channel screen.
    if (index_ <= channels::kScreenChannels) set_favourite(index_, !favourite(index_));
    leave_to_channel_screen();
}

void KvDevice::setstern_play_screen() {
    if (!any_soft_key_held()) {
        stop(Sound::SternBeep);
        // Releasing before the beep ends falls back to a single toggle, the same as a short press.
        return mask_.set(QString::fromLatin1(kSetSternFlag));
    }
    // Finished when the beep has stopped, or, if play_from_start failed, 5000 ms after the press.
    const bool done = setstern_beep_ ? !sound_playing(host_, Sound::SternBeep) : since(setstern_press_ms_) >= kNoBeepWaitMs;
    if (!done) return;
    bool any = false;
    for (int i = 1; i <= channels::kScreenChannels; ++i) any = any || favourite(i);
    // Acts as clear-all or set-all: if any channel was a favourite, all are cleared, and otherwise
    // all are set.
    for (int i = 1; i <= channels::kScreenChannels; ++i) set_favourite(i, !any);
    leave_to_channel_screen();
}

// ---- call channel ----------------------------------------------------------------------

void KvDevice::setcallchannel1_screen() {
    const bool beep_over = callch_beep_ && !sound_playing(host_, Sound::SternBeep);
    // Waits for the beep that channel16_hold started to end. After 5000 ms from the code-16 press,
    // it moves on whether the beep ended or not.
    if (beep_over || since(ch16_press_ms_) >= kNoBeepWaitMs) mask_.set(QString::fromLatin1(kSetCall2));
}

void KvDevice::setcallchannel2_screen() {
    if (key_is_up() || key_is_down()) {
        // Stores the new call channel under the key of the current group, so INT, DSC and ATIS
        // each keep their own.
        settings().set_int(kController, call_channel_key(), channels::step_index(call_channel_index(), key_is_up() ? 1 : -1));
        use_key();
    }
    if (key_ == code::kEnt || key_ == code::kClear) {
        // ENT and CLR both keep the stored choice and switch to it. The new number is saved as
        // "CHANNEL".
        use_key();
        go_to_call_channel();
        settings().set_int(kController, "CHANNEL", number_);
        return leave_to_channel_screen();
    }
    canvas_.clear();
    draw_title_bar(canvas_, QStringLiteral("NEW CALL CHAN"));
    const int n = channels::number(call_channel_index());
    canvas_.text(44, 26, QStringLiteral("CHAN:  ") + QString::number(n % 100).rightJustified(2, '0'), kFixed);
    canvas_.text(15, 50, QStringLiteral("Select a New Call CHAN"), kFixed);
    canvas_.text(35, 70, QStringLiteral("and then Push ENT"), kFixed);
}

}  // namespace navlo::auklet
