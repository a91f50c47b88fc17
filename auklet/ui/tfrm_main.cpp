/*
 * Builds and runs the frame window: it loads the station, places the device and plain-text windows
 * in an MDI area, builds the menu bar from a table, and saves everything on close. The constructor
 * restores the main window's stored geometry at once. The device and text windows get their stored
 * geometry only on their first activation, guarded by device_activated_ and text_activated_. The
 * device's first activation also reads the device keys, opens the exchange file and sets the
 * caption. Practice items go through inject(), and closing goes through close_, whose save step is
 * finish_saving().
 */
#include "tfrm_main.h"

#include "device/auklet_settings.h"
#include "device/files.h"
#include "device/ini_file.h"
#include "device/sounds.h"
#include "tfrm_controller.h"
#include "tfrm_einstellungen.h"
#include "tfrm_reset.h"
#include "ui/message_box.h"
#include "ui/program_picture.h"
#include "ui/tfrm_info.h"
#include "ui/tfrm_text.h"
#include "ui/trainer_frame.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>

#include <span>

namespace navlo::auklet {

QPixmap program_icon() { return program_picture(QStringLiteral("KV_icon.png"), {64, 64}, QColor(20, 40, 90)); }

namespace {
int screen_width() { return QGuiApplication::primaryScreen()->geometry().width(); }

// The menu bar as data, in its order. A row without item is an action on
// the bar itself; a row without item and handler is a practice menu.
struct MenuRow {
    const char* menu;
    const char* item;
    // Connected to the action's triggered signal; null only for the practice menus, whose items
    // come from kRufeItems or kAntwortenItems.
    void (Tfrm_main::*run)();
};
}  // namespace

// station_ is built from settings_folder_ and lock_ after they have been moved in, which works
// because both are declared before station_ in the header. close_ is declared last and gets
// finish_saving as its third callback.
Tfrm_main::Tfrm_main(InstanceLock lock, QString settings_folder, DeviceHost& host, QWidget* parent)
    : QMainWindow(parent),
      lock_(std::move(lock)),
      settings_folder_(std::move(settings_folder)),
      host_(host),
      station_(settings_folder_, lock_.digit(), screen_width()),
      close_(*this, {[] {}, [] { return false; }, [this] { finish_saving(); }}) {
    setObjectName(QStringLiteral("Tfrm_main"));
    QFont window_font(QStringLiteral("DejaVu Sans"));
    window_font.setPixelSize(11);
    setFont(window_font);

    // Must come before any settings are read below.
    station_.load();
    Settings& s = station_.settings();

    mdi_ = new QMdiArea(this);
    mdi_->setBackground(QColor(96, 110, 128));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    set_default_arrangement();   // the main window; stored geometry replaces it below
    // The position is used as stored and only the size is clamped, e.g. a stored width of 50
    // becomes 200.
    if (s.has(kWindowsSection, "MAIN_WIDTH") && s.has(kWindowsSection, "MAIN_HEIGHT"))
        setGeometry(s.integer(kWindowsSection, "MAIN_left"), s.integer(kWindowsSection, "MAIN_TOP"),
                    std::max(200, s.integer(kWindowsSection, "MAIN_WIDTH")),
                    std::max(150, s.integer(kWindowsSection, "MAIN_HEIGHT")));

    text_ = new Tfrm_text(s, *mdi_, QStringLiteral("Klartextausgabe"));
    controller_ = new Tfrm_controller(host_, station_);
    controller_->device().start_noise_if_open();   // the receiver noise of an open squelch
    // Each received call re-runs refresh_rufe, so the enabled state of "Rufe" is checked again
    // against the current channel group.
    controller_->device().on_receive = [this] { refresh_rufe(); };
    station_.set_text_output(text_);
    // "Routine" goes through the exchange file unmarked, so this station hears it too.
    routine_sink_ = [this](const AukletCallRecord& call) { station_.exchange().append(call, false); };
    mdi_->addSubWindow(controller_);
    // Joining the area brings back the close button; the device window can only be minimised.
    controller_->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    // A default placement; device_first_activation replaces it with the stored geometry, if any.
    controller_->setGeometry(5, 5, Tfrm_controller::kDefaultWidth, Tfrm_controller::kDefaultHeight);
    controller_->show();
    auto* extras_key = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E), controller_);
    // The shortcut fires only while focus is in the device window or one of its children.
    extras_key->setContext(Qt::WidgetWithChildrenShortcut);
    connect(extras_key, &QShortcut::activated, this, &Tfrm_main::toggle_extras);

    // Must come before set_black_white, which looks up "Extras/S/W" through action() and would get
    // nullptr without the menus.
    build_menus();
    set_black_white(s.integer(kController, "COLOR") == 1);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &Tfrm_main::window_activated);
    // The device window is activated once at start, without a click.
    mdi_->setActiveSubWindow(controller_);
    // Covers the case where setActiveSubWindow emitted no activation signal. If it did,
    // device_activated_ makes this second call do nothing.
    device_first_activation();
    refresh_rufe();
}

