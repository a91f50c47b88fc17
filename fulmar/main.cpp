// The VHF controller trainer: the DSC controller beside its VHF radio.
#include "ui/vhf_program.h"

int main(int argc, char** argv) {
    using namespace navlo::fulmar;
    return run_vhf_program(argc, argv, fulmar_variant(), fulmar_window_makers());
}
