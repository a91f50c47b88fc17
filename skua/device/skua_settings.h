// The skua program's settings: where its files lie (command line), the keys
// of its station settings file with their defaults, and how values a person
// may have edited by hand are read (a value that is not a number, or out of
// its range, takes its default).
#pragma once

#include "skua_outlets.h"

#include "device/settings.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace navlo::skua {

inline constexpr const char* kVersion = "2.01";
inline constexpr const char* kProductName = "Navlo Skua";
inline constexpr const char* kHelpFolder = "DSC_Skua";

// Windows colour numbers (0x00BBGGRR) of the two colour schemes.
inline constexpr std::uint32_t kStandardPanel = 65535, kStandardDisplay = 32768;
inline constexpr std::uint32_t kHighColorPanel = 8507861, kHighColorDisplay = 49087;

// Sections and keys used in more than one place.
namespace key {
inline const QString kOptions = QStringLiteral("OPTIONS");
inline const QString kColours = QStringLiteral("FARBEN");
inline const QString kWindows = QStringLiteral("FENSTER");
inline const QString kFrame = QStringLiteral("FS");
inline const QString kGeneral = QStringLiteral("ALLGEMEIN");
inline const QString kPaths = QStringLiteral("PFADE");
}  // namespace key

// Where the program keeps its files, from its parameters (without the
// program's name): "/I=" + folder as the first parameter names the folder of
// the station settings ("/" added when missing), otherwise the per-user
// settings folder; "/STATION=" + text in parameters 1..4 names the file
// "DSC_Skua" + text + ".INI"; "/DEBUG" first asks for the file message at closing.
struct SkuaFiles {
    QString folder;         // ends in '/'
    QString settings_file;  // folder + file name
    QString state_file;     // the device state file
    QString quill_folder;   // the shared "QUILL.INI" lies here: always the per-user folder
    bool debug = false;
};
SkuaFiles skua_files(const QStringList& parameters, const QString& user_settings_folder);

// Every key of the station settings file. `screen_width` chooses the
// default places of the radio and plain-text windows.
SettingsSchema skua_settings_schema(int screen_width);

// A whole number written in the file, or nothing when the text is no number.
std::optional<std::int64_t> stored_number(const Settings& s, const QString& section, const QString& key);
// A Windows colour number (0x00BBGGRR); `fallback` when it is no colour.
std::uint32_t stored_colour(const Settings& s, const QString& key, std::uint32_t fallback);
// "   65535": colours are written right-aligned in 8 characters.
QString colour_text(std::uint32_t colour);
// A window's top or left: its absolute value; the most negative 32-bit value, or no number, is 0.
int stored_position(const Settings& s, const QString& section, const QString& key);
// The simulated clock offset in seconds; beyond a hundred years (or no number) it is 0.
std::int64_t stored_clock_offset(const Settings& s);

// The engine's start-up record from the parameters and the settings.
SkuaStartup skua_startup(const QStringList& parameters, const SkuaFiles& files, const Settings& s);

}  // namespace navlo::skua
