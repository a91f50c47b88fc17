// "monitor --csv FOLDER [--once]": the lesson log of a folder's exchange
// files on standard output, for scripts and tests.
#pragma once

#include <QStringList>

namespace navlo::monitor {

// Runs the headless monitor for `arguments` (without the program name);
// returns the exit code. Follows the files until the process is interrupted
// unless "--once" is given.
int run_headless(const QStringList& arguments);

}  // namespace navlo::monitor
