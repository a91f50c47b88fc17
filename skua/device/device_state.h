// Everything the skua device keeps from one run to the next: one block of
// 9261 bytes (settings, directories, call lists, memories, frequencies),
// read and written field by field from its byte offsets.
#pragma once

#include "skua_call.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <span>
#include <utility>

namespace navlo::skua {

inline constexpr int kStateSize = 9261;
inline constexpr int kDirectorySize = 25;
inline constexpr int kTelephoneNumberChars = 16;

// Transmit/receive pairs in units of 100 Hz and the current choice.
struct FrequencySettings {
    std::array<std::pair<std::int32_t, std::int32_t>, 34> pairs{};
    std::array<std::uint8_t, 6> band_starts{};
    std::uint8_t band = 0;
    std::uint8_t index = 0;
    std::int32_t tx = 0;
    std::int32_t rx = 0;

    bool operator==(const FrequencySettings&) const = default;
};

struct DeviceState {
    // Bytes the device does not use, kept as they were read.
    std::uint16_t unused_0 = 9600;
    std::uint8_t unused_2 = 50;
    std::uint8_t unused_5 = 25;
    std::uint8_t unused_11 = 71;
    std::array<std::uint8_t, 3> unused_20{40, 0, 0};
    std::uint8_t unused_9260 = 0;

    std::uint8_t panel_port = 0;       // COM port of the external control panel, 0 = none
    std::uint8_t external_alarm = 1;
    std::uint8_t internal_alarm = 1;
    std::uint16_t tone_pitch = 1400;   // Hz, 50..3000
    std::uint8_t tone_length = 200;    // ms
    std::uint8_t radio_channel = 16;
    std::int8_t utc_difference = -1;   // UTC = local + this
    std::uint8_t channel_handling = 1; // 1 sets the radio, 2 asks, 3 just sends, 4 sends and warns
    std::uint8_t hardware_key = 0;
    std::uint8_t gps = 0;
    std::uint8_t language = 2;         // plain text: 1 German, 2 English
    Position own_position;
    QString own_mmsi = QStringLiteral("211162410");
    std::uint8_t auto_ack_selective = 0;
    std::uint8_t auto_ack_polling = 0;
    std::uint8_t auto_ack_position = 0;

    std::array<QString, kDirectorySize> telephone_numbers;
    std::array<QString, kDirectorySize> telephone_names;
    std::array<QString, kDirectorySize> mmsi_numbers;
    std::array<QString, kDirectorySize> mmsi_names;
    std::array<QString, kDirectorySize> groups;

    std::array<SkuaCall, 5> transmitted;          // newest first
    std::array<SkuaCall, 10> memories;
    std::array<SkuaCall, 20> received;            // newest first
    std::array<SkuaCall, 20> received_distress;   // newest first

    FrequencySettings frequencies;
    std::uint8_t distress_frequency_choice = 0;
    std::uint8_t controller_version = 1;   // 1 new, 0 old

    bool operator==(const DeviceState&) const = default;
};

// The state of a device started on `start_date` (the UTC difference
// follows the season) that has never run before.
DeviceState default_state(const QDate& start_date);

QByteArray encode_state(const DeviceState& s);
// `bytes` must be kStateSize long. A setting outside its range takes its
// default; nothing is read past a field.
DeviceState decode_state(const QByteArray& bytes, const QDate& start_date);

// Puts `call` at the front of a newest-first list; the last entry falls out.
void push_newest(std::span<SkuaCall> list, const SkuaCall& call);

// A composed call takes the current frequency index and pair of the settings.
void take_frequencies(SkuaCall& call, const FrequencySettings& f);

}  // namespace navlo::skua
