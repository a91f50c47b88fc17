// The two-line DSC controller trainer.
#include "ui/skua_program.h"

int main(int argc, char** argv) { return navlo::skua::run_skua_program(argc, argv); }
