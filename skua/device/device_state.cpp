/*
 * Turns the device's persistent state into one block of kStateSize bytes and back, each field at a
 * fixed offset, and updates the newest-first call lists. encode_state writes every field into a
 * zeroed buffer through the byte_fields and short_string helpers. decode_state starts from
 * default_state and reads the same offsets in the same order, so a buffer of the wrong size yields
 * plain defaults. Settings with a legal range pass through checked, which keeps the default when a
 * byte is out of range. The offset tables must stay in step with the block sizes the static_assert
 * and the string and call strides imply.
 */
#include "device_state.h"

#include "device/byte_fields.h"
#include "device/short_string.h"
#include "skua_tables.h"

#include <algorithm>

namespace navlo::skua {

namespace {

// Each offset is where a field starts; the next offset is where it ends. Directory strides are
// chars + 1 bytes, e.g. 25 × 17 = 425 takes kTelephoneNumbers 51 to kTelephoneNames 476, and each
// call list is N × kCallSize. Bytes 14..16 are neither written nor read, so an encoded block has
// zeros there.
enum StateOffset : int {
    kUnused0 = 0, kUnused2 = 2, kPanelPort = 4, kUnused5 = 5, kExternalAlarm = 6, kInternalAlarm = 7,
    kTonePitch = 8, kToneLength = 10, kUnused11 = 11, kRadioChannel = 12, kUtcDifference = 13,
    kChannelHandling = 17, kHardwareKey = 18, kGps = 19, kUnused20 = 20, kLanguage = 23, kOwnPosition = 24,
    kOwnMmsi = 38, kAutoAckSelective = 48, kAutoAckPolling = 49, kAutoAckPosition = 50,
    kTelephoneNumbers = 51, kTelephoneNames = 476, kMmsiNumbers = 726, kMmsiNames = 976, kGroups = 1226,
    kTransmitted = 1476, kMemories = 2156, kReceived = 3516, kReceivedDistress = 6236, kFrequencies = 8956,
    kDistressFrequency = 9258, kControllerVersion = 9259, kUnused9260 = 9260,
};

// Offsets inside the frequency block.
enum FrequencyOffset : int {
    // Offsets relative to p + kFrequencies. Bytes 0..5 of the block are neither written nor read.
    kPairs = 6, kBandStarts = 278, kBand = 284, kIndex = 285, kTx = 286, kRx = 290,
};
constexpr int kFrequencyBlockSize = 302;
// Pair 33 starts at 6 + 33 × 8 = 270 and ends at 278, where the band starts begin; the whole block
// ends where the distress frequency byte lies.
static_assert(kPairs + 34 * 8 == kBandStarts && kFrequencies + kFrequencyBlockSize == kDistressFrequency);

constexpr std::pair<std::int32_t, std::int32_t> kDefaultPairs[34] = {
    {4585, 4555}, {21875, 21875}, {21770, 0}, {21895, 21770},
    // DSC distress and calling pairs of the 4, 6, 8, 12, 16, 18/19, 22 and 25/26 MHz bands
    {42075, 42075}, {42080, 42195}, {42085, 42200}, {42090, 42205},
    {63120, 63120}, {63125, 63315}, {63130, 63315}, {63135, 63320},
    {84145, 84145}, {84150, 84365}, {84155, 84370}, {84160, 84375},
    {125770, 125770}, {125775, 126570}, {125780, 126575}, {125785, 126580},
    {168045, 168045}, {168050, 169030}, {168055, 169035}, {168060, 169040},
    {188985, 197035}, {188990, 197040}, {188995, 197045},
    {223745, 224440}, {223750, 224445}, {223755, 224450},
    {252085, 261210}, {252090, 261215}, {252095, 261220},
    {5000, 5000},
};

FrequencySettings default_frequencies() {
    FrequencySettings f;
    // Exactly 34 entries, the size of FrequencySettings::pairs, so the copy fills the array.
    std::copy(std::begin(kDefaultPairs), std::end(kDefaultPairs), f.pairs.begin());
    f.band_starts = {2, 5, 9, 13, 17, 21};
    f.band = 1;
    f.index = 4;
    f.tx = 23450;
    f.rx = 34565;
    return f;
}

// Each pair takes 8 bytes, first value at +0 and second at +4; e.g. pair 2 lies at 22..29 of the
// block.
void encode_frequencies(const FrequencySettings& f, std::uint8_t* p) {
    for (std::size_t i = 0; i < f.pairs.size(); ++i) {
        put_i32(p + kPairs + 8 * i, f.pairs[i].first);
        put_i32(p + kPairs + 8 * i + 4, f.pairs[i].second);
    }
    std::copy(f.band_starts.begin(), f.band_starts.end(), p + kBandStarts);
    p[kBand] = f.band;
    p[kIndex] = f.index;
    put_i32(p + kTx, f.tx);
    put_i32(p + kRx, f.rx);
}

// The exact inverse of encode_frequencies, reading the same offsets; no value here is
// range-checked.
FrequencySettings decode_frequencies(const std::uint8_t* p) {
    FrequencySettings f;
    for (std::size_t i = 0; i < f.pairs.size(); ++i)
        f.pairs[i] = {get_i32(p + kPairs + 8 * i), get_i32(p + kPairs + 8 * i + 4)};
    std::copy(p + kBandStarts, p + kBandStarts + f.band_starts.size(), f.band_starts.begin());
    f.band = p[kBand];
    f.index = p[kIndex];
    f.tx = get_i32(p + kTx);
    f.rx = get_i32(p + kRx);
    return f;
}

// Directories: 25 short strings of `chars` characters each.
template <std::size_t N>
void put_strings(std::uint8_t* p, int chars, const std::array<QString, N>& list) {
    // Each entry takes chars + 1 bytes, so entry i starts at i × (chars + 1).
    for (std::size_t i = 0; i < N; ++i) put_short_string(p + i * (chars + 1), chars, list[i]);
}
template <std::size_t N>
void get_strings(const std::uint8_t* p, int chars, std::array<QString, N>& list) {
    for (std::size_t i = 0; i < N; ++i) list[i] = get_short_string(p + i * (chars + 1), chars);
}

template <std::size_t N>
void put_calls(std::uint8_t* p, const std::array<SkuaCall, N>& list) {
    // Entries lie back to back, kCallSize bytes apart, in array order, so index 0 (the newest)
    // comes first.
    for (std::size_t i = 0; i < N; ++i) encode_call(list[i], p + i * kCallSize);
}
template <std::size_t N>
void get_calls(const std::uint8_t* p, std::array<SkuaCall, N>& list) {
    for (std::size_t i = 0; i < N; ++i) list[i] = decode_call(p + i * kCallSize);
}

// A byte outside `lo..hi` takes the default.
template <typename T>
T checked(T value, int lo, int hi, T fallback) {
    // Both bounds are inclusive. Example: a channel handling byte of 7 is outside 1..4 and yields
    // the default 1.
    return value >= lo && value <= hi ? value : fallback;
}

}  // namespace

DeviceState default_state(const QDate& start_date) {
    DeviceState s;
    const int month = start_date.month();
    // April to September gives −2, any other month −1; e.g. a start in July yields −2.
    s.utc_difference = month >= 4 && month <= 9 ? -2 : -1;
    // Directories start as all-blank strings of their full width rather than empty strings.
    s.telephone_numbers.fill(QString(kTelephoneNumberChars, ' '));
    for (auto* list : {&s.telephone_names, &s.mmsi_numbers, &s.mmsi_names, &s.groups})
        list->fill(QString(kMmsiChars, ' '));
    for (auto list : {std::span<SkuaCall>(s.transmitted), std::span<SkuaCall>(s.memories),
                      std::span<SkuaCall>(s.received), std::span<SkuaCall>(s.received_distress)})
        std::fill(list.begin(), list.end(), empty_entry());
    s.frequencies = default_frequencies();
    return s;
}

QByteArray encode_state(const DeviceState& s) {
    // The buffer starts zeroed, so any byte no field writes stays 0.
    QByteArray bytes(kStateSize, '\0');
    auto* p = reinterpret_cast<std::uint8_t*>(bytes.data());
    put_u16(p + kUnused0, s.unused_0);
    p[kUnused2] = s.unused_2;
    p[kPanelPort] = s.panel_port;
    p[kUnused5] = s.unused_5;
    p[kExternalAlarm] = s.external_alarm;
    p[kInternalAlarm] = s.internal_alarm;
    put_u16(p + kTonePitch, s.tone_pitch);
    p[kToneLength] = s.tone_length;
    p[kUnused11] = s.unused_11;
    p[kRadioChannel] = s.radio_channel;
    // The signed difference is stored as its two's-complement byte, e.g. −2 becomes 254; decode
    // reverses this with an int8_t cast.
    p[kUtcDifference] = std::uint8_t(s.utc_difference);
    p[kChannelHandling] = s.channel_handling;
    p[kHardwareKey] = s.hardware_key;
    p[kGps] = s.gps;
    std::copy(s.unused_20.begin(), s.unused_20.end(), p + kUnused20);
    p[kLanguage] = s.language;
    encode_position(s.own_position, p + kOwnPosition);
    put_short_string(p + kOwnMmsi, kMmsiChars, s.own_mmsi);
    p[kAutoAckSelective] = s.auto_ack_selective;
    p[kAutoAckPolling] = s.auto_ack_polling;
    p[kAutoAckPosition] = s.auto_ack_position;
    put_strings(p + kTelephoneNumbers, kTelephoneNumberChars, s.telephone_numbers);
    // The name directories share the MMSI width, which matches their 10-byte stride.
    put_strings(p + kTelephoneNames, kMmsiChars, s.telephone_names);
    put_strings(p + kMmsiNumbers, kMmsiChars, s.mmsi_numbers);
    put_strings(p + kMmsiNames, kMmsiChars, s.mmsi_names);
    put_strings(p + kGroups, kMmsiChars, s.groups);
    put_calls(p + kTransmitted, s.transmitted);
    put_calls(p + kMemories, s.memories);
    put_calls(p + kReceived, s.received);
    put_calls(p + kReceivedDistress, s.received_distress);
    encode_frequencies(s.frequencies, p + kFrequencies);
    p[kDistressFrequency] = s.distress_frequency_choice;
    p[kControllerVersion] = s.controller_version;
    p[kUnused9260] = s.unused_9260;
    return bytes;
}

DeviceState decode_state(const QByteArray& bytes, const QDate& start_date) {
    DeviceState s = default_state(start_date);
    // A block of any other length is not read at all; the caller gets the defaults for start_date.
    if (bytes.size() != kStateSize) return s;
    // A copy of the defaults supplies the fallback for every range-checked setting, since s is
    // overwritten field by field.
    const DeviceState d = s;
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    s.unused_0 = get_u16(p + kUnused0);
    s.unused_2 = p[kUnused2];
    s.panel_port = p[kPanelPort];
    s.unused_5 = p[kUnused5];
    s.external_alarm = p[kExternalAlarm];
    s.internal_alarm = p[kInternalAlarm];
    s.tone_pitch = checked(get_u16(p + kTonePitch), 50, 3000, d.tone_pitch);
    s.tone_length = p[kToneLength];
    s.unused_11 = p[kUnused11];
    s.radio_channel = p[kRadioChannel];
    s.utc_difference = std::int8_t(p[kUtcDifference]);
    s.channel_handling = checked(p[kChannelHandling], 1, 4, d.channel_handling);
    s.hardware_key = p[kHardwareKey];
    s.gps = p[kGps];
    std::copy(p + kUnused20, p + kUnused20 + s.unused_20.size(), s.unused_20.begin());
    s.language = checked(p[kLanguage], 1, 2, d.language);
    s.own_position = decode_position(p + kOwnPosition);
    s.own_mmsi = get_short_string(p + kOwnMmsi, kMmsiChars);
    s.auto_ack_selective = p[kAutoAckSelective];
    s.auto_ack_polling = p[kAutoAckPolling];
    s.auto_ack_position = p[kAutoAckPosition];
    get_strings(p + kTelephoneNumbers, kTelephoneNumberChars, s.telephone_numbers);
    get_strings(p + kTelephoneNames, kMmsiChars, s.telephone_names);
    get_strings(p + kMmsiNumbers, kMmsiChars, s.mmsi_numbers);
    get_strings(p + kMmsiNames, kMmsiChars, s.mmsi_names);
    get_strings(p + kGroups, kMmsiChars, s.groups);
    get_calls(p + kTransmitted, s.transmitted);
    get_calls(p + kMemories, s.memories);
    get_calls(p + kReceived, s.received);
    get_calls(p + kReceivedDistress, s.received_distress);
    s.frequencies = decode_frequencies(p + kFrequencies);
    s.distress_frequency_choice = p[kDistressFrequency];
    // Only controller versions from kOldVersion to kNewVersion are kept.
    s.controller_version = checked(p[kControllerVersion], kOldVersion, kNewVersion, d.controller_version);
    s.unused_9260 = p[kUnused9260];
    return s;
}

// An empty span is left alone. Otherwise entries 0..n−2 move up one place, the old last entry is
// overwritten, and call goes to index 0; e.g. with 5 entries, 0..3 go to 1..4.
void push_newest(std::span<SkuaCall> list, const SkuaCall& call) {
    if (list.empty()) return;
    std::move_backward(list.begin(), list.end() - 1, list.end());
    list.front() = call;
}

// Copies only the index and the tx/rx pair; the band and the pair table stay with the settings.
void take_frequencies(SkuaCall& call, const FrequencySettings& f) {
    call.frequency_index = f.index;
    call.tx_frequency = f.tx;
    call.rx_frequency = f.rx;
}

}  // namespace navlo::skua
