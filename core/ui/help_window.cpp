/*
 * Builds one top-level help window, made at first use, with a text browser and back and forward
 * buttons. The browser's history signals switch the buttons on and off, and each change of page
 * retitles the window.
 */
#include "help_window.h"

#include <QApplication>
#include <QPointer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace navlo {

HelpWindow& HelpWindow::instance() {
    // QPointer becomes null once the window is deleted, so a later call makes a fresh window
    // instead of returning a dangling one.
    static QPointer<HelpWindow> window;
    if (!window) window = new HelpWindow;   // deletes itself when the program's last window closes
    return *window;
}

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window) {
    setAttribute(Qt::WA_QuitOnClose, false);   // an open help window does not keep the program alive
    setWindowTitle(QStringLiteral("Hilfe"));
    // The window has no parent that would delete it, so it is deleted later when the application
    // is about to quit.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QObject::deleteLater);

    back_ = new QToolButton(this);
    back_->setText(QStringLiteral("< Zurück"));
    forward_ = new QToolButton(this);
    forward_->setText(QStringLiteral("Vor >"));
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);   // pages on the web go to the desktop's browser

    auto* bar = new QHBoxLayout;
    bar->addWidget(back_);
    bar->addWidget(forward_);
    bar->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(browser_, 1);

    // A fresh browser has no history; the availability signals enable the buttons once there is
    // one.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        // A page without a title gives an empty documentTitle, so the title falls back to "Hilfe".
        setWindowTitle(title.isEmpty() ? QStringLiteral("Hilfe") : title);
    });

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Example: an available area of 1024 x 768 gives min(760, 682) x min(640, 614) = 682 x 614.
    resize(std::min(760, avail.width() * 2 / 3), std::min(640, avail.height() * 4 / 5));
}

void HelpWindow::open(const QString& file) {
    browser_->setSource(QUrl::fromLocalFile(file));
    // raise and activateWindow bring an open window that lies behind others to the front for the
    // new page.
    show();
    raise();
    activateWindow();
}

}  // namespace navlo
