// Qt's own dialogs (file dialog, message-box buttons, context menus) in
// German, like the rest of every trainer.
#pragma once

namespace navlo {

// Loads "qtbase_de" from Qt's translation folder; false when it is not installed.
bool install_german_qt_translations();

}  // namespace navlo
