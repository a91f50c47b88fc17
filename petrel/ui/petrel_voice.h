// Petrel's additions to the VHF frame: the microphone window with its PTT
// key and the voice link between classroom computers. Both exist only in the
// first instance on a computer and only when the voice-link program lies
// beside the trainer.
#pragma once

#include "ui/frame_extension.h"
#include "ui/tfrm_main.h"
#include "ui/held_keys.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class QAction;

namespace navlo::fulmar {
class Tfrm_Main;
}

namespace navlo::petrel {

class Launcher;
class Tfrm_mike;
class VoiceLink;

// Where the voice link finds its program and its names; tests replace each part.
struct VoiceSetup {
    QString program_folder;                 // the folder the voice-link program is looked for in
    std::shared_ptr<Launcher> launcher;     // starts the voice-link program
    QString private_folder;                 // the user's own folder for control files
    QString computer_name;
    bool info_first = false;                // "/INFO": show the listening line before it starts

    // The running program's: its own folder, detached processes, the user's
    // run-time folder. Needs the application object.
    static VoiceSetup of_program();
};

// The voice-link program in `folder`, found without regard to case; empty when absent.
QString find_voice_program(const QString& folder);

class PetrelVoice : public QObject, public fulmar::FrameExtension {
public:
    PetrelVoice(fulmar::Tfrm_Main& frame, VoiceSetup setup);
    ~PetrelVoice() override;

    void frame_built() override;
    QVector<SysOption> settings_options() const override;
    void exchange_reopened(const QString& directory) override;
    void splash_closed() override;
    void save_state() override;
    void program_ending() override;

    Tfrm_mike* microphone() { return mike_; }
    VoiceLink* link() { return link_.get(); }

protected:
    // The space bar anywhere in the frame works PTT and never reaches the controller.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void make_microphone();
    void add_menus();
    void diagnostic(const QString& line);
    void take_space_release();

    fulmar::Tfrm_Main& frame_;
    VoiceSetup setup_;
    QString program_;         // the voice-link program, empty when absent
    Tfrm_mike* mike_ = nullptr;
    std::unique_ptr<VoiceLink> link_;
    bool diagnostics_ = false;
    bool ended_ = false;
    QTimer voip_timer_;       // the listening check, every second
    QTimer release_timer_;    // looks for a space-bar release that is not auto-repeat
    HeldKeys space_;
};

// Petrel's windows with the microphone and the voice link; `setup` is asked
// when the frame is made, once the application exists.
fulmar::WindowMakers petrel_window_makers_with(std::function<VoiceSetup()> setup);

}  // namespace navlo::petrel
