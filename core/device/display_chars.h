// Characters with a meaning of their own in a character display's lines.
// The device engines write them into the model; the painter draws them as
// shapes, not as glyphs of the display font.
#pragma once

#include <QChar>

namespace navlo {

// "§" in a line is drawn as an arrow pointing right (" <CLR§Exit").
inline constexpr QChar kPointerChar{u'\u00A7'};
// Marks the chosen line of a list: drawn as a filled triangle pointing right.
inline constexpr QChar kListMarkChar{u'\u25B6'};
// A cell filled with ink from edge to edge (a display test shows every dot lit).
inline constexpr QChar kBlockChar{u'\u2588'};

}  // namespace navlo
