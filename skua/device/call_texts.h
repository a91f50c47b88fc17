// What a call this station sends reads as: the second display line while it
// goes out, and its decoding for the plain-text window, German or English.
#pragma once

#include "skua_call.h"
#include "skua_tables.h"

#include <QStringList>

namespace navlo::skua {

// The plain-text languages of the device state.
inline constexpr int kGermanText = 1;
inline constexpr int kEnglishText = 2;

// Line 2 of the "transmitting" screen, cut to the display's 20 characters.
QString transmit_line(const SkuaCall& call, const NatureTables& natures);

// The plain-text lines of a call, in their fixed order, each only where it
// applies: a label of 21 characters and a value.
QStringList plain_text_lines(const SkuaCall& call, int language, const NatureTables& natures);

}  // namespace navlo::skua
