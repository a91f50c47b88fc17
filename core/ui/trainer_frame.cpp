/*
 * Shared helpers for a trainer's main window: menus built from slash paths, a sound check, reads
 * and writes of the shared QUILL.INI, and composing and saving a display picture.
 * restore_frame_geometry at start and store_frame_geometry at end read and write the same keys of
 * section "Windows". save_call_memory_and_release writes the records before releasing the lock. It
 * records the program path only when that write succeeded.
 */
#include "trainer_frame.h"

#include "device/basetools.h"
#include "device/files.h"
#include "device/ini_file.h"
#include "ui/sound_player.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QWidget>

namespace navlo {

namespace {
const QString kWindows = QStringLiteral("Windows");
}

QAction* add_menu_item(QMenu* top, const QString& path) {
    const QStringList parts = path.split('/');
    QMenu* menu = top;
    // Every part but the last names a sub-menu; an existing one with the same text is reused, so
    // "A/B" and "A/C" share menu A.
    for (int i = 0; i + 1 < parts.size(); ++i) {
        QMenu* sub = nullptr;
        for (QAction* a : menu->actions())
            if (a->menu() && a->text() == parts[i]) sub = a->menu();
        menu = sub ? sub : menu->addMenu(parts[i]);
    }
    return menu->addAction(parts.last());
}

QMenu* menu_by_title(const QMenuBar* bar, const QString& title) {
    for (QAction* a : bar->actions())
        if (a->menu() && QString(a->menu()->title()).remove('&') == title) return a->menu();
    return nullptr;
}

bool confirm_sound_card() {
    const QString click = find_file_nocase(program_folder(), QStringLiteral("BEEP7.WAV"));
    // The click file is looked up without regard to case in the program folder and must also be
    // readable.
    return audio_output_present() && !click.isEmpty() && QFileInfo(click).isReadable();
}

// The name is appended directly, so settings_folder must already end with a separator.
QString quill_ini(const QString& settings_folder) { return settings_folder + QStringLiteral("QUILL.INI"); }

bool test_switch_on(const QString& settings_folder) {
    // Starts as false, so the switch reads as off unless ini_read_bool sets it.
    bool on = false;
    ini_read_bool(quill_ini(settings_folder), QStringLiteral("TEST"), QStringLiteral("SW"), on);
    return on;
}

QImage framed_display(const QImage& display, int width, int height, int offset) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // The frame is drawn after the display so it stays visible over anything reaching the edge;
    // width - 1 keeps it inside the image.
    p.drawImage(offset, offset, display);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, width - 1, height - 1);
    return img;
}

void save_display_dialog(QWidget* parent, const QString& title, const QString& proposed_name,
                         const QString& settings_folder, const std::function<bool(const QString&)>& save) {
    const QString ini = quill_ini(settings_folder);
    const QString start = ini_read_string(ini, QStringLiteral("DSC_Fulmar"), QStringLiteral("SAVEPATH"), QString());
    QFileDialog dlg(parent, title, start, QStringLiteral("Bitmap (*.BMP);;Alle Dateien (*)"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QStringLiteral("BMP"));
    dlg.selectFile(proposed_name);
    // A cancelled dialog writes nothing and leaves the stored folder unchanged.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
    const QString file = dlg.selectedFiles().constFirst();
    save(file);
    // The folder is stored whatever save returned.
    ini_write_string(ini, QStringLiteral("DSC_Fulmar"), QStringLiteral("SAVEPATH"), QFileInfo(file).absolutePath());
}

void restore_frame_geometry(QWidget& frame, const Settings& s, const QRect& fallback, const QRect& screen) {
    int top = fallback.top(), left = fallback.left(), width = fallback.width(), height = fallback.height();
    Qt::WindowState state = Qt::WindowNoState;
    if (upper_de(s.text(kWindows, "A")) != QStringLiteral("NEIN")) {
        // The stored top counts only above the bottom fifteenth of the screen: on a 1080-pixel
        // screen, below 1008.
        if (s.has(kWindows, "M_TOP") && s.integer(kWindows, "M_TOP") < screen.height() - screen.height() / 15)
            top = s.integer(kWindows, "M_TOP");
        if (s.has(kWindows, "M_LEFT") && s.integer(kWindows, "M_LEFT") < screen.width() - screen.width() / 15)
            left = s.integer(kWindows, "M_LEFT");
        if (s.has(kWindows, "M_Width")) width = s.integer(kWindows, "M_Width");
        if (s.has(kWindows, "M_Height")) height = s.integer(kWindows, "M_Height");
        const QString ws = s.text(kWindows, "WSTATE");
        if (ws == QStringLiteral("MIN")) state = Qt::WindowMinimized;
        else if (ws == QStringLiteral("MAX")) state = Qt::WindowMaximized;
    }
    frame.move(left, top);
    // The minimum of 200 by 150 keeps a zero or corrupted stored size usable.
    frame.resize(std::max(200, width), std::max(150, height));
    frame.setWindowState(state);
}

QString window_state_text(const QWidget& frame) {
    return frame.isMaximized() ? QStringLiteral("MAX") : frame.isMinimized() ? QStringLiteral("MIN") : QStringLiteral("NOR");
}

void store_frame_geometry(QWidget& frame, Settings& s) {
    s.set_text(kWindows, "WSTATE", window_state_text(frame));
    // WSTATE is read before the frame is made normal, so the stored position and size are the
    // normal geometry, not the maximised one.
    frame.setWindowState(Qt::WindowNoState);
    s.set_int(kWindows, "M_TOP", frame.y());
    s.set_int(kWindows, "M_LEFT", frame.x());
    s.set_int(kWindows, "M_Width", frame.width());
    s.set_int(kWindows, "M_Height", frame.height());
}

void write_program_path(const QString& settings_folder) {
    ini_write_string(quill_ini(settings_folder), QStringLiteral("PFADE"), QStringLiteral("TRIMBO"),
                     QCoreApplication::applicationFilePath());
}

bool save_call_memory_and_release(InstanceLock& lock, const CallLists& lists, RecordFormat format,
                                  const QString& settings_folder) {
    // The lock is released whether or not the write succeeded.
    const bool written = lock.write_records(lists.memory_records(), format);
    lock.release();
    if (written) write_program_path(settings_folder);
    return written;
}

}  // namespace navlo
