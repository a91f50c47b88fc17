#include "sounds.h"

#include "asset_sink.h"
#include "synth.h"

namespace navlo::asset_gen {

namespace {

// Distress alarm: two tones taking turns, four changes a second.
std::vector<float> distress_alarm(int seconds) {
    const ToneStep pair[] = {{2100, 250}, {1300, 250}};
    return tone_sequence(repeated(pair, 2 * seconds));
}

// Routine and urgency call alarm: 2000 Hz double beeps, two a second.
std::vector<float> call_alarm(int seconds) {
    const ToneStep cycle[] = {{2000, 80}, {0, 60}, {2000, 80}, {0, 280}};
    return tone_sequence(repeated(cycle, 2 * seconds));
}

// The key tone: a short 1700 Hz click.
std::vector<float> key_click() { return click(1700, 15, 3.5, 0.7); }

}  // namespace

void write_sounds(AssetSink& sink) {
    sink.sound(QStringLiteral("BEEP7.WAV"), key_click());
    sink.sound(QStringLiteral("Beep1.wav"), key_click());  // the fulmar controller's own copy
    sink.sound(QStringLiteral("Rauschen.wav"), looping_noise(2000, 350, 3200, 0.16, 0x5EA));

    const ToneStep dual_watch[] = {{1000, 60}, {1500, 60}};
    sink.sound(QStringLiteral("Beep2.wav"), tone_sequence(dual_watch));

    const ToneStep transmit[] = {{1000, 100}};
    sink.sound(QStringLiteral("Beep3.wav"), tone_sequence(transmit));

    const ToneStep end_of_reception[] = {{800, 60}, {0, 50}, {800, 60}};
    // Sounded every 2.5 s while an alarm is on: two short high beeps.
    const ToneStep attention[] = {{2000, 100}, {0, 80}, {2000, 100}};
    sink.sound(QStringLiteral("Beep4.wav"), tone_sequence(attention));

    sink.sound(QStringLiteral("Beep5.wav"), tone_sequence(end_of_reception));

    const ToneStep acknowledgement[] = {{800, 125}, {300, 125}};
    sink.sound(QStringLiteral("Beep6.wav"), tone_sequence(repeated(acknowledgement, 4)));

    sink.sound(QStringLiteral("Beep9.wav"), call_alarm(1));
    sink.sound(QStringLiteral("Beep9l.wav"), call_alarm(4));

    const ToneStep repetition[] = {{2100, 125}, {1300, 125}};
    sink.sound(QStringLiteral("Beep10.wav"), tone_sequence(repeated(repetition, 4)));

    sink.sound(QStringLiteral("Beep11.wav"), distress_alarm(2));
    sink.sound(QStringLiteral("beep11l.wav"), distress_alarm(6));
}

}  // namespace navlo::asset_gen