Tfrm_main::~Tfrm_main() = default;

void Tfrm_main::build_menus() {
    // Rows appear on the bar in this order. Rows with the same menu title share one menu.
    static const MenuRow kRows[] = {
        {"Beenden", nullptr, &Tfrm_main::ask_and_close},
        {"&Rufe", nullptr, nullptr},
        {"&Antworten", nullptr, nullptr},
        {"&Einstellungen", nullptr, &Tfrm_main::open_settings_dialog},
        {"Fenster", "Auf Standard setzen", &Tfrm_main::set_default_arrangement},
        {"E&xtras", "&Bildschirmcopy", &Tfrm_main::copy_display},
        {"E&xtras", "S/W", &Tfrm_main::toggle_black_white},
        {"&Hilfe", "&Info", &Tfrm_main::show_info},
    };
    // Keys in actions_ and menu lookups use titles without '&', so "E&xtras" is found as "Extras".
    auto plain = [](QString s) { return s.remove('&'); };
    for (const MenuRow& row : kRows) {
        const QString title = QString::fromUtf8(row.menu);
        // Rows with a handler but no item, such as "Beenden" and "&Einstellungen", become actions
        // on the bar itself, keyed by their bare title.
        if (!row.item && row.run) {
            QAction* a = menuBar()->addAction(title);
            actions_.insert(plain(title), a);
            connect(a, &QAction::triggered, this, row.run);
            continue;
        }
        // Reuses a menu made by an earlier row, so both "E&xtras" rows land in one menu.
        QMenu* m = menu(plain(title));
        if (!m) m = menuBar()->addMenu(title);
        if (row.item) {
            QAction* a = add_menu_item(m, QString::fromUtf8(row.item));
            actions_.insert(plain(title) + '/' + plain(row.item), a);
            connect(a, &QAction::triggered, this, row.run);
            continue;
        }
        // A practice menu titled anything other than "Rufe" gets the Antworten items.
        const bool rufe = plain(title) == QStringLiteral("Rufe");
        const auto items = rufe ? std::span<const PracticeItem>(kRufeItems) : std::span<const PracticeItem>(kAntwortenItems);
        for (const PracticeItem& item : items) {
            QAction* a = add_menu_item(m, QString::fromLatin1(item.path));
            actions_.insert(plain(title) + '/' + QString::fromLatin1(item.path), a);
            // Copied so the lambda captures the value, not a reference to the loop variable.
            const Practice kind = item.kind;
            connect(a, &QAction::triggered, this, [this, kind] { inject(kind); });
        }
    }

    // The check state holds the colour mode that black_white() reads.
    action(QStringLiteral("Extras/S/W"))->setCheckable(true);
    extras_ = menu(QStringLiteral("Extras"));
    // The visibility of Extras is decided in three steps. First comes the test switch. Then, since
    // on is passed by reference, TEST/SW in the program's ini can replace it. Finally a stored
    // EXTRAS option wins, and toggle_extras writes that option.
    bool on = test_switch_on(settings_folder_);
    ini_read_bool(quill_ini(program_folder()), QStringLiteral("TEST"), QStringLiteral("SW"), on);
    const Settings& s = station_.settings();
    if (s.has(kOptions, "EXTRAS")) on = s.flag(kOptions, "EXTRAS");
    show_extras(on);
}

// F12 is "Bildschirmcopy" while "Extras" shows; otherwise it reaches the radio, which leaves its screen.
void Tfrm_main::show_extras(bool on) {
    extras_->menuAction()->setVisible(on);
    action(QStringLiteral("Extras/Bildschirmcopy"))->setShortcut(on ? QKeySequence(Qt::Key_F12) : QKeySequence());
}

