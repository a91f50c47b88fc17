#pragma once

namespace navlo::monitor {

// The monitor's window program: "Navlo Funkaufsicht".
int run_window(int argc, char** argv);

}  // namespace navlo::monitor
