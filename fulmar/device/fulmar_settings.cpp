/*
 * Builds the Fulmar settings schema from the Gannet schema for the same digit. It removes keys
 * this controller does not use, adds its own flags and integers with defaults, and places the text
 * window by screen width.
 */
#include "fulmar_settings.h"

#include "device/basetools.h"

namespace navlo::fulmar {

SettingsSchema fulmar_settings_schema(QChar digit, int screen_width, bool photographed_windows) {
    SettingsSchema s = gannet_settings_schema(digit);
    const QString ctl = QStringLiteral("Controller");
    for (const char* k : {"ATIS", "Modus1", "Modus2", "AUTO_ACK", "DUALWATCH", "CALLON", "NMEA_OUTPUT"})
        s.remove(ctl, k);
    // Channel text keys are removed one by one, TEXT_CH1 through TEXT_CH57.
    for (int p = 1; p <= 57; ++p) s.remove(ctl, "TEXT_CH" + QString::number(p));
    for (const char* k : {"CALL_AKT", "CALL_INT", "DIAL_SEA", "DIAL_ATIS"}) s.remove("VHF", k);
    for (const char* prefix : {"TAGD_", "TAGI_", "TAGA_"})
        for (int p = 1; p <= 57; ++p) s.remove("CTRL", prefix + int_to_str0(p, 2));
    // These two keys are removed unconditionally and come back, with new defaults, only for
    // photographed windows.
    s.remove("Windows", "CTR_HEIGHT");
    s.remove("Windows", "CTR_WIDTH");

    auto flag = [&](const char* sec, const char* key, bool on) {
        s.add({sec, key, SettingType::Bool, on ? QStringLiteral("Ja") : QStringLiteral("Nein")});
    };
    auto integer = [&](const char* sec, const char* key, int def) {
        s.add({sec, key, SettingType::Int, QString::number(def)});
    };
    flag("Controller", kOptionKal, false);
    flag("Controller", kOptionCkf, false);
    flag("Controller", kOption2005, true);
    flag("Controller", kOptionTx, true);
    flag("OPTIONS", "POWERON", true);
    flag("VHF", "HILO", false);
    integer("Windows", "VHF_TOP", 1);
    integer("Windows", "VHF_LEFT", 1);
    if (photographed_windows) {
        integer("Windows", "CTR_WIDTH", 458);
        integer("Windows", "CTR_HEIGHT", 334);
        // The microphone window: a first start shows it.
        integer("Windows", "MIKE_LEFT", 1);
        integer("Windows", "MIKE_TOP", 1);
        s.add({"FENSTER", "MIKE", SettingType::Text, QStringLiteral("WSNORMAL")});
        flag("Computer", "VOIP", false);   // the voice link between classroom computers
    }
    // The dialog's range; a hand-edited file may hold anything.
    SettingDef utc{"Controller", "UTCSETTIME", SettingType::Int, QStringLiteral("-1")};
    utc.min_int = -23;
    utc.max_int = 23;
    s.add(utc);

    // Narrow screens get the text window lower and further right: a 640-pixel screen gives top 200
    // and left 264, a 1024-pixel one top 330 and left 5.
    const bool narrow = screen_width < 700;
    integer("FENSTER", "KTEXTT", narrow ? 200 : 330);
    integer("FENSTER", "KTEXTL", narrow ? 264 : 5);
    integer("FENSTER", "KTEXTw", narrow ? 375 : 352);
    integer("FENSTER", "KTEXTh", narrow ? 222 : 305);
    return s;
}

}  // namespace navlo::fulmar
