// Petrel's microphone window "Mikrofon": the photograph of the hand
// microphone with one sticky PTT key. A click on the key toggles it and
// reports the change; the frame shows it down and up for the space bar
// without a report. Keys typed here are left to the frame.
#pragma once

#include <QMdiSubWindow>
#include <QRect>
#include <QSize>

class QMdiArea;

namespace navlo {
class Settings;
}

namespace navlo::petrel {

class Tfrm_mike : public QMdiSubWindow {
    Q_OBJECT
public:
    static constexpr QSize kClient{246, 288};
    static constexpr QRect kPttKey{56, 168, 129, 49};

    // Joins `area` when given, as a child with a caption and a minimise button only.
    explicit Tfrm_mike(QMdiArea* area = nullptr);

    // Shows the key down or up; reports nothing.
    void set_ptt_shown(bool down);
    bool ptt_shown() const { return ptt_down_; }

    // "MIKE_LEFT"/"MIKE_TOP" in "Windows"; "MIKE" in "FENSTER": "WSNORMAL"
    // opens it normal, anything else minimised.
    void restore_placement(const Settings& settings);
    void save_placement(Settings& settings);

    QWidget* front() const { return widget(); }

signals:
    void pttPressed();
    void pttReleased();

protected:
    // The window lives as long as the program: closing it minimises it.
    void closeEvent(QCloseEvent* event) override;

private:
    friend class MikeFront;
    void toggle_by_click();

    bool ptt_down_ = false;
};

}  // namespace navlo::petrel
