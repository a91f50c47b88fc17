// The channel model and the channel screen (empty mask path): channel-16
// hold, simulated position, soft-key pages, scanning and noise, up/down,
// the soft keys and the drawing.
#include "auklet_settings.h"
#include "channels.h"
#include "kv_device.h"

namespace navlo::auklet {

namespace {
// The function pages that the left and right keys cycle through, numbered 1..13, which is also the
// number of KV8 functions.
constexpr int kPages = 13;
constexpr int kScanStepMs = 1000;   // in fifteenths: one step every 1/15 s

QString setting_key(const char* base, int index) { return QString::fromLatin1(base) + QString::number(index); }

// "54°12.0345N": degrees, minutes and the minute fraction in four digits.
QString coordinate_text(int coded, int fraction, int degree_digits, const QString& side) {
    // With three degree digits, a coded longitude of 712 gives "007°12.", followed by the
    // four-digit fraction and the side.
    return QString::number(coded / 100).rightJustified(degree_digits, '0') + QChar(0xB0) +
           QString::number(coded % 100).rightJustified(2, '0') + '.' + QString::number(fraction).rightJustified(4, '0') +
           side;
}

// Minutes of the day as "hh:mm": 1380 gives "23:00".
QString clock_text(int minutes_of_day) {
    return QString::number(minutes_of_day / 60).rightJustified(2, '0') + ':' +
           QString::number(minutes_of_day % 60).rightJustified(2, '0');
}

struct SoftFunction {
    const char* label;
    const char* mask;   // the screen it opens, or nullptr
};
// The KV8's thirteen functions of the channel screen, by function number.
constexpr SoftFunction kKv8Functions[kPages] = {
    {"SCAN", nullptr}, {"DW", nullptr}, {"HI/LO", nullptr}, {"CHAN", "CHAN"}, {"PA", "PA"}, {"RX", "RX"},
    {"HORN", "HORN"}, {"INCM", nullptr}, {"AQUA", "AQUA"}, {"", "SETSTERN"}, {"NAME", "CHANNAME"},
    {"BKLT", nullptr}, {"LOG", "RCVDLOG"},
};
// KV6 labels are display only. channel_soft_key returns early for the KV6, so none of these
// entries opens a screen.
const char* const kKv6Labels[] = {"SCAN", "DW", "HI/LO", "CHAN", "AQUA", "", "NAME", "BKLT", "LOG"};

// Local time = position time + "UTCOFFSET" (hhmm, signed), in minutes of
// the day, so that minutes carry into the hour and hours wrap at midnight.
int local_minutes(int hour, int minute, int utc_offset) {
    // Splits the signed hhmm offset into minutes. For example, -130 gives -1*60 + -30 = -90.
    const int offset = utc_offset / 100 * 60 + utc_offset % 100;
    // The second modulo brings negative sums back into range. For 00:30 with offset -130, the sum
    // is 30 - 90 = -60, which becomes 1380 (23:00).
    return ((hour * 60 + minute + offset) % 1440 + 1440) % 1440;
}
}  // namespace

bool KvDevice::favourite(int index) const {
    // A favourite is stored as the flag "STERN" plus the index, for example "STERN7". An index
    // outside 1..kScreenChannels is never a favourite.
    return index >= 1 && index <= channels::kScreenChannels && station_.settings().flag(kController, setting_key("STERN", index));
}

QString KvDevice::channel_name() const {
    const QString key = setting_key("NAME", index_);
    const Settings& s = station_.settings();
    // A saved "NAMEn" is used only for screen channels. Every other channel, or one without a
    // saved name, gets its built-in name.
    return index_ <= channels::kScreenChannels && s.has(kController, key) ? s.text(kController, key)
                                                                          : channels::builtin_name(index_);
}

void KvDevice::set_favourite(int index, bool on) { settings().set_flag(kController, setting_key("STERN", index), on); }

void KvDevice::select_index(int index) {
    // Clamps the index into 1..channels::kCount and derives number_ from the clamped index, so the
    // two always agree.
    index_ = std::clamp(index, 1, channels::kCount);
    number_ = channels::number(index_);
}

const char* KvDevice::call_channel_key() const {
    static const char* const keys[] = {"CALLCH_INT", "CALLCH_DSC", "CALLCH_ATIS"};
    // Group 0, 1 or 2 selects the INT, DSC or ATIS key. Groups outside that range are clamped to
    // the nearest of the three.
    return keys[std::clamp(group(), 0, 2)];
}

int KvDevice::call_channel_index() const {
    return std::clamp(station_.settings().integer(kController, call_channel_key()), 1, channels::kScreenChannels);
}

void KvDevice::go_to_channel16() {
    // In the ATIS group, the priority channel is 10 instead of 16. High power is then forced only
    // when the result really is channel 16.
    select_index(channels::index_of(group() == kChannelGroupAtis ? 10 : 16));
    on_call_channel_ = false;
    if (number_ == 16) ch16_high_power_ = true;
}

void KvDevice::go_to_call_channel() {
    select_index(call_channel_index());
    on_call_channel_ = true;
}

void KvDevice::step_channel(int step) {
    on_call_channel_ = false;
    // Starts from the index of the shown number, taken modulo 100, and uses index 1 when that
    // lookup gives less than 1.
    const int from = std::max(1, channels::index_of(number_ % 100));
    select_index(channels::step_index(from, step));
    settings().set_int(kController, "LMC", index_);
    if (number_ == 16) ch16_high_power_ = true;
}

bool KvDevice::high_power_shown() const {
    // Channel 16 can show 25W through its own flag even when "25W" is off. Other channels need
    // "25W" and must allow high power in the current group.
    if (number_ == 16 && ch16_high_power_) return true;
    return station_.settings().flag(kController, "25W") && channels::high_power_allowed(index_, group());
}

void KvDevice::set_noise(bool on) {
    noise_running_ = on;
    // noise_running_ records the busy state even when the power is off or play fails.
    // noise_playing_ is true only when the sound really started.
    if (on)
        noise_playing_ = power_ && play(Sound::Noise);
    else {
        noise_playing_ = false;
        stop(Sound::Noise);
    }
}

void KvDevice::channel16_hold() {
    // Acts only while ch16_mode_ is 1. Setting it to 2 below makes each long hold fire once.
    if (ch16_mode_ != 1) return;
    const std::int64_t held = since(ch16_press_ms_);
    // On the call channel, a 1 s hold opens the new-call-channel screens with a beep. Off it, a 2
    // s hold switches to the call channel.
    if (on_call_channel_ && held >= 1000) {
        callch_beep_ = play_from_start(Sound::SternBeep);
        mask_.set(QStringLiteral("SETCALLCHANNEL1"));
        ch16_mode_ = 2;
    } else if (!on_call_channel_ && held >= 2000) {
        go_to_call_channel();
        ch16_mode_ = 2;
    }
}

void KvDevice::scan_step() {
    const int sql = settings().integer(kController, "SQL");
    if (!scanning_) {
        // When not scanning, the busy noise can still stop by itself, on a random draw above 280
        // out of 300, unless squelch is 0 or 1.
        if (noise_running_ && sql > 1 && host_.random(300) > 280) set_noise(false);
        return;
    }
    const std::int64_t now = host_.now_ms();
    // Scales the elapsed time by 15 before comparing it with 1000. For example, 67 ms gives 1005
    // and takes a step, while 66 ms gives 990 and waits.
    if ((now - last_scan_ms_) * 15 < kScanStepMs) return;
    last_scan_ms_ = now;
    bool any = false;
    for (int i = 1; i <= channels::kScreenChannels && !any; ++i) any = favourite(i);
    // Without any favourite, the scan neither moves nor changes the noise, and the loop below
    // could not find a target.
    if (!any) return;
    if (noise_running_) {
        if (sql > 1 && host_.random(300) > 280) set_noise(false);
    } else if (sql < 17 && host_.random(64000) > 500 * sql + 56000) {
        set_noise(true);   // something heard: the scan holds here
    }
    if (noise_running_) return;
    int index = std::max(1, channels::index_of(number_ % 100));
    // Steps at least once and then on to the next favourite. The favourite found above is what
    // lets this loop end.
    do index = channels::step_index(index, 1);
    while (!favourite(index));
    select_index(index);
}

void KvDevice::channel_screen() {
    // Runs first because a long code-16 hold can open SETCALLCHANNEL1 in this same pass.
    channel16_hold();
    if (!mask_.empty()) return;   // the long press opened another screen
    if (settings().flag(kController, "GPS"))
        position_ = simulated_fix(position_, [this](int n) { return host_.random(n); },
                                  {host_.wall_clock(), settings().integer(kController, "UTC")});
    if (key_ == code::kLeft || key_ == code::kRight) {
        // Pages stay in 1..13 and wrap: right from 13 gives 1, and left from 1 gives 13.
        page_ = (page_ - 1 + (key_ == code::kRight ? 1 : kPages - 1)) % kPages + 1;
        use_key();
    }
    scan_step();
    if (key_ == code::kUp || key_ == code::kDown) {
        step_channel(key_ == code::kUp ? 1 : -1);
        use_key();
    }
    // The four soft keys become keys 1..4 before they are looked up on the current page.
    if (key_ >= code::kSoft1 && key_ < code::kSoft1 + 4) {
        const int key = key_ - code::kSoft1 + 1;
        use_key();
        channel_soft_key(key);
    } else if (key_ == code::kMenu) {
        use_key();
        mask_.set(QStringLiteral("M"));
    }
    draw_channel_screen();
}

void KvDevice::channel_soft_key(int key) {
    if (!kv8()) return;   // the KV6 only shows its labels
    // Wraps past the last function. For example, page 12 with key 4 gives 15, which becomes
    // function 2 (DW).
    int function = page_ + key - 1;
    if (function > kPages) function -= kPages;
    Settings& s = settings();
    switch (function) {
    case 1: scanning_ = !scanning_; break;
    case 2: s.set_int(kController, "WATCH", s.integer(kController, "WATCH") ? 0 : 1); break;
    case 3:
        if (number_ == 16) {
            ch16_high_power_ = !ch16_high_power_;
            s.set_flag(kController, "25W", ch16_high_power_);
        } else {
            s.set_flag(kController, "25W", !s.flag(kController, "25W"));
        }
        break;
    case 9: play_from_start(Sound::Aqua); break;
    default: break;
    }
    // Runs after the switch, so AQUA first starts its sound and then opens its screen. Functions 1
    // to 3 do not open a screen, because their mask is null.
    if (const char* mask = kKv8Functions[function - 1].mask) mask_.set(QString::fromLatin1(mask));
}

std::vector<BandLabel> KvDevice::channel_band() const {
    std::vector<BandLabel> labels;
    if (kv8()) {
        for (const SoftFunction& f : kKv8Functions) labels.push_back({QString::fromLatin1(f.label)});
        // Marks the RX slot with a speaker, and the unlabelled SETSTERN slot with a star.
        labels[5].speaker = true;
        labels[9].symbol = Symbol::Star;
    } else {
        for (const char* l : kKv6Labels) labels.push_back({QString::fromLatin1(l)});
        // On the KV6, the star goes on the sixth label, which is the empty one.
        labels[5].symbol = Symbol::Star;
    }
    return labels;
}

void KvDevice::draw_channel_screen() {
    const Settings& s = station_.settings();
    const int g = group();
    DisplayCanvas& c = canvas_;
    c.clear();
    if (noise_running_) c.text(1, 1, QStringLiteral("Busy"), kFixed);
    c.text(38, 1, high_power_shown() ? QStringLiteral("25W") : QStringLiteral("1W"), kFixed);
    static const char* const kGroups[] = {"INT", "DSC", "ATIS"};
    c.text(72, 1, QString::fromLatin1(kGroups[std::clamp(g, 0, 2)]), kFixed);
    if (channels::duplex(index_, g)) c.text(110, 1, QStringLiteral("DUP"), kFixed);
    if (favourite(index_)) c.symbol(Symbol::Star, 138, 1);
    if (s.integer(kController, "WATCH")) {
        const QString kind = s.integer(kController, "DUALTRI") ? QStringLiteral("TRI ") : QStringLiteral("DUAL ");
        c.text(0, 28, kind + (g == kChannelGroupAtis ? "10" : "16"), kFixed);
    }
    const bool gps = s.flag(kController, "GPS");
    if (!position_.has_time() || !position_.has_position()) {   // an unknown latitude never shows as digits
        c.text(0, 40, QStringLiteral("NO POSITION"), kFixed);
        c.text(0, 52, QStringLiteral("NO TIME"), kFixed);
    } else {
        c.text(6, 40, coordinate_text(position_.lat, position_.lat_fraction, 2, position_.ns), kFixed);
        c.text(0, 52, coordinate_text(position_.lon, position_.lon_fraction, 3, position_.ew), kFixed);
        const int offset = s.integer(kController, "UTCOFFSET");
        // The clock shows local time only with GPS on and a non-zero offset. Otherwise it shows
        // the position time wrapped to the day, and "MNL" marks a manual clock.
        const bool local = gps && offset != 0;
        const int minutes = local ? local_minutes(position_.hour, position_.minute, offset)
                                  : (position_.hour * 60 + position_.minute) % 1440;
        c.text(6, 64, clock_text(minutes), kFixed);
        if (local) c.text(58, 64, QStringLiteral("LOCAL"), kFixed);
        else if (!gps) c.text(58, 64, QStringLiteral("MNL"), kFixed);
    }
    if (on_call_channel_) c.text(72, 14, QStringLiteral("CALL"), kFixed);
    if (!scanning_) c.text(100, 72, channel_name().trimmed(), kFixed);
    const CallLogs& logs = station_.logs();
    const auto unread = [](const CallLog& log) {
        return std::any_of(log.begin(), log.end(), [](const AukletLogEntry& e) { return e.read == 0; });
    };
    // The envelope blinks: it is drawn only in the second half of each wall-clock second, while
    // any received or distress entry is still unread.
    if ((unread(logs.received) || unread(logs.distress)) && host_.wall_clock().time().msec() >= 500)
        c.symbol(Symbol::ClosedEnvelope, 148, 3);
    draw_big_number(c, number_);
    draw_band(c, channel_band(), page_ - 1);
}

}  // namespace navlo::auklet
