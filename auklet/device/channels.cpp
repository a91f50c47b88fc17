/*
 * Builds a compile-time table of 68 channel numbers and answers lookups by 1-based index: the
 * number at an index, the index of a number, stepping with wraparound over the first 57, and
 * per-channel flags and names. The duplex and high-power flags test the channel number against
 * inclusive ranges, one range set for group 2 and another for every other group. A built-in name
 * goes through two tables: screen index to a name slot, then slot to twelve-character text.
 */
#include "channels.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace navlo::auklet::channels {

namespace {

// The loops add 28 + 29 + 11 = 68 entries, exactly kCount; the first 57 are channels 1..28 and
// 60..88, and the eleven listed numbers fill indexes 58..68.
constexpr std::array<int, kCount> kNumbers = [] {
    std::array<int, kCount> n{};
    int i = 0;
    for (int c = 1; c <= 28; ++c) n[i++] = c;
    for (int c = 60; c <= 88; ++c) n[i++] = c;
    for (int c : {108, 169, 177, 106, 109, 110, 113, 167, 172, 173, 115}) n[i++] = c;
    return n;
}();

using Ranges = std::initializer_list<std::pair<int, int>>;   // channel numbers, both ends included

// Linear scan; an empty range list gives false.
bool in(Ranges ranges, int channel) {
    for (const auto& [from, to] : ranges)
        if (channel >= from && channel <= to) return true;
    return false;
}

// The group value for which duplex and high_power_allowed switch to their second range set.
constexpr int kGroupAtis = 2;

// Fourteen names, each padded to twelve characters, picked by a kNameOfIndex value minus one.
const char* const kNames[] = {
    "TELEPHONE   ", "INTL        ", "SAFETY      ", "COMMERCIAL  ", "CALLING     ", "VTS         ", "BRG/BRG     ",
    "SAR         ", "PORT OPR    ", "DSC         ", "SHIP-SHIP   ", "PLEASURE    ", "            ", "CCG         ",
};
// One 1-based slot into kNames per screen index; index 16 (channel 16) holds 5, giving "CALLING
// ".
constexpr int kNameOfIndex[kScreenChannels] = {
    1, 1, 1, 2, 2, 3, 2, 4, 5, 4, 6, 6, 7, 6, 4, 5, 8, 2, 2, 9, 2, 2, 2, 1, 1, 1, 1, 1, 1,
    2, 2, 2, 1, 2, 2, 7, 11, 12, 10, 12, 11, 9, 9, 13, 13, 9, 2, 2, 2, 2, 2, 14, 1, 1, 1, 13, 1,
};

}  // namespace

// 0 marks an out-of-range index, since no channel in the table is 0.
int number(int index) { return index >= 1 && index <= kCount ? kNumbers[index - 1] : 0; }

// Returns the first match; a number not in the table gives 0.
int index_of(int number) {
    for (int i = 0; i < kCount; ++i)
        if (kNumbers[i] == number) return i + 1;
    return 0;
}

// C++ % keeps the dividend's sign, so a negative remainder is moved up: index 1 step -1 gives -1,
// then 56, then 57; index 57 step 1 gives 0, then 1.
int step_index(int index, int step) {
    const int i = (index - 1 + step) % kScreenChannels;
    return (i < 0 ? i + kScreenChannels : i) + 1;
}

// Indexes 58..68 and anything off the screen are never duplex; the two range sets differ only in
// channel 77.
bool duplex(int index, int group) {
    if (index < 1 || index > kScreenChannels) return false;
    const int c = number(index);
    return group == kGroupAtis ? in({{1, 5}, {7, 7}, {18, 28}, {60, 66}, {78, 86}}, c)
                               : in({{1, 5}, {7, 7}, {18, 28}, {60, 66}, {77, 86}}, c);
}

bool high_power_allowed(int index, int group) {
    if (index < 1 || index > kScreenChannels) return false;
    const int c = number(index);
    return group == kGroupAtis ? in({{1, 5}, {7, 7}, {9, 9}, {18, 28}, {60, 70}, {73, 73}, {78, 88}}, c)
                               : in({{1, 14}, {16, 16}, {18, 28}, {60, 74}, {77, 88}}, c);
}

// An out-of-range index still yields twelve characters, all blanks.
QString builtin_name(int index) {
    if (index < 1 || index > kScreenChannels) return QString(12, ' ');
    return QString::fromLatin1(kNames[kNameOfIndex[index - 1] - 1]);
}

}  // namespace navlo::auklet::channels
