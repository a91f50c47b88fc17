// The start of a VHF trainer program (fulmar, petrel): instance claim,
// splash, frame, device loop, and the end on "Beenden", the window manager's
// close or a termination signal.
#pragma once

#include "device/variant.h"
#include "tfrm_main.h"

namespace navlo::fulmar {

int run_vhf_program(int argc, char** argv, const Variant& variant, const WindowMakers& makers);

}  // namespace navlo::fulmar
