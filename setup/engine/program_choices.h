// Which trainers the user installs: one box per program found in the
// manifest, and the manifest rows each box governs. Files are recognised by
// name without regard to case.
#pragma once

#include "manifest.h"

#include <QList>
#include <QString>

namespace navlo::setup {

struct OfferedChoice {
    QString caption;
    bool ticked = false;
};

class ProgramChoices {
public:
    // Offers the box of every program the manifest lists, in its initial state.
    explicit ProgramChoices(const Manifest& manifest);

    const QList<OfferedChoice>& offered() const { return offered_; }
    bool is_offered(const QString& caption) const;
    // Unknown or not offered captions are ignored.
    void set_ticked(const QString& caption, bool ticked);

    // False only for a row that offered boxes govern and none of them is
    // ticked; rows outside the table are always installed.
    bool installs(const QString& file_name) const;

private:
    QList<OfferedChoice> offered_;
};

// Files written with mode 0755: our programs and the uninstaller.
bool is_program_file(const QString& file_name);

// The picture a program shows as its icon ("HZ9_icon.png"), empty when it
// has none.
QString program_icon_name(const QString& file_name);

}  // namespace navlo::setup
