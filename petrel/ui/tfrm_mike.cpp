#include "tfrm_mike.h"

#include "device/files.h"
#include "device/settings.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>

namespace navlo::petrel {

namespace {
const QString kWindows = QStringLiteral("Windows");
const QString kFenster = QStringLiteral("FENSTER");
const QString kNormal = QStringLiteral("WSNORMAL");
const QString kMinimized = QStringLiteral("WSMINIMIZED");

QImage load_picture(const QString& name) {
    const QString file = find_file_nocase(program_folder(), name);
    return file.isEmpty() ? QImage() : QImage(file);
}
}  // namespace

// The photograph, the pressed key over it while down, and the mouse. It
// takes no keyboard focus, so the space bar goes on to the frame.
class MikeFront : public QWidget {
public:
    explicit MikeFront(Tfrm_mike& owner)
        : owner_(owner),
          photo_(load_picture(QStringLiteral("MIKE.jpg"))),
          pressed_(load_picture(QStringLiteral("MIKE_PTT_down.jpg"))) {
        setObjectName(QStringLiteral("mike_front"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(Tfrm_mike::kClient);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (photo_.isNull()) draw_plain(p);
        else p.drawImage(rect(), photo_);
        if (!owner_.ptt_down_) return;
        if (pressed_.isNull()) p.fillRect(Tfrm_mike::kPttKey, QColor(0, 0, 0, 110));
        else p.drawImage(Tfrm_mike::kPttKey, pressed_);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && Tfrm_mike::kPttKey.contains(e->position().toPoint())) owner_.toggle_by_click();
    }

private:
    // Without the photograph: a dark body with the key where it belongs.
    void draw_plain(QPainter& p) const {
        p.fillRect(rect(), QColor(38, 40, 44));
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(150, 152, 158));
        p.setBrush(QColor(70, 72, 78));
        p.drawRoundedRect(QRectF(Tfrm_mike::kPttKey).adjusted(3, 3, -3, -3), 6, 6);
        QFont f = font();
        f.setPixelSize(18);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(236, 236, 236));
        p.drawText(Tfrm_mike::kPttKey, Qt::AlignCenter, QStringLiteral("PTT"));
    }

    Tfrm_mike& owner_;
    QImage photo_, pressed_;
};

Tfrm_mike::Tfrm_mike(QMdiArea* area) {
    setObjectName(QStringLiteral("Tfrm_mike"));
    setWindowTitle(QStringLiteral("Mikrofon"));
    setWidget(new MikeFront(*this));
    if (area) area->addSubWindow(this);
    // After joining the area, which would add the system menu and its close button.
    setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    resize(sizeHint());
}

void Tfrm_mike::set_ptt_shown(bool down) {
    if (down == ptt_down_) return;
    ptt_down_ = down;
    front()->update(kPttKey);
}

void Tfrm_mike::toggle_by_click() {
    set_ptt_shown(!ptt_down_);
    if (ptt_down_) emit pttPressed();
    else emit pttReleased();
}

void Tfrm_mike::restore_placement(const Settings& settings) {
    move(settings.integer(kWindows, QStringLiteral("MIKE_LEFT")), settings.integer(kWindows, QStringLiteral("MIKE_TOP")));
    if (settings.text(kFenster, QStringLiteral("MIKE")) == kNormal) showNormal();
    else showMinimized();
}

void Tfrm_mike::save_placement(Settings& settings) {
    const bool minimized = isMinimized();
    settings.set_text(kFenster, QStringLiteral("MIKE"), minimized ? kMinimized : kNormal);
    // A minimised window's position is its icon's; the place to keep is the normal one.
    if (minimized) showNormal();
    settings.set_int(kWindows, QStringLiteral("MIKE_LEFT"), x());
    settings.set_int(kWindows, QStringLiteral("MIKE_TOP"), y());
    if (minimized) showMinimized();
}

void Tfrm_mike::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!isMinimized()) showMinimized();
}

}  // namespace navlo::petrel
