// The setup's main window: the terms with the box that accepts them, "Abort"
// and "&Weiter"; during the copy pass a one-line progress panel in place of
// the terms; at the end the summary in place of the terms text, until the
// user closes the window.
#pragma once

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace navlo::setup {

class SetupWindow : public QWidget {
    Q_OBJECT
public:
    explicit SetupWindow(QWidget* parent = nullptr);

    // The text of the terms panel (the terms, or what a command line asked for).
    void set_text(const QString& text);
    QString text() const;

    // Hides the terms and shows `line` on the progress panel.
    void show_progress(const QString& line);
    // The summary in place of the terms; only the button that closes stays.
    void show_summary(const QStringList& lines);

    QCheckBox* accept_box() const { return accept_; }
    QPushButton* abort_button() const { return abort_; }
    QPushButton* next_button() const { return next_; }
    QLabel* progress_line() const { return progress_line_; }
    QFrame* terms_panel() const { return terms_panel_; }
    QFrame* progress_panel() const { return progress_panel_; }

signals:
    void nextClicked();

private:
    QFrame* terms_panel_;
    QPlainTextEdit* text_;
    QCheckBox* accept_;
    QPushButton* abort_;
    QPushButton* next_;
    QFrame* progress_panel_;
    QLabel* progress_line_;
};

// Moves `window` to the middle of the screen it is on.
void centre_on_screen(QWidget& window);

}  // namespace navlo::setup
