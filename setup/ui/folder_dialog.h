// "Verzeichnis auswählen": the installation folder and, behind "weitere
// Optionen ->", one check box per program the manifest carries.
#pragma once

#include "engine/program_choices.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace navlo::setup {

class FolderDialog : public QDialog {
    Q_OBJECT
public:
    FolderDialog(const QString& folder, const QList<OfferedChoice>& choices, QWidget* parent = nullptr);

    QString folder() const;
    // The boxes as the user left them, in the order offered.
    QList<OfferedChoice> choices() const;

    bool options_shown() const { return options_shown_; }
    void set_options_shown(bool shown);

    QLineEdit* folder_field() const { return folder_; }
    QPushButton* options_button() const { return options_; }
    QPushButton* abort_button() const { return abort_; }
    QPushButton* next_button() const { return next_; }
    const QList<QCheckBox*>& boxes() const { return boxes_; }

    // Top of the button row with the options hidden and shown; the dialog is
    // 80 pixels taller than that.
    static constexpr int kButtonTopHidden = 112;
    static constexpr int kButtonTopShown = 224;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* folder_;
    QPushButton* options_;
    QPushButton* abort_;
    QPushButton* next_;
    QList<QCheckBox*> boxes_;
    bool options_shown_ = false;
};

}  // namespace navlo::setup
