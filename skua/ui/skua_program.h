// The skua program from its start to its end.
#pragma once

namespace navlo::skua {

int run_skua_program(int argc, char** argv);

}  // namespace navlo::skua
