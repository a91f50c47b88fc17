// Fulmar's settings keys: gannet's list without the keys fulmar has no use
// for, plus its own options and the radio window's place.
#pragma once

#include "device/settings.h"

namespace navlo::fulmar {

// `screen_width` decides the plain-text window's default place and size.
// `photographed_windows` (petrel's resizable windows): the controller's "CTR_WIDTH"
// and "CTR_HEIGHT" are kept, the microphone window's place and state, and "VOIP".
SettingsSchema fulmar_settings_schema(QChar instance_digit, int screen_width, bool photographed_windows = false);

// The options of the settings dialog's "Optionen" frame, section "Controller".
inline const char* const kOptionKal = "KAL";
inline const char* const kOptionCkf = "CKF";
inline const char* const kOptionTx = "TXOPTION";
inline const char* const kOption2005 = "2005";

}  // namespace navlo::fulmar
