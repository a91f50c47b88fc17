/*
 * Runs the engine's start-up, the idle/menu loop and every wait, and takes in received calls.
 * Windows only queue keys, commands and injected calls; apply_commands runs them at each pump,
 * inside the engine's own waits. wait_key is the single pass loop: it blinks, takes a queued key
 * or polls one exchange record, then lets the host pump for at most kPassWaitMs or until the
 * deadline. The closing and received-call flags are sticky and override keys. take_over stores an
 * accepted call, raises the alarm and sets key 254 so the loop opens the reception menu. The state
 * is saved on every list change outside a /RESET run, and always at the end.
 */
#include "skua_device.h"

#include "call_menus.h"
#include "device_clock.h"
#include "device/basetools.h"
#include "device/waits.h"

#include <algorithm>

namespace navlo::skua {

namespace {

// start_up compares the own MMSI with this number. accepts drops calls whose sender equals the own
// MMSI, so stations sharing it do not hear each other.
const QString kDefaultMmsi = QStringLiteral("211162410");

// The directory a station started with "/TEST" practises with.
struct DirectoryEntry {
    const char* number;
    const char* name;
};
// In test mode these fill the first nine MMSI directory slots, replacing what the state file held.
constexpr DirectoryEntry kTestStations[] = {
    {"002114200", "NORDDEICH"}, {"002114300", "ELBE WES"}, {"002114400", "KIEL"},
    {"002114500", "RUEGEN"},    {"211223890", "LIBERTE"},  {"002191000", "LYNGBY"},
    {"002192000", "BLAVAND"},   {"002441000", "SCHEVENIN"}, {"002050485", "ANTWERPEN"},
};
// In test mode these fill the first two telephone directory slots.
constexpr DirectoryEntry kTestTelephones[] = {{"01234567890", "ANNA"}, {"0987654321", "BEN"}};

// The exchange's once-a-second checks run on the host's clock (virtual in tests).
ChannelOptions channel_options(DeviceHost& host) {
    ChannelOptions o;
    // The lambda holds a reference to host, which the device also keeps for its whole lifetime.
    o.clock = [&host] { return host.now_ms(); };
    return o;
}

// The same relay test call_kind applies; here it sets the relay byte of a stored distress entry.
bool is_relay(const SkuaCall& c) { return c.type == 4 && (c.subtype == 7 || c.subtype == 8); }

// "/MMSI=" and nine digits, nothing else.
std::optional<QString> mmsi_option(const QString& p) {
    // Example: "/MMSI=" followed by nine digits is 15 characters and accepted. Eight digits, ten
    // digits or any non-digit gives nullopt.
    static const QString kOption = QStringLiteral("/MMSI=");
    if (p.size() != kOption.size() + kMmsiChars || !p.startsWith(kOption)) return std::nullopt;
    const QString mmsi = p.mid(kOption.size());
    if (!std::all_of(mmsi.begin(), mmsi.end(), [](QChar c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    return mmsi;
}

}  // namespace

// Member initialisers run in declaration order, so state_file_ reads startup_ after it has been
// moved in. state_ holds defaults for today's date until start_up loads the file.
SkuaDevice::SkuaDevice(DeviceHost& host, SkuaOutlets& outlets, TextOutput& text, SkuaStartup startup)
    : host_(host),
      outlets_(outlets),
      text_(text),
      startup_(std::move(startup)),
      state_file_(startup_.state_file),
      exchange_(&text, channel_options(host)),
      state_(default_state(host.wall_clock().date())),
      clock_offset_(startup_.clock_offset_s) {
    // Fills menus_; keys that get no menu return to the idle screen in run_menu.
    install_call_menus(*this);
}

// ---- input -------------------------------------------------------------------

void SkuaDevice::put_key(int code) {
    // Codes outside 1..kKeyCount are ignored, which keeps pressed_, sized kKeyCount + 1, in
    // bounds.
    if (code < 1 || code > kKeyCount) return;
    keys_.put(std::uint8_t(code));   // the 20th unread key is dropped
    pressed_.set(code);
    host_.display_changed();
}

void SkuaDevice::release_key(int code) {
    if (code < 1 || code > kKeyCount) return;
    pressed_.reset(code);
    host_.display_changed();
}

// Only queued; apply_commands takes it over at the next pump.
void SkuaDevice::inject_received(const SkuaCall& call) { injected_.push_back(call); }

// Guarded so that opening early and opening again in start_up do not reopen the file.
void SkuaDevice::open_exchange() {
    if (!exchange_.active()) exchange_.open(startup_.exchange_file);
}

void SkuaDevice::set_menu(std::uint8_t key, Menu menu) { menus_[key] = std::move(menu); }

// ---- clock -------------------------------------------------------------------

QDateTime SkuaDevice::clock() const { return device_utc(host_.wall_clock(), state_.utc_difference, clock_offset_); }

// The offset is measured against the wall clock, so from now on the device clock moves with the
// wall clock plus this offset.
void SkuaDevice::set_clock(const QDateTime& utc) {
    clock_offset_ = offset_for(host_.wall_clock(), state_.utc_difference, utc);
    outlets_.store_clock_offset(clock_offset_);
}

// ---- display -----------------------------------------------------------------

void SkuaDevice::show(const QString& line1, const QString& line2) {
    display_.set_line(1, line1);
    display_.set_line(2, line2);
    refresh_display();
}

void SkuaDevice::refresh_display() {
    // last_radio_channel_ starts at -1, so the first refresh always reports the channel; after
    // that only real changes are reported.
    if (state_.radio_channel != last_radio_channel_) {
        last_radio_channel_ = state_.radio_channel;
        outlets_.radio_channel_changed(last_radio_channel_);
    }
    // The window is told only when the redraw drew something.
    if (display_.redraw() > 0) host_.display_changed();
}

void SkuaDevice::set_blinking(bool on) {
    blinking_ = on;
    // Turning blinking off during a dark phase repaints at once; otherwise the display would stay
    // blank.
    if (!on && dark_) {
        dark_ = false;
        refresh_display();
    }
}

// Dark while the device second is younger than 100 ms. The drawn copies are
// forgotten in the dark, so the first bright pass repaints both lines.
void SkuaDevice::blink() {
    if (!blinking_) return;
    // Example: device time 12:00:00.050 is dark, 12:00:00.150 is bright.
    const bool dark = clock().time().msec() < 100;
    if (dark) {
        // Returns early so the lines are invalidated only once per dark phase.
        if (dark_) return;
        dark_ = true;
        for (int l = 1; l <= kDisplayLines; ++l) display_.invalidate_line(l);
        host_.display_changed();
        return;
    }
    dark_ = false;
    refresh_display();
}

// ---- waiting -----------------------------------------------------------------

void SkuaDevice::pump(int max_wait_ms) {
    // With queued work the host is not allowed to sleep, so commands and injected calls are
    // applied without delay.
    host_.pump(injected_.empty() && commands_.empty() ? max_wait_ms : 0);
    apply_commands();
}

void SkuaDevice::apply_commands() {
    while (!commands_.empty()) {
        // Each command is popped before it runs, so one that posts more commands or pumps again
        // does not run itself twice.
        const std::function<void()> command = std::move(commands_.front());
        commands_.pop_front();
        command();
    }
    // Commands run before injected calls, so a call queued by a command in this pass is taken over
    // in the same pass.
    while (!injected_.empty()) {
        const SkuaCall call = injected_.front();
        injected_.pop_front();
        take_over(call);
    }
}

// Closing and a received call are sticky: once up, no key replaces them.
bool SkuaDevice::take_sticky() {
    // Closing outranks a waiting call.
    if (closing_) key_ = kClosing;
    else if (call_pending_) key_ = kCallReceived;
    else return false;
    return true;
}

int SkuaDevice::pass_wait_ms() const {
    // With no deadline a pass sleeps kPassWaitMs. Otherwise it sleeps the time left, clamped to
    // 0..10 ms: 4 ms left gives 4, and a passed deadline gives 0.
    if (!deadline_ms_) return kPassWaitMs;
    return int(std::clamp<std::int64_t>(*deadline_ms_ - host_.now_ms(), 0, kPassWaitMs));
}

bool SkuaDevice::deadline_reached() const { return deadline_ms_ && host_.now_ms() >= *deadline_ms_; }

void SkuaDevice::arm_deadline(int seconds) {
    // Example: now_ms 50,000 with the device clock at .300 and 3 seconds gives 49,700 + 3,000 =
    // 52,700, which lands on a device-second boundary.
    deadline_ms_ = host_.now_ms() - clock().time().msec() + std::int64_t(seconds) * 1000;
}

std::uint8_t SkuaDevice::wait_key() {
    // Pumping first lets a call injected before the wait be reported at once. A key that unwinds
    // and is still current is returned again, so nested waits all unwind.
    pump(0);
    if (take_sticky() || unwinds(key_)) return key_;
    key_ = kNoKey;
    for (;;) {
        blink();
        // A queued key wins; the exchange is read only in passes without one.
        if (!keys_.empty()) key_ = keys_.take();
        else poll_exchange();
        if (key_ != kNoKey) return key_;
        pump(pass_wait_ms());
        // With keep-waiting off a single pass ends the wait even without a key; the idle screen
        // relies on this to redraw its clock.
        if (take_sticky() || !keep_waiting_ || deadline_reached()) return key_;
    }
}

std::uint8_t SkuaDevice::wait_for(std::initializer_list<std::uint8_t> ends) {
    // The caller's keep-waiting setting is restored afterwards, so nested waits do not leak
    // theirs.
    const bool keep = std::exchange(keep_waiting_, true);
    std::uint8_t k;
    do k = wait_key();
    while (!unwinds(k) && std::find(ends.begin(), ends.end(), k) == ends.end() && !(k == kNoKey && deadline_reached()));
    keep_waiting_ = keep;
    return k;
}

std::uint8_t SkuaDevice::wait_confirm() { return wait_for({kEnt}); }
std::uint8_t SkuaDevice::wait_confirm_or_clear() { return wait_for({kEnt, kClr}); }
// With an empty list, only unwinding keys or a deadline end the wait.
std::uint8_t SkuaDevice::wait_reset() { return wait_for({}); }
std::uint8_t SkuaDevice::wait_select() { return wait_for({kNext, kEnt}); }

std::uint8_t SkuaDevice::wait_timed(int seconds) {
    arm_deadline(seconds);
    const std::uint8_t k = wait_for({kEnt});
    // The deadline is dropped so that later waits are not cut short by it.
    drop_deadline();
    return k;
}

void SkuaDevice::wait_seconds(int n) {
    // The stop check runs once a pass: it also takes over injected calls.
    navlo::wait_seconds(host_, n, [this] {
        apply_commands();
        return closing_;
    });
}

// ---- reception ---------------------------------------------------------------

void SkuaDevice::poll_exchange() {
    // Reads at most kReceivedPerPass records per pass. Records not accepted are consumed and
    // dropped.
    for (int i = 0; i < kReceivedPerPass; ++i) {
        const std::optional<SkuaCall> call = exchange_.poll_one();
        if (!call) return;
        // The first accepted call ends the poll and becomes the current key 254.
        if (accepts(*call)) return take_over(*call);
    }
}

// Addressed to this station (an empty own MMSI is no address), to all ships
// or to one of its groups, and not sent by itself.
bool SkuaDevice::accepts(const SkuaCall& call) const {
    // All three are compared without blanks, so padding does not matter. With an empty own MMSI
    // only all-ships and group calls are taken, and no sender is filtered.
    const QString own = trim_blanks(state_.own_mmsi);
    const QString address = trim_blanks(call.address);
    const QString sender = trim_blanks(call.sender);
    if (!own.isEmpty() && sender == own) return false;
    if (address == kAllShips || (!own.isEmpty() && address == own)) return true;
    // An empty address never matches, even when a group slot is blank.
    return !address.isEmpty() &&
           std::any_of(state_.groups.begin(), state_.groups.end(),
                       [&](const QString& g) { return trim_blanks(g) == address; });
}

// A new entry is this station's: not yet handled, received now, a relay only when it is one.
void SkuaDevice::take_over(const SkuaCall& call) {
    SkuaCall entry = call;
    entry.handled = 0;
    entry.received = call_time(clock());
    // Category 5 alone chooses the distress list; handle_key later opens menu 7 for it.
    received_distress_ = call.category == 5;
    if (received_distress_) {
        entry.relay = is_relay(call) ? 1 : 0;
        push_newest(state_.received_distress, entry);
    } else {
        push_newest(state_.received, entry);
    }
    // The beep count restarts for every new call.
    alarm_ = true;
    alarm_beeps_ = 0;
    call_pending_ = true;
    // The key is set as well as the sticky flag, so a wait already running returns 254.
    key_ = kCallReceived;
    lists_changed();
}

void SkuaDevice::lists_changed() {
    if (!reset_run_) state_file_.save(state_);   // a failed save leaves the previous file; the end tries again
}

// ---- start-up and the device loop --------------------------------------------

void SkuaDevice::start_up() {
    // Clears keys drawn pressed from an earlier run.
    pressed_.reset();
    host_.display_changed();
    const QStringList& args = startup_.arguments;
    // /TEST counts only as the first argument, /RESET within the first five, and /MMSI within the
    // first four.
    test_mode_ = !args.isEmpty() && args.first() == QLatin1String("/TEST");
    reset_run_ = args.mid(0, 5).contains(QStringLiteral("/RESET"));

    state_ = state_file_.load(host_.wall_clock().date(), !reset_run_, [this](const QString& m) { text_.Add(m); });
    // A failed read of the state file is signalled by one beep; loading messages go to the text
    // output.
    if (state_file_.read_failed()) host_.message_beep();

    // The command line overrides what the file kept.
    if (test_mode_) {
        for (std::size_t i = 0; i < std::size(kTestStations); ++i) {
            state_.mmsi_numbers[i] = QString::fromLatin1(kTestStations[i].number);
            state_.mmsi_names[i] = QString::fromLatin1(kTestStations[i].name);
        }
        for (std::size_t i = 0; i < std::size(kTestTelephones); ++i) {
            state_.telephone_numbers[i] = QString::fromLatin1(kTestTelephones[i].number);
            state_.telephone_names[i] = QString::fromLatin1(kTestTelephones[i].name);
        }
    }
    // Each matching /MMSI overwrites the last, so the latest one counts.
    for (const QString& p : args.mid(0, 4))
        if (const auto mmsi = mmsi_option(p)) state_.own_mmsi = *mmsi;

    // The nature tables follow the controller version that was just loaded.
    natures_.set_controller_version(state_.controller_version);

    open_exchange();
    // The notice is given only when the exchange is open and the own MMSI is the default.
    if (exchange_.active() && trim_blanks(state_.own_mmsi) == kDefaultMmsi)
        text_.Add(QStringLiteral("Hinweis: Diese Station hat die Standard-MMSI 211162410. Stationen mit gleicher MMSI "
                                 "hören einander nicht (Abhilfe: /MMSI=...)."));

    show(QString(), QString());
    // A stale key from before start-up is not acted on.
    key_ = kNoKey;
}

void SkuaDevice::self_test() {
    show(QStringLiteral("modem test"), QString());
    wait_seconds(1);
    show(QStringLiteral("modem test"), QStringLiteral("modem ok"));
    wait_seconds(2);
}

void SkuaDevice::idle_until_key() {
    display_.set_line(1, kOnWatch);
    keys_.clear();
    // SOS and codes from kCallReceived up survive into handle_key; any other earlier key is
    // dropped along with the queue.
    if (key_ != kSos && key_ < kCallReceived) key_ = kNoKey;
    drop_deadline();
    keep_waiting_ = false;
    set_blinking(false);
    display_.set_cursor_active(false);
    // Each pass redraws the clock line. wait_key returns after one pass while keep-waiting is off,
    // so the loop continues until a key arrives.
    do {
        display_.set_line(2, QStringLiteral("    ") + clock().toString(QStringLiteral("hh:mm:ss")) +
                                 QStringLiteral(" UTC"));
        refresh_display();
        wait_key();
    } while (key_ == kNoKey);
}

void SkuaDevice::run_menu(std::uint8_t key) {
    for (;;) {
        // menus_ has 256 entries, so every 8-bit key indexes it.
        const Menu& menu = menus_[key];
        if (!menu) {
            // Keys without a menu are cleared, except 254 and 255, which the loop must still see.
            if (key_ < kCallReceived) key_ = kNoKey;
            return;
        }
        key_ = kNoKey;
        menu();
        if (key_ != kSos) return;   // SOS after any menu: the distress procedure (again)
        key = kSos;
    }
}

void SkuaDevice::handle_key() {
    if (key_ == kClosing) return;
    if (key_ == kCallReceived) {
        // The sticky flag is cleared before the menu opens, so waits inside it do not return 254
        // again. Distress calls open menu 7, others NEXT's list.
        call_pending_ = false;
        key_ = kNoKey;
        run_menu(received_distress_ ? 7 : kNext);
        return;
    }
    run_menu(key_);
}

void SkuaDevice::run() {
    running_ = true;
    start_up();
    if (!test_mode_) self_test();
    while (!closing_) {
        idle_until_key();
        handle_key();
    }
    state_file_.save(state_);   // errors at the end are ignored
    // The exchange file is closed and deleted only after the state has been saved.
    exchange_.close_and_delete();
    running_ = false;
}

}  // namespace navlo::skua
