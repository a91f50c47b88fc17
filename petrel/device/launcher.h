// Starting the voice-link program: an argument list, never a shell; the
// program's exit is not awaited. Tests record the launches instead.
#pragma once

#include <QString>
#include <QStringList>

namespace navlo::petrel {

class Launcher {
public:
    virtual ~Launcher() = default;
    // False when the program could not be started.
    virtual bool start(const QString& program, const QStringList& arguments) = 0;
};

// The program's launcher: a detached process of its own.
class DetachedLauncher final : public Launcher {
public:
    bool start(const QString& program, const QStringList& arguments) override;
};

}  // namespace navlo::petrel
