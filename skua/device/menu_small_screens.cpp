// The small screens of keys 1 (alarms), 3 (dimmer), 5 (contrast) and 6
// (tone): each stays until ENT, SOS or RESET.
#include "station_menus.h"

namespace navlo::skua {

namespace {

// Each step of 2 or 8 moves the tone pitch by this amount, kept within the limits below.
constexpr int kPitchStep = 50;
constexpr int kLowestPitch = 50, kHighestPitch = 3000;
// These are the keys that raise and lower the tone pitch on the tone screen.
constexpr std::uint8_t kUp = 2, kDown = 8;

// The (internal, external) pairs NEXT steps through.
constexpr std::pair<bool, bool> kAlarmPairs[] = {{true, true}, {true, false}, {false, true}, {false, false}};

QString on_off(bool on) { return on ? QStringLiteral(" ON") : QStringLiteral("OFF"); }

}  // namespace

// ENT and any key that unwinds end the screen; every other key goes to on_key, when one is given,
// and the screen stays.
void StationMenus::small_screen(const QString& line1, const QString& line2,
                                const std::function<void(std::uint8_t)>& on_key) {
    dev_.show(line1, line2);
    for (;;) {
        const std::uint8_t k = menus_.any_key();
        if (unwinds(k) || k == kEnt) return;
        if (on_key) on_key(k);
    }
}

void StationMenus::alarm_selection() {
    const std::pair<bool, bool> stored{state().internal_alarm != 0, state().external_alarm != 0};
    // The four pairs cover every combination, so the stored setting is always found and i is 0 to
    // 3.
    std::size_t i = std::size_t(std::find(std::begin(kAlarmPairs), std::end(kAlarmPairs), stored) - std::begin(kAlarmPairs));
    for (;;) {
        const auto [internal, external] = kAlarmPairs[i];
        dev_.show(QStringLiteral("select int/ext alarm"),
                  QStringLiteral("int  ") + on_off(internal) + QStringLiteral("    ext  ") + on_off(external));
        const std::uint8_t k = dev_.wait_select();
        if (k == kNext) {
            i = (i + 1) % std::size(kAlarmPairs);
            continue;
        }
        // Only ENT stores the pair shown; any other key leaves the alarms as they were.
        if (k == kEnt) {
            state().internal_alarm = internal ? 1 : 0;
            state().external_alarm = external ? 1 : 0;
            dev_.lists_changed();
        }
        return;
    }
}

// This screen has no key handler, so its keys change nothing here and only ENT or an unwinding key
// leaves it; the contrast screen below works the same way.
void StationMenus::dimmer() { small_screen(QStringLiteral("up Dsp:1 Dim:2 Key:3"), QStringLiteral("dn     7     8     9")); }

void StationMenus::contrast() { small_screen(QStringLiteral("LCD contrast up  : 2"), QStringLiteral("LCD contrast down: 8")); }

void StationMenus::tone() { dev_.host().start_tone(state().tone_pitch, state().tone_length); }

void StationMenus::tone_setting() {
    // The tone sounds once on opening the screen and again after each change of pitch.
    tone();
    small_screen(QStringLiteral("sound intens. up  :2"), QStringLiteral("sound intens. down:8"), [this](std::uint8_t k) {
        if (k != kUp && k != kDown) return;
        const int pitch = state().tone_pitch + (k == kUp ? kPitchStep : -kPitchStep);
        // Example: 2980 + 50 = 3030 is stored as 3000, and 50 − 50 = 0 is stored as 50.
        state().tone_pitch = std::uint16_t(std::clamp(pitch, kLowestPitch, kHighestPitch));
        dev_.lists_changed();
        tone();
    });
}

}  // namespace navlo::skua
