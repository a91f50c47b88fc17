// Small pieces every trainer's frame window uses: the sound-card check, the
// classroom switches in "QUILL.INI", saving a display picture, restoring the
// frame's geometry and the last steps of saving at program end.
#pragma once

#include "device/call_lists.h"
#include "device/call_record.h"
#include "device/instance_lock.h"
#include "device/settings.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <functional>

class QMenu;
class QMenuBar;
class QAction;
class QWidget;

namespace navlo {

// Adds "Sub/Item" below `top`, creating each sub-menu once.
QAction* add_menu_item(QMenu* top, const QString& path);
// The menu of `bar` whose title without '&' is `title`; nullptr when none.
QMenu* menu_by_title(const QMenuBar* bar, const QString& title);

// Sounds need an audio output and the key-click file "BEEP7.WAV" beside the program.
bool confirm_sound_card();

// The file shared by every trainer of the computer, in the settings folder.
QString quill_ini(const QString& settings_folder);
// "Ja" under section "TEST", key "SW" shows the hidden special-functions menu.
bool test_switch_on(const QString& settings_folder);

// `display` at (offset, offset) on a white picture of width x height with a
// 1-pixel black frame.
QImage framed_display(const QImage& display, int width, int height, int offset);

// The save dialog for display pictures ("Bitmap", default extension "BMP",
// `proposed_name`, overwrite prompt). It starts in the folder stored under
// "DSC_Fulmar"/"SAVEPATH" of "QUILL.INI" and stores the chosen folder back
// there. `save` writes the file and reports success.
void save_display_dialog(QWidget* parent, const QString& title, const QString& proposed_name,
                         const QString& settings_folder, const std::function<bool(const QString&)>& save);

// Section "Windows": unless "A" is "NEIN", "M_TOP" (only when smaller than the
// screen height less a fifteenth), "M_LEFT" (likewise for the width),
// "M_Width", "M_Height" and "WSTATE" ("MIN", "NOR", "MAX") replace the
// matching parts of `fallback`. The frame is moved, sized and put in that state.
void restore_frame_geometry(QWidget& frame, const Settings& settings, const QRect& fallback, const QRect& screen);

// "MIN", "NOR" or "MAX" for "WSTATE".
QString window_state_text(const QWidget& frame);
// Stores "WSTATE", then with the frame made normal "M_TOP", "M_LEFT",
// "M_Width" and "M_Height" (section "Windows", in memory).
void store_frame_geometry(QWidget& frame, Settings& settings);

// "PFADE"/"TRIMBO" of "QUILL.INI": the running program's path, as every
// trainer leaves it at its end.
void write_program_path(const QString& settings_folder);

// Writes the call memory (other calls, then distress calls) from record 0
// and releases the instance; only when the memory was written, the program's
// path goes to "QUILL.INI" "PFADE"/"TRIMBO". Reports whether it was written.
bool save_call_memory_and_release(InstanceLock& lock, const CallLists& lists, RecordFormat format,
                                  const QString& settings_folder);

}  // namespace navlo