// Returns nullptr for an unknown path. The callers in this file dereference the result directly,
// so their paths must match the menu table.
QAction* Tfrm_main::action(const QString& path) const { return actions_.value(path, nullptr); }

QMenu* Tfrm_main::menu(const QString& title) const { return menu_by_title(menuBar(), title); }

void Tfrm_main::update_caption() { setWindowTitle(station_.caption()); }

// Called on every activation; the flags inside make each first-activation step run once.
void Tfrm_main::window_activated(QMdiSubWindow* window) {
    if (window == controller_) device_first_activation();
    if (window == text_) text_first_activation();
}

void Tfrm_main::device_first_activation() {
    if (device_activated_) return;
    device_activated_ = true;
    station_.read_device_keys([this](int n) { return host_.random(n); });
    const Settings& s = station_.settings();
    // The stored geometry is applied only when both width and height exist, with the size clamped
    // to at least 100 by 60.
    if (s.has(kWindowsSection, "CONTROLLER_WIDTH") && s.has(kWindowsSection, "CONTROLLER_HEIGHT"))
        controller_->setGeometry(s.integer(kWindowsSection, "CONTROLLER_left"), s.integer(kWindowsSection, "CONTROLLER_TOP"),
                                 std::max(100, s.integer(kWindowsSection, "CONTROLLER_WIDTH")),
                                 std::max(60, s.integer(kWindowsSection, "CONTROLLER_HEIGHT")));
    controller_->activate();
    open_exchange();
    update_caption();
}

void Tfrm_main::open_exchange() {
    // Remembered so that after_settings_dialog can tell whether the folder has changed.
    exchange_folder_ = station_.exchange_folder();
    station_.exchange().open(exchange_folder_);   // closes the old reader first
}

// Once: a click on the window later must not snap it back to where it was at the last close.
void Tfrm_main::text_first_activation() {
    if (text_activated_) return;
    text_activated_ = true;
    const Settings& s = station_.settings();
    if (s.has(kWindowsSection, "TEXT_WIDTH") && s.has(kWindowsSection, "TEXT_HEIGHT"))
        text_->setGeometry(s.integer(kWindowsSection, "TEXT_left"), s.integer(kWindowsSection, "TEXT_TOP"),
                           std::max(100, s.integer(kWindowsSection, "TEXT_WIDTH")),
                           std::max(60, s.integer(kWindowsSection, "TEXT_HEIGHT")));
}

void Tfrm_main::refresh_rufe() {
    menu(QStringLiteral("Rufe"))->menuAction()->setEnabled(station_.channel_group() != kChannelGroupAtis);
}

void Tfrm_main::inject(Practice kind) {
    // DSC-only items do nothing unless the channel group is DSC.
    if (practice_dsc_only(kind) && station_.channel_group() != kChannelGroupDsc) return;
    const Settings& s = station_.settings();
    PracticeInput in;
    in.own_mmsi = station_.own_mmsi();
    in.individuals = station_.book().individuals;
    in.transmitted = &station_.logs().transmitted;
    in.own_position = own_position(s);
    // Wall clock paired with the UTC difference from the settings.
    in.clock = {host_.wall_clock(), s.integer(kController, "UTC")};
    in.random = [this](int n) { return host_.random(n); };
    const std::optional<AukletCallRecord> call = build_practice_call(kind, in);
    // When build_practice_call yields no call, the menu item has no effect.
    if (!call) return;
    if (kind == Practice::Routine) {
        // Through the exchange file, like a call of another station.
        if (routine_sink_ && directory_exists(station_.exchange_folder())) routine_sink_(*call);
        return;
    }
    station_.pending() = {*call, true};   // overwrites a call not yet taken
}

void Tfrm_main::open_settings_dialog() {
    Tfrm_Einstellungen dialog(station_.settings(), [this] { open_reset_dialog(); }, this);
    // The colour is taken over only on Accepted.
    if (dialog.exec_with(black_white()) == QDialog::Accepted) set_black_white(dialog.black_white());
    // Runs for both OK and cancel.
    after_settings_dialog();
}

bool Tfrm_main::noise_running() const { return controller_->device().noise_running(); }

