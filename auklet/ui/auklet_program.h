// The start of the auklet program: settings folder, instance claim, frame,
// sound players, and the end on "Beenden", the window manager's close or a
// termination signal.
#pragma once

namespace navlo::auklet {

int run_auklet_program(int argc, char** argv);

}  // namespace navlo::auklet
