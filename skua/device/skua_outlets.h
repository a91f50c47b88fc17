// What the skua engine is given at its start and the few outlets it has
// besides DeviceHost and the plain-text window.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace navlo::skua {

// Everything the program reads from its command line and settings for the
// engine; the engine itself reads no settings file.
struct SkuaStartup {
    QStringList arguments;        // command-line parameters, without the program's name
    QString state_file;           // the device state file, name rules already applied
    QString exchange_file;        // the exchange file ("PFADE"/"KOMDAT"); empty: the station works alone
    std::int64_t clock_offset_s = 0;   // simulated clock offset ("OPTIONS"/"UHR_OFFSET")
};

class SkuaOutlets {
public:
    virtual ~SkuaOutlets() = default;
    // The radio window redraws its channel and lamps.
    virtual void radio_channel_changed(int channel) = 0;
    // The radio's "Tx" lamp.
    virtual void transmit_lamp(bool on) = 0;
    virtual void message_box(const QString& text) = 0;
    // Keeps the simulated clock offset in the station settings.
    virtual void store_clock_offset(std::int64_t seconds) = 0;
};

}  // namespace navlo::skua
