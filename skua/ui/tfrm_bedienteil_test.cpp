/*
 * Tests the external panel over the serial line while the window is visible. The port opens in
 * showEvent and closes in hideEvent, so each `exec` starts a fresh session with the error count
 * back at 0. Any edit to either display line is written to the panel at once. While the blink box
 * is checked, the timer switches between a blank display and the two lines. Bytes from the panel
 * are added to the key label, and line errors are counted in the red label.
 */
#include "tfrm_bedienteil_test.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

namespace navlo::skua {

namespace {
constexpr int kBlinkMs = 500;
}

Tfrm_bedienteil_test::Tfrm_bedienteil_test(const Settings& settings, int port, const PanelLineSettings& line,
                                           QWidget* parent)
    : QDialog(parent), serial_(panel_port_paths(settings)), port_(port), line_(line), rate_(panel_test_rate(settings)) {
    setObjectName(QStringLiteral("Tfrm_bedienteil_test"));
    setWindowTitle(QStringLiteral("Bedienteil-Test"));
    setModal(true);
    auto field = [this](const char* preset) {
        auto* edit = new QLineEdit(QString::fromLatin1(preset), this);
        edit->setMaxLength(kDisplayColumns);
        edit->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
        // The width fits kDisplayColumns + 2 'W' glyphs, the widest letter, so a full-length line
        // shows with room to spare.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(kDisplayColumns + 2, 'W')));
        // The preset text is passed to the constructor before this connection, so building the
        // field sends nothing.
        connect(edit, &QLineEdit::textChanged, this, &Tfrm_bedienteil_test::send_lines);
        return edit;
    };
    line1_ = field("12345678901234567890");
    line2_ = field("abcdefghijklmnopqrst");
    blinks_ = new QCheckBox(QStringLiteral("Display blinkt"), this);
    keys_ = new QLabel(this);
    keys_->setMinimumWidth(line1_->minimumWidth());
    error_label_ = new QLabel(this);
    error_label_->setStyleSheet(QStringLiteral("color: red;"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(line1_, 0, 0, 1, 2);
    grid->addWidget(line2_, 1, 0, 1, 2);
    grid->addWidget(blinks_, 2, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Tasten"), this), 3, 0);
    grid->addWidget(keys_, 3, 1);
    grid->addWidget(error_label_, 4, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // Shows "Errors: 0" before the window is first shown.
    show_errors();

    blink_timer_.setInterval(kBlinkMs);
    connect(&blink_timer_, &QTimer::timeout, this, &Tfrm_bedienteil_test::blink);
    // Each batch of received bytes is appended to the label as Latin-1 text, after what came
    // before.
    connect(&serial_, &TSerial::received, this, [this] { keys_->setText(keys_->text() + QString::fromLatin1(serial_.read_all())); });
    connect(&serial_, &TSerial::lineError, this, [this] {
        ++errors_;
        show_errors();
    });
}

void centre_on_screen(QWidget& w) {
    // Moves the rectangle's centre onto the centre of the available area. With a 1920x1040 area
    // the centre is (959,519), and a 300x200 dialog has centre (149,99), so it moves to (810,420).
    // A widget with no screen stays where it is.
    if (const QScreen* screen = w.screen()) w.move(screen->availableGeometry().center() - w.rect().center());
}

void Tfrm_bedienteil_test::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centre_on_screen(*this);
    activate();
}

void Tfrm_bedienteil_test::hideEvent(QHideEvent* event) {
    // The timer stops before the port closes, so no blink writes follow the close.
    blink_timer_.stop();
    serial_.close();
    QDialog::hideEvent(event);
}

// The counters and timer are reset before the open is attempted, so a failed open still leaves a
// fresh session on screen. If the open fails, the function returns before writing anything.
void Tfrm_bedienteil_test::activate() {
    dark_ = false;
    blink_timer_.start();
    errors_ = 0;
    show_errors();
    serial_.setCOMPort(port_);
    apply_handshakes(serial_, line_);
    serial_.setBaudrate(rate_);
    if (!serial_.open()) return;
    // The init sequence for the chosen panel version goes out before the first display lines.
    serial_.write(panel_init_sequence(line_.version_16));
    send_lines();
}

void Tfrm_bedienteil_test::send_lines() { serial_.write(panel_display_message(line1_->text(), line2_->text())); }

void Tfrm_bedienteil_test::blink() {
    // With the box checked, ticks alternate: dark false becomes true and the display is blanked,
    // then true becomes false and the lines are sent. If the box is cleared while dark, one more
    // tick sends the lines, leaving dark false; later ticks return here.
    if (!blinks_->isChecked() && !dark_) return;
    dark_ = blinks_->isChecked() && !dark_;
    if (dark_) serial_.write(panel_blank());
    else send_lines();
}

void Tfrm_bedienteil_test::show_errors() { error_label_->setText(QStringLiteral("Errors: %1").arg(errors_)); }

}  // namespace navlo::skua
