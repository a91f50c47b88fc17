// The plain-text window ("Klartext-Ausgabe" in most trainers): shows the content of each
// transmitted call as text lines. It cannot be closed, only minimised, and
// keeps its place and state in section "FENSTER" of the settings.
#pragma once

#include "device/text_output.h"

#include <QMdiSubWindow>

class QMdiArea;
class QPlainTextEdit;

namespace navlo {

class Settings;

class Tfrm_text : public QMdiSubWindow, public TextOutput {
    Q_OBJECT
public:
    // Joins `area` and takes place, size and state from the settings.
    Tfrm_text(Settings& settings, QMdiArea& area, const QString& caption = QStringLiteral("Klartext-Ausgabe"));

    void Add(const QString& line) override;
    void Clear() override;

    // Puts state, place and size into the settings in memory (the window is
    // left normal); the frame calls it at program end, before Settings::save().
    void save_placement();

    QPlainTextEdit* Memo1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Settings& settings_;
};

}  // namespace navlo
