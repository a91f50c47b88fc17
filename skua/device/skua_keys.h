// The sixteen keys of the skua controller as key codes, with the labels the
// window prints above and below them, and the codes the program makes itself.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace navlo::skua {

enum KeyCode : std::uint8_t {
    kNoKey = 0,
    // Digits 1..9 are their own codes.
    kNext = 10,
    kDigit0 = 11,
    kEnt = 12,
    kSos = 13,
    kClr = 14,
    kReset = 15,
    kCall = 16,
    kCallReceived = 254,
    kClosing = 255,
};

inline constexpr int kKeyCount = 16;

struct KeyLabels {
    const char* face;     // what the key itself shows
    const char* top;      // the idle-state function above it
    const char* bottom;   // the letters below it
};

// Labels of key code 1..16 (index code - 1).
const std::array<KeyLabels, kKeyCount>& key_labels();

// SOS, RESET, a received call and closing leave whatever menu or entry is under way.
inline bool unwinds(std::uint8_t code) { return code == kSos || code == kReset || code >= kCallReceived; }

// The digit a key enters, -1 for a key that is no digit.
inline int digit_of(int code) { return code >= 1 && code <= 9 ? code : code == kDigit0 ? 0 : -1; }

}  // namespace navlo::skua
