/*
 * Holds the practice menus as fixed tables: each item pairs its menu path with the kind and
 * variant given to the engine. Caption::text picks one of two UTF-8 captions by language.
 */
#include "skua_menus.h"

namespace navlo::skua {

QString Caption::text(bool english_captions) const { return QString::fromUtf8(english_captions ? english : german); }

namespace {

// Kinds run from 1 to 5 and each variant picks an item within its kind; the distress call alone
// has variant 0.
constexpr PracticeItem kCalls[] = {
    {"&selective call/&routine", 1, 1},      {"&selective call/&saftey", 1, 2},
    {"&selective call/&urgency", 1, 3},      {"&all ship's call/&routine", 2, 1},
    {"&all ship's call/&saftey", 2, 2},      {"&all ship's call/&urgency", 2, 3},
    {"&distress call", 3, 0},                {"&distress relay call/&all", 4, 1},
    {"&distress relay call/&selective", 4, 2}, {"&special call/&group", 5, 1},
    {"&special call/&area", 5, 2},           {"&special call/&polling", 5, 3},
    {"&special call/&position request", 5, 4}, {"&special call/&medical", 5, 5},
    {"&special call/&neutral", 5, 6},
};

constexpr PracticeItem kAnswers[] = {
    {"&able", 1, 0},
    {"&unable", 2, 0},
    {"&distress acknowledge", 3, 0},
    {"&relay acknowledge", 4, 0},
};

}  // namespace

// The spans view static arrays, so they stay valid for the life of the program.
std::span<const PracticeItem> practice_calls() { return kCalls; }
std::span<const PracticeItem> practice_answers() { return kAnswers; }

}  // namespace navlo::skua
