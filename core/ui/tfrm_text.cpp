#include "tfrm_text.h"

#include "device/settings.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstdlib>

namespace navlo {

namespace {
const QString kFenster = QStringLiteral("FENSTER");
constexpr int kMaxLines = 2000;   // the text is cleared at every transmission anyway
}  // namespace

Tfrm_text::Tfrm_text(Settings& settings, QMdiArea& area, const QString& caption) : settings_(settings) {
    setWindowTitle(caption);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setMaximumBlockCount(kMaxLines);
    QFont font(QStringLiteral("DejaVu Sans Mono"), 9);
    font.setStyleHint(QFont::Monospace);
    Memo1->setFont(font);
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Text, Qt::black);
    Memo1->setPalette(p);
    setWidget(Memo1);

    area.addSubWindow(this);
    // After joining the area, which would add the system menu and its close button.
    setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    // Old files may hold negative values here; a huge one is clamped first,
    // as the magnitude of the smallest integer does not exist.
    const auto offset = [this](const char* key) {
        return std::abs(std::clamp(settings_.integer(kFenster, QString::fromLatin1(key)), -32767, 32767));
    };
    setGeometry(offset("KTEXTL"), offset("KTEXTT"),
                settings_.integer(kFenster, QStringLiteral("KTEXTw")),
                settings_.integer(kFenster, QStringLiteral("KTEXTh")));
    if (settings_.text(kFenster, QStringLiteral("KTEXT")) == QStringLiteral("WSNORMAL"))
        showNormal();
    else
        showMinimized();
}

void Tfrm_text::Add(const QString& line) { Memo1->appendPlainText(line); }

void Tfrm_text::Clear() { Memo1->clear(); }

void Tfrm_text::save_placement() {
    settings_.set_text(kFenster, QStringLiteral("KTEXT"),
                       isMinimized() ? QStringLiteral("WSMINIMIZED") : QStringLiteral("WSNORMAL"));
    showNormal();
    settings_.set_int(kFenster, QStringLiteral("KTEXTT"), y());
    settings_.set_int(kFenster, QStringLiteral("KTEXTL"), x());
    settings_.set_int(kFenster, QStringLiteral("KTEXTw"), width());
    settings_.set_int(kFenster, QStringLiteral("KTEXTh"), height());
}

void Tfrm_text::closeEvent(QCloseEvent* event) {
    event->ignore();   // the window stays for the program's life
    if (!isMinimized()) showMinimized();
}

}  // namespace navlo
