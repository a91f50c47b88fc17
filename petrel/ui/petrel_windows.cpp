#include "petrel_windows.h"

#include "qd7_window.h"
#include "qm88_window.h"

#include <QGuiApplication>
#include <QScreen>

namespace navlo::petrel {

// The photographs are stretched to any size; only the radio's digits sit
// differently on screens narrower than 900 pixels.
fulmar::WindowMakers petrel_window_makers() {
    return {[](fulmar::VhfEngine& e, bool) -> fulmar::DeviceSubWindow* { return new Qd7Window(e); },
            [](fulmar::VhfEngine& e, bool) -> fulmar::DeviceSubWindow* {
                return new Qm88Window(e, QGuiApplication::primaryScreen()->geometry().width() < 900);
            }};
}

}  // namespace navlo::petrel
