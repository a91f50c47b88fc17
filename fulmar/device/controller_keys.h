// The keys of the VHF-DSC controller and the codes they put into the key
// buffer. The screens read these codes; the windows only say which key was
// pressed and how.
#pragma once

#include <array>
#include <cstdint>

namespace navlo::fulmar {

enum KeyCode : std::uint8_t {
    kDigit0 = 10, kLetterA = 11, kBackspace = 12, kDistressKey = 13, kClr = 14, kCall = 15, kEnt = 16,
    kLeft = 17, kRight = 18, kUp = 19, kDown = 20, kCallEnt = 30,
};

enum class ControllerKey {
    K1, K2, K3, K4, K5, K6, K7, K8, K9, K0, A, Backspace, Up, Down, Left, Right, Distress, Clr, Call, Ent,
};
inline constexpr int kControllerKeys = 20;

inline constexpr std::array<std::uint8_t, kControllerKeys> kKeyCodes = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, kDigit0, kLetterA, kBackspace, kUp, kDown, kLeft, kRight, kDistressKey, kClr, kCall, kEnt,
};

inline std::uint8_t key_code(ControllerKey k) { return kKeyCodes[int(k)]; }
// DISTRESS, CLR, CALL and ENT act when they go down; the other keys when their click completes.
inline bool acts_on_press(ControllerKey k) { return k >= ControllerKey::Distress; }

}  // namespace navlo::fulmar
