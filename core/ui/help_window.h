// The program's own help window: a help page with its links, back and
// forward. It needs no browser on the desktop; one window per program,
// reused for every page.
#pragma once

#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace navlo {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // The program's help window, made at the first call.
    static HelpWindow& instance();

    // Shows the page (an HTML file) and brings the window to the front.
    void open(const QString& file);

    QTextBrowser* browser() const { return browser_; }
    QToolButton* back_button() const { return back_; }
    QToolButton* forward_button() const { return forward_; }

private:
    HelpWindow();

    QTextBrowser* browser_;
    QToolButton* back_;
    QToolButton* forward_;
};

}  // namespace navlo
