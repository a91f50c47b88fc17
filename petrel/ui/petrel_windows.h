// Petrel's device windows for the shared VHF frame: the QD7 and the QM88.
#pragma once

#include "ui/tfrm_main.h"

namespace navlo::petrel {

fulmar::WindowMakers petrel_window_makers();

}  // namespace navlo::petrel
