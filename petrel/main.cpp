// The petrel trainer: the DSC controller QD7 beside the VHF radio QM88, on photographs.
#include "ui/petrel_voice.h"
#include "ui/petrel_windows.h"
#include "ui/vhf_program.h"

int main(int argc, char** argv) {
    return navlo::fulmar::run_vhf_program(argc, argv, navlo::fulmar::petrel_variant(), navlo::petrel::petrel_window_makers_with(&navlo::petrel::VoiceSetup::of_program));
}
