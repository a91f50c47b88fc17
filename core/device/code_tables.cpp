/*
 * Maps the numeric codes of a call record to the English texts used on displays and printouts.
 * Each table is a plain array of texts. pick hands an array to table_text together with the code
 * of its first entry, and table_text turns the code into an index, returning "Unknown" for any
 * code outside the array. Every table starts at code 1 except the comply table, which starts at 0.
 */
#include "code_tables.h"

#include <iterator>

namespace navlo {

QString table_text(const char* const* table, int size, int code, int first, const QString& unknown) {
    // Example: code 3 with first 1 is index 2. Code 0, or any code past the last entry, fails the
    // range check instead of reading beyond the array.
    const int i = code - first;
    return i >= 0 && i < size ? QString::fromLatin1(table[i]) : unknown;
}

namespace {
template <std::size_t N>
QString pick(const char* const (&table)[N], int code, int first) {
    return table_text(table, code, first, QStringLiteral("Unknown"));
}

const char* const kTypeNames[] = {"Distress", "Individual", "Group", "All Ships", "Position request", "Area",
                                  "Distress relay", "Position Reply", "Position Report", "Polling Request",
                                  "Polling Reply"};
// Codes 1, 2 and 5 differ from the names; the title of code 5 keeps two leading spaces, and the
// code order is the same.
const char* const kTypeTitles[] = {"Distress Call", "Individual Call", "Group", "All Ships", "  POS Request", "Area",
                                   "Distress relay", "Position Reply", "Position Report", "Polling Request",
                                   "Polling Reply"};
const char* const kCategories[] = {"Routine", "Safety", "Urgency", "Distress"};
const char* const kComply[] = {"unable", "able"};
const char* const kReasons[] = {"No reason given", "Congestion", "Busy", "Queue indication", "Station barred",
                                "No operator", "Operator unavailable", "Equipment disable", "Channel unable",
                                "Mode unable"};
const char* const kNatures[] = {"Undesignated", "Explosion", "Flooding", "Collision", "Grounding", "Capsizing",
                                "Sinking", "Adrift", "Abandoning", "Piracy", "MOB", "EPIRB emission"};
// The VHF trainers (fulmar, petrel) use the same codes with longer texts.
const char* const kVhfNatures[] = {"Undesignated", "Fire,Explosion", "Flooding", "Collision",
                                   "Grounding", "Capsizing", "Sinking", "Disable adrift",
                                   "Abandoning ship", "Piracy attack", "Man overboard", "EPIRB emission"};
}  // namespace

QString call_type_name(int code) { return pick(kTypeNames, code, 1); }
QString call_type_title(int code) { return pick(kTypeTitles, code, 1); }
QString category_name(int code) { return pick(kCategories, code, 1); }
QString comply_name(int code) { return pick(kComply, code, 0); }
QString reason_name(int code) { return pick(kReasons, code, 1); }
QString nature_name(int code) { return pick(kNatures, code, 1); }
QString vhf_nature_name(int code) { return pick(kVhfNatures, code, 1); }

}  // namespace navlo
