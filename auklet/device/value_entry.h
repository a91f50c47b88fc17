// The value-entry screen: a text edited against a template ("9" a digit,
// "C" any character, "H" the hemisphere letter, anything else fixed), a
// cursor in it, and a grid of characters with a command row below it
// (left and right arrows, SPACE, DELETE or NO DATA, FINISH) that the keys
// move over. The screen that asks reads the text when FINISH is chosen.
#pragma once

#include "display_list.h"

#include <QString>

namespace navlo::auklet {

// Entry modes: what the grid offers and how the selection moves.
namespace entry_mode {
inline constexpr int kMmsi = 0, kLatitude = 1, kLongitude = 2, kTime = 3, kLetters = 4, kDigits = 5, kSymbols = 6,
                     kWithNoId = 7;
}

// The command row.
namespace command {
inline constexpr int kLeft = 1, kRight = 2, kSpace = 3, kDeleteOrNoData = 4, kFinish = 5;
}

inline constexpr int kCommandRow = 3;

struct ValueEntry {
    QString title;
    QString prompt;
    QString text;
    QString pattern;        // the template, as long as the text
    QString blank_text;     // what "NO DATA" restores
    int mode = entry_mode::kMmsi;
    int cursor = 1;         // 1-based position in the text
    int row = 1;            // 1, 2 or the command row
    int column = 1;         // grid column, or the command on the command row
    bool typing = false;    // digits typed on the keyboard are taken

    // An entry of `text` against `pattern`, the cursor on the first editable position.
    static ValueEntry make(int mode, const QString& title, const QString& prompt, const QString& text,
                           const QString& pattern);

    bool text_mode() const;
    // The two grid rows of the current character set.
    QString grid_row(int r) const;
    bool command_shown(int c) const;

    enum class Action { None, Finish, Exit, Back };
    // One key code: moves, ENT on a cell or a command, soft keys, typed digits.
    Action key(int code);

    void move(int code);     // an arrow key
    bool editable(int position) const;
    // Writes `ch` at the cursor when the template allows it, then advances.
    void put(QChar ch);
};

void draw_value_entry(DisplayCanvas& c, const ValueEntry& e);

}  // namespace navlo::auklet
