// The auklet's settings: its keys with their types and defaults, the clamps
// applied after loading, the radio variants and the names of its files.
#pragma once

#include "device/settings.h"

#include <QString>
#include <array>

namespace navlo::auklet {

inline const QString kController = QStringLiteral("Controller");
inline const QString kComputer = QStringLiteral("Computer");
inline const QString kWindowsSection = QStringLiteral("WINDOWS");
inline const QString kFensterSection = QStringLiteral("FENSTER");
inline const QString kOptions = QStringLiteral("OPTIONS");

inline constexpr int kFavouriteChannels = 57;   // STERN n / NAME n
inline constexpr int kChannelGroupInt = 0, kChannelGroupDsc = 1, kChannelGroupAtis = 2;

// The lock lies in the settings folder beside the other trainers' call
// memories ("DSCFulmarCT.00" n, "DSCGannetCT.00" n ...); its name differs
// from all of them, so no trainer locks another out.
inline const char* const kLockBaseName = "NavloDSCFulmarCT.00";
inline const char* const kExchangeFileName = "RIREZ.DAT";
inline const char* const kProduct = "Navlo KV8/KV6";
inline const char* const kVersion = "1.20";

// "auklet_1.ini" and the like.
QString auklet_settings_file_name(QChar instance_digit);
// The folder used while "RirezPath" is empty: "auklet/" in the settings
// folder, apart from the 100-byte "RIREZ.DAT" of the VHF trainers, which
// keep theirs in the settings folder itself.
QString default_exchange_folder(const QString& settings_folder);

// Every key the auklet reads or writes. The plain-text window's place
// depends on the screen width. Keys that take the current state as their
// default (window geometry, "OPTIONS"/"EXTRAS") and "MMSI" (a random one
// is made when missing) have no default here; nor have the channel names
// "NAME" n, whose built-in texts belong to the channel table.
SettingsSchema auklet_settings_schema(int screen_width);

// Values out of their range after loading: "CHANGROUP" outside 0..2 becomes
// 1 (DSC), "Version" outside 1..6 becomes 6.
void apply_setting_clamps(Settings& settings);

// The radio variants ("Version").
struct Variant {
    int code;
    const char* list_text;   // UTF-8, as the settings dialog stores it: the text, "#", the code
};
extern const std::array<Variant, 6> kVariants;
bool is_kv8(int variant_code);   // 4, 5, 6; the others are the KV6
// "DSC-KV8   " or "DSC-KV6   " followed by the own MMSI.
QString frame_caption(int variant_code, const QString& own_mmsi);

}  // namespace navlo::auklet
