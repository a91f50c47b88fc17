#include "petrel_windows.h"

#include "qd7_window.h"
#include "ui/tfrm_vhf.h"

namespace navlo::petrel {

// The photographs are stretched to any size: no reduced layout.
fulmar::WindowMakers petrel_window_makers() {
    return {[](fulmar::VhfEngine& e, bool) -> fulmar::DeviceSubWindow* { return new Qd7Window(e); },
            [](fulmar::VhfEngine& e, bool reduced) -> fulmar::DeviceSubWindow* { return new fulmar::Tfrm_VHF(e, reduced); }};
}

}  // namespace navlo::petrel