void Tfrm_main::after_settings_dialog() {
    update_caption();
    refresh_rufe();
    // Before the first device activation the exchange is not reopened here, because
    // device_first_activation will open it. Afterwards it is reopened only when the folder has
    // changed.
    if (device_activated_ && station_.exchange_folder() != exchange_folder_) open_exchange();
    const Settings& s = station_.settings();
    // The noise sound is switched only while noise is running: OTHERBEEP on plays it, off stops
    // it.
    if (!noise_running()) return;
    if (s.flag(kController, "OTHERBEEP"))
        play_sound(host_, s, Sound::Noise);
    else
        stop_sound(host_, Sound::Noise);
}

void Tfrm_main::open_reset_dialog() {
    Tfrm_reset dialog(this);
    // ask() returns nothing on "Abbruch", so nothing is reset.
    if (const std::optional<ResetChoice> choice = dialog.ask())
        apply_reset(*choice, station_.book(), station_.logs(), station_.settings());
}

void Tfrm_main::set_default_arrangement() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Screens up to 630 px tall get their height minus 20, e.g. 600 gives 580. Taller screens get
    // 627.
    const int height = screen.height() <= 630 ? screen.height() - 20 : 627;
    // Restores a maximised or minimised window first, so that move and resize take effect.
    showNormal();
    // Instance '2' sits at x 655, to the right of a 593-wide window at x 1.
    move(lock_.digit() == QChar('2') ? 655 : 1, 1);
    resize(593, height);
    if (!controller_ || !text_) return;   // at start: the main window only
    controller_->showNormal();
    controller_->setGeometry(5, 5, Tfrm_controller::kDefaultWidth, Tfrm_controller::kDefaultHeight);
    text_->showNormal();
    text_->setGeometry(5, 312, 563, 240);
}

bool Tfrm_main::extras_visible() const { return extras_->menuAction()->isVisible(); }

void Tfrm_main::toggle_extras() {
    const bool on = !extras_visible();
    show_extras(on);
    // Stored, so it overrides the ini values at the next start.
    station_.settings().store_flag(kOptions, "EXTRAS", on);
}

bool Tfrm_main::black_white() const { return action(QStringLiteral("Extras/S/W"))->isChecked(); }

void Tfrm_main::set_black_white(bool on) {
    action(QStringLiteral("Extras/S/W"))->setChecked(on);
    controller_->set_black_white(on);
}

// For a checkable action, Qt flips the check before triggered is emitted, so this only forwards
// the new state.
void Tfrm_main::toggle_black_white() { controller_->set_black_white(black_white()); }

void Tfrm_main::copy_display() { QGuiApplication::clipboard()->setImage(controller_->display_picture()); }

void Tfrm_main::show_info() {
    Tfrm_info(program_icon(), QString::fromLatin1(kProduct),
              QString::fromLatin1(kVersion), this)
        .exec();
}

void Tfrm_main::ask_and_close() {
    if (question_box(this, QStringLiteral("Programm beenden"))) request_close();
}

void Tfrm_main::request_close() { close_.request(); }

// The title-bar close and "Beenden" both end up in close_, which runs finish_saving.
void Tfrm_main::closeEvent(QCloseEvent* event) { close_.close_event(event); }

void Tfrm_main::finish_saving() {
    Settings& s = station_.settings();
    // Makes the saved geometry the normal one, not that of a maximised or minimised window.
    showNormal();
    s.set_int(kWindowsSection, "MAIN_TOP", y());
    s.set_int(kWindowsSection, "MAIN_left", x());
    s.set_int(kWindowsSection, "MAIN_HEIGHT", height());
    s.set_int(kWindowsSection, "MAIN_WIDTH", width());
    text_->save_placement();   // leaves it normal
    controller_->showNormal();
    // Key names, including the lower-case "_left", must match those read in the constructor and in
    // the first-activation methods.
    const auto store = [&s](const QString& prefix, const QRect& r) {
        s.set_int(kWindowsSection, prefix + "_TOP", r.y());
        s.set_int(kWindowsSection, prefix + "_left", r.x());
        s.set_int(kWindowsSection, prefix + "_HEIGHT", r.height());
        s.set_int(kWindowsSection, prefix + "_WIDTH", r.width());
    };
    store(QStringLiteral("CONTROLLER"), controller_->geometry());
    store(QStringLiteral("TEXT"), text_->geometry());
    // Runs after all geometries are set, so they are included in the save.
    station_.save();
    write_program_path(settings_folder_);
    // The lock is released before programEnded is emitted.
    lock_.release();
    emit programEnded();
}

}  // namespace navlo::auklet
