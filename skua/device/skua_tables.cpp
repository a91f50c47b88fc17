/*
 * Turns the device's numeric codes into the words shown on its screens, in lists and in plain
 * text. Each lookup passes a fixed table and its first code to table_text, with unknown_text as
 * the fallback. NatureTables holds pointers to one of two static sets of distress natures, so
 * switching the controller version swaps tables without copying any text.
 */
#include "skua_tables.h"

#include "device/code_tables.h"

#include <iterator>

namespace navlo::skua {

namespace {

// The first entry of `table` stands for code `first`, so category_name takes 1..5 while
// reason_name takes 0..4, as the header's ranges show.
template <std::size_t N>
QString entry(const char* const (&table)[N], int code, int first) {
    return table_text(table, code, first, unknown_text());
}

// Natures of distress; the old version ends after nine shared entries with
// "EPIRB", the new one goes on with piracy and person over board.
constexpr const char* kNatureOld[] = {"undesignated", "fire, explosion", "flooding", "collision", "grounding",
                                      "danger of capsizing", "sinking", "disabled and adrift", "abandoning ship",
                                      "EPIRB emission"};
// The new list adds piracy and person over board before EPIRB, so the same nature number can name
// different natures: 10 is "EPIRB emission" in the old version and "piracy or robbery" in the new
// one, where EPIRB becomes 12.
constexpr const char* kNatureNew[] = {"undesignated", "fire, explosion", "flooding", "collision", "grounding",
                                      "danger of capsizing", "sinking", "disabled and adrift", "abandoning ship",
                                      "piracy or robbery", "person over board", "EPIRB emission"};
// The short forms are cut to fit the lists, so "undesignate" and "fire, explo" are meant to be
// short.
constexpr const char* kNatureShortOld[] = {"undesignate", "fire, explo", "flooding", "collision", "grounding",
                                           "capsizing", "sinking", "disabled", "abandoning", "EPIRB"};
constexpr const char* kNatureShortNew[] = {"undesignate", "fire, explo", "flooding", "collision", "grounding",
                                           "capsizing", "sinking", "disabled", "abandoning", "piracy", "person",
                                           "EPIRB"};
constexpr const char* kNatureDisplayOld[] = {"undesignated", "fire, explosion", "flooding", "collision",
                                             "grounding", "capsizing", "sinking", "   disabled", "abandoning ship",
                                             "EPIRB"};
constexpr const char* kNatureDisplayNew[] = {"undesignated", "fire, explosion", "flooding", "collision",
                                             "grounding", "capsizing", "sinking", "   disabled", "abandoning ship",
                                             "     piracy", " over board", "EPIRB"};

constexpr const char* kCategories[] = {"routine", "shipmaster", "safety", "urgency", "distress"};
constexpr const char* kCallTypes[] = {"dialphone call", "selective call", "all ships call", "special calls"};
constexpr const char* kSpecialCalls[] = {"group call", "geographic area call", "polling call", "position request",
                                         "medical transport", "neutral craft", "distress relay all",
                                         "distress relay sel"};
// Entries 5 to 12 follow kSpecialCalls in order, and the last four are the acknowledgement forms
// of group, geographic, polling and position calls.
constexpr const char* kShortCalls[] = {"dialphone", "selcall", "all ships", "special calls", "group", "geographic",
                                       "polling", "posn rq", "medical", "neutral", "distress rela", "distress rel",
                                       "group ackn", "geogr ackn", "poll ackn", "posn ackn"};
constexpr const char* kCommunicationTypes[] = {"no information", "phone        simplex", "phone         duplex",
                                               "data", "special type of com", "NBDP telex       ARQ",
                                               "NBDP telex       FEC", "teleprinter", "teleprinter receive",
                                               "facsimile", "main communication"};
// Codes 0 and 1 both read "no information"; the data modulations start at code 3.
constexpr const char* kInformation[] = {"no information", "no information", "pay-phone",
                                        "V21      300 bps dup", "V22     1200 bps dup", "V22bis  2400 bps dup",
                                        "V23    600/1200 bps", "V26bis  2400/1200bps", "V26ter  2400 bps dup",
                                        "V27ter  4800/2400bps", "V32     9600 bps dup"};
constexpr const char* kReasons[] = {"no reason given", "busy", "equipment disabled", "channel not useable",
                                    "mode not useable"};
constexpr const char* kAnswers[] = {"able", "unable", "Distress ackn.", "relay ackn."};
constexpr const char* kMonths[] = {"jan", "feb", "mar", "apr", "mai", "jun", "jul", "aug", "sep", "okt", "nov", "dec"};

// All three forms of one version must be the same length, because the single count_ bounds lookups
// in each of them.
static_assert(std::size(kNatureOld) == 10 && std::size(kNatureShortOld) == 10 && std::size(kNatureDisplayOld) == 10);
static_assert(std::size(kNatureNew) == 12 && std::size(kNatureShortNew) == 12 && std::size(kNatureDisplayNew) == 12);

}  // namespace

QString unknown_text() { return QStringLiteral("unknown"); }

// Only kOldVersion picks the old tables; any other number, such as 1 or 7, gives the twelve new
// natures.
void NatureTables::set_controller_version(int version) {
    const bool old = version == kOldVersion;
    count_ = old ? int(std::size(kNatureOld)) : int(std::size(kNatureNew));
    long_ = old ? kNatureOld : kNatureNew;
    short_ = old ? kNatureShortOld : kNatureShortNew;
    display_ = old ? kNatureDisplayOld : kNatureDisplayNew;
}

// Natures start at 1, so long_name(1) is "undesignated" in both versions.
QString NatureTables::long_name(int nature) const { return table_text(long_, count_, nature, 1, unknown_text()); }
QString NatureTables::short_name(int nature) const { return table_text(short_, count_, nature, 1, unknown_text()); }
QString NatureTables::display_name(int nature) const { return table_text(display_, count_, nature, 1, unknown_text()); }

QString category_name(int category) { return entry(kCategories, category, 1); }
QString call_type_name(int type) { return entry(kCallTypes, type, 1); }
QString special_call_name(int subtype) { return entry(kSpecialCalls, subtype, 1); }
QString short_call_name(int index) { return entry(kShortCalls, index, 1); }
QString communication_type_name(int code) { return entry(kCommunicationTypes, code, 0); }
QString information_name(int code) { return entry(kInformation, code, 0); }
QString reason_name(int code) { return entry(kReasons, code, 0); }
QString answer_name(int index) { return entry(kAnswers, index, 1); }
QString month_name(int month) { return entry(kMonths, month, 1); }

}  // namespace navlo::skua
