// The splash picture and the program icon of a VHF trainer, from the files
// the build draws beside the program.
#pragma once

#include <QPixmap>

namespace navlo::fulmar {

struct Variant;

// With the variant's splash text drawn in red over it, when it has one.
QPixmap splash_picture(const Variant& v);
QPixmap program_icon(const Variant& v);

}  // namespace navlo::fulmar
