// The KV8/KV6 trainer.
#include "ui/auklet_program.h"

int main(int argc, char** argv) { return navlo::auklet::run_auklet_program(argc, argv); }
