/*
 * Returns the labels of the sixteen keys in key-code order, built once on the first call and
 * shared by every caller afterwards.
 */
#include "skua_keys.h"

namespace navlo::skua {

const std::array<KeyLabels, kKeyCount>& key_labels() {
    // Index is code minus one, so entry 10 is NEXT (code 10) and entry 11 is "0", because kDigit0
    // is 11.
    static const std::array<KeyLabels, kKeyCount> labels = {{
        {"1", "ALR", "abc"}, {"2", "CNF", "def"}, {"3", "DIM", "ghi"}, {"4", "POS", "jkl"},
        {"5", "LCD", "mno"}, {"6", "VOL", "pqr"}, {"7", "RXC", "stu"}, {"8", "MID", "vwx"},
        {"9", "DEF", "yz "}, {"NEXT", "", ""},    {"0", "TXC", ""},    {"ENT", "", ""},
        {"SOS", "", ""},     {"CLR", "", ""},     {"RESET", "", ""},   {"CALL", "", ""},
    }};
    return labels;
}

}  // namespace navlo::skua
