// Code tables of the gannet/fulmar/petrel call record. A code outside its
// table gives "Unknown".
#pragma once

#include <QString>
#include <array>

namespace navlo {

// Entry `code` of a text table whose first entry has the code `first`; `unknown` outside the table.
QString table_text(const char* const* table, int size, int code, int first, const QString& unknown);
template <std::size_t N>
QString table_text(const char* const (&table)[N], int code, int first, const QString& unknown) {
    return table_text(table, int(N), code, first, unknown);
}

QString call_type_name(int code);    // "Individual", "Position request", ...
QString call_type_title(int code);   // "Individual Call", "  POS Request", ...
QString category_name(int code);     // 1 "Routine" .. 4 "Distress"
QString comply_name(int code);       // 0 "unable", 1 "able"
QString reason_name(int code);       // 1..10
QString nature_name(int code);       // 1..12, gannet's texts
QString vhf_nature_name(int code);   // 1..12, the VHF trainers' texts ("Fire,Explosion", ...)

// Frequencies of the short random tones that imitate channel noise without a sound card.
inline constexpr std::array<int, 11> kNoiseTones = {4, 5, 7, 10, 11, 21, 22, 31, 32, 48, 49};

}  // namespace navlo
