/*
 * Builds the setup window as a teal background holding two light panels in one vertical layout.
 * The terms panel has the read-only text, the accept box and two buttons; the one-line progress
 * panel starts hidden. show_progress swaps the terms for the progress line. show_summary swaps
 * back, reusing the text area for the summary and leaving only the renamed Abort button, which
 * still closes the window. centre_on_screen also serves the folder dialog.
 */
#include "setup_window.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace navlo::setup {

namespace {

constexpr int kMargin = 16;
const QColor kTeal(0, 128, 128);

// A light panel on the teal window, so every caption stays readable.
QFrame* panel(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    QPalette p = frame->palette();
    p.setColor(QPalette::Window, QColor(240, 240, 240));
    p.setColor(QPalette::WindowText, Qt::black);
    frame->setPalette(p);
    return frame;
}

}  // namespace

SetupWindow::SetupWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Navlo Setup"));
    // The size that start() resizes to before the first show.
    setMinimumSize(711, 549);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kTeal);
    setPalette(p);

    terms_panel_ = panel(this);
    text_ = new QPlainTextEdit(terms_panel_);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    accept_ = new QCheckBox(QStringLiteral("Ich habe den Lizenzvertrag gelesen und aktzeptiere diesen."), terms_panel_);
    abort_ = new QPushButton(QStringLiteral("Abort"), terms_panel_);
    next_ = new QPushButton(QStringLiteral("&Weiter"), terms_panel_);
    // Weiter stays disabled until the accept box is ticked; the toggled connection below enables
    // and disables it along with the box.
    next_->setEnabled(false);
    next_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(accept_);
    buttons->addStretch(1);
    buttons->addWidget(abort_);
    buttons->addWidget(next_);
    auto* terms = new QVBoxLayout(terms_panel_);
    terms->addWidget(text_, 1);
    terms->addLayout(buttons);

    progress_panel_ = panel(this);
    progress_line_ = new QLabel(progress_panel_);
    // Plain text, so a progress line with markup characters shows as written.
    progress_line_->setTextFormat(Qt::PlainText);
    auto* progress = new QHBoxLayout(progress_panel_);
    progress->addWidget(progress_line_);
    progress_panel_->hide();

    // The panels keep their margins to the window at every size.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    // Only the terms panel stretches; the progress panel keeps its one-line height below it.
    outer->addWidget(terms_panel_, 1);
    outer->addWidget(progress_panel_);

    connect(accept_, &QCheckBox::toggled, next_, &QPushButton::setEnabled);
    connect(abort_, &QPushButton::clicked, this, &QWidget::close);
    connect(next_, &QPushButton::clicked, this, &SetupWindow::nextClicked);
}

void SetupWindow::set_text(const QString& text) { text_->setPlainText(text); }

QString SetupWindow::text() const { return text_->toPlainText(); }

void SetupWindow::show_progress(const QString& line) {
    terms_panel_->hide();
    progress_panel_->show();
    progress_line_->setText(line);
}

void SetupWindow::show_summary(const QStringList& lines) {
    set_text(lines.join('\n'));
    accept_->hide();
    next_->hide();
    // The button keeps its close() connection, so renaming it is enough to make it the close
    // button.
    abort_->setText(QStringLiteral("&Schließen"));
    progress_panel_->hide();
    terms_panel_->show();
}

void centre_on_screen(QWidget& window) {
    // Falls back to the primary screen when the window has none yet; with no screen at all, the
    // window stays where it is.
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = window.frameGeometry();
    // Centres the whole frame on the available geometry, which leaves out areas reserved by the
    // desktop such as panels.
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

}  // namespace navlo::setup
