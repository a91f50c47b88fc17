/*
 * Sets up and runs the frame window of one instance. The constructor loads the settings file
 * chosen by the instance digit, places the frame, creates the plain-text and device windows in the
 * work area, builds the menus, loads the call memory from the lock's file and opens the exchange.
 * The practice menus build calls and answers from a PracticeContext snapshot and inject them into
 * the exchange channel, but only while practice_allowed holds. Every way of closing goes through
 * close_: it asks the engine to stop, waits for engineFinished, then runs finish_saving, which
 * saves geometry, settings and call memory, closes the exchange and emits programEnded.
 */
#include "tfrm_main.h"

#include "device/basetools.h"
#include "device/files.h"
#include "device/ini_file.h"
#include "device/station_settings.h"
#include "device/trace.h"
#include "tfrm_controller.h"
#include "pictures.h"
#include "ui/help_page.h"
#include "ui/key_forwarding.h"
#include "ui/screen_area.h"
#include "ui/sound_player.h"
#include "ui/tfrm_sys.h"
#include "ui/tfrm_info.h"
#include "ui/tfrm_text.h"
#include "ui/frame_close.h"
#include "ui/trainer_frame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>

namespace navlo::gannet {

namespace {
// Settings section holding the device window's CTR_* geometry keys, read in the constructor and
// written in save_state.
const QString kWindows = QStringLiteral("Windows");

// The practice menus as data: menu path and what the item injects.
const PracticeCallItem kRufe[] = {
    {"Individual call/Routine", PracticeCall::IndividualRoutine},
    {"Individual call/Safety", PracticeCall::IndividualSafety},
    {"All Ships call", PracticeCall::AllShips},
    {"Position request", PracticeCall::PositionRequest},
    {"Position Report", PracticeCall::PositionReport},
    {"Group Call", PracticeCall::GroupCall},
    {"Polling Request", PracticeCall::PollingRequest},
    {"Distress call", PracticeCall::DistressCall},
    {"Distress Relay", PracticeCall::DistressRelay},
};
// Like kRufe, each path is registered under its menu's title, here as "Antworten/" plus the path.
const PracticeAnswerItem kAntworten[] = {
    {"Position reply", PracticeAnswer::PositionReply},
    {"Individual Call/Able", PracticeAnswer::IndividualAble},
    {"Individual Call/Unable", PracticeAnswer::IndividualUnable},
    {"Distress acknowledge", PracticeAnswer::DistressAcknowledge},
    {"Polling Reply", PracticeAnswer::PollingReply},
};

}  // namespace

// settings_ uses lock_ and settings_folder_, which are declared and so initialised before it; the
// digit picks both the schema and the file name, so each instance has its own settings file.
// close_ gets, in this order, how to ask the engine to stop, how to ask whether it still runs and
// what to do once it has returned.
Tfrm_Main::Tfrm_Main(InstanceLock lock, QString settings_folder, DeviceHost& host, QWidget* parent)
    : QMainWindow(parent),
      lock_(std::move(lock)),
      settings_folder_(std::move(settings_folder)),
      host_(host),
      settings_(gannet_settings_schema(lock_.digit()),
                settings_folder_ + settings_file_name(QStringLiteral("GANNET"), lock_.digit())),
      channel_(QString::fromLatin1(kExchangeFileName), RecordFormat::Gannet116),
      close_(*this, {[this] { controller_->stop_engine(); }, [this] { return controller_->engine_running(); },
                     [this] { finish_saving(); }}) {
    trace_line(QStringLiteral("1"));
    setObjectName(QStringLiteral("Tfrm_Main"));
    // Loaded before place_window and the device window's geometry below, both of which read from
    // it.
    settings_.load();
    mdi_ = new QMdiArea(this);
    mdi_->setBackground(QColor(96, 110, 128));
    // A child window outside the work area stays reachable.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    place_window();

    // Created before the device window, which takes the text window by reference, and before the
    // channel is given it as output.
    text_ = new Tfrm_text(settings_, *mdi_);
    channel_.set_output(text_);
    // The device window gets a function rather than a path, so it sees a RirezPath changed later
    // in the settings dialog.
    controller_ = new Tfrm_controller(host_, settings_, lists_, channel_, *text_, [this] { return exchange_directory(); });
    mdi_->addSubWindow(controller_);
    // Joining the area brings back the close button; the device window can only be minimised.
    controller_->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    const ControllerSize initial = controller_initial_size(QGuiApplication::primaryScreen()->geometry().width());
    controller_->resize(initial.width, initial.height);
    // Defaults for a missing stored size come from the frame's height that place_window has just
    // set; the default width also depends on the height chosen.
    const int frame_h = height();
    const int ctr_h = settings_.has(kWindows, "CTR_HEIGHT") ? settings_.integer(kWindows, "CTR_HEIGHT")
                                                             : controller_default_height(frame_h);
    const int ctr_w = settings_.has(kWindows, "CTR_WIDTH") ? settings_.integer(kWindows, "CTR_WIDTH")
                                                            : controller_default_width(frame_h, ctr_h);
    // Stored sizes are raised to at least 420 by 360: a stored width of 300 becomes 420, a stored
    // height of 500 stays 500.
    controller_->setGeometry(settings_.integer(kWindows, "CTR_LEFT"), settings_.integer(kWindows, "CTR_TOP"),
                             std::max(420, ctr_w), std::max(360, ctr_h));
    // The first showing is what starts the device engine, 100 ms later.
    controller_->show();
    // The device loop is on the stack while it runs: the frame ends after it returned.
    connect(controller_, &Tfrm_controller::engineFinished, this, [this] { close_.engine_returned(); });

    // The menu lambdas reach controller_ and text_, so the menus are built only after both windows
    // exist.
    build_menus();
    update_caption();
    // The lock's file also carries the call memory: twice kListSize records in the Gannet116
    // format.
    lists_.load_memory(lock_.read_records(RecordFormat::Gannet116, 2 * kListSize));
    // The call memory is written whenever a call comes, goes or is deleted, so
    // a killed program loses nothing. InstanceLock writes it in place on the
    // locked descriptor: a temporary file renamed over it would carry the
    // lock away to a deleted file and let another start take this digit.
    lists_.on_changed = [this] { lock_.write_records(lists_.memory_records(), RecordFormat::Gannet116); };

    // The card is used only when the setting asks for it and confirm_sound_card agrees; the result
    // is stored back as a session-only flag.
    sound_card_ = settings_.flag("Computer", "SoundCard") && navlo::confirm_sound_card();
    settings_.set_flag_for_session("Computer", "SoundCard", sound_card_);

    // Opened last, once settings and call memory are in place; the directory is RirezPath or, when
    // that is empty, the settings folder.
    channel_.open_exchange(exchange_directory());
    // Keys typed anywhere in the frame work the radio.
    new KeyForwarding(*this, [this] { return controller_->panel(); }, [](QWidget*) { return false; });
}

Tfrm_Main::~Tfrm_Main() = default;

QString Tfrm_Main::exchange_directory() const {
    const QString dir = settings_.text("Computer", "RirezPath");
    return dir.isEmpty() ? settings_folder_ : dir;
}

// Example: a 1920 by 1080 screen with a 40-pixel taskbar at the top gives h = (1080 - 40) / 2 =
// 520; instance 1 gets top 40, instance 2 gets top 560. The taskbar height is taken off h wherever
// the bar lies, but is added to top only when the bar starts at the top edge.
void Tfrm_Main::place_window() {
    // Two instances share the screen: the first in the upper half, the second below it.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const TaskbarArea bar = taskbar_area();
    const int h = (screen.height() - bar.height) / 2;
    int top = (lock_.digit() == QChar('2') ? h : 0) + (bar.height > 0 && bar.top == 0 ? bar.height : 0);
    int left = bar.width > 0 && bar.left == 0 ? bar.width + 1 : 0;
    int width = screen.width() - bar.width, height = h;

    restore_frame_geometry(*this, settings_, QRect(left, top, width, height), screen);
}

// Called again after the settings dialog, so a changed MMSI shows at once.
void Tfrm_Main::update_caption() {
    setWindowTitle(QStringLiteral("Navlo HZ9     (") + lock_.digit() + QStringLiteral(")     MMSI: ") +
                   settings_.text("Controller", "MMSI"));
}

// QMap::value with a default gives nullptr for a path never registered.
QAction* Tfrm_Main::action(const QString& path) const { return actions_.value(path, nullptr); }

QMenu* Tfrm_Main::menu(const QString& title) const { return menu_by_title(menuBar(), title); }

void Tfrm_Main::build_menus() {
    // Registers each item under its menu title with the ampersands removed: "&Rufe" and "Group
    // Call" give the key "Rufe/Group Call".
    auto add = [this](QMenu* m, const QString& path) {
        QAction* a = add_menu_item(m, path);
        actions_.insert(QString(m->title()).remove('&') + '/' + path, a);
        return a;
    };

    // Each window entry restores a minimised window before activating it.
    QMenu* fenster = menuBar()->addMenu(QStringLiteral("&Fenster"));
    connect(add(fenster, "Controller"), &QAction::triggered, this, [this] {
        controller_->showNormal();
        mdi_->setActiveSubWindow(controller_);
    });
    connect(add(fenster, "Klartextausgabe"), &QAction::triggered, this, [this] {
        text_->showNormal();
        mdi_->setActiveSubWindow(text_);
    });
    // Puts the device window back to a fixed place and size, 742 by 560 at (200, 1), whatever was
    // stored.
    connect(add(fenster, QString::fromUtf8("Zurücksetzen")), &QAction::triggered, this, [this] {
        controller_->showNormal();
        controller_->setGeometry(200, 1, 742, 560);
    });

    // The top-level actions Einstellungen and Beenden have no menu, so their keys carry no prefix.
    QAction* einstellungen = menuBar()->addAction(QStringLiteral("&Einstellungen"));
    actions_.insert(QStringLiteral("Einstellungen"), einstellungen);
    connect(einstellungen, &QAction::triggered, this, &Tfrm_Main::open_settings_dialog);

    QMenu* rufe = menuBar()->addMenu(QStringLiteral("&Rufe"));
    for (const PracticeCallItem& item : kRufe) {
        const PracticeCall kind = item.kind;
        connect(add(rufe, item.path), &QAction::triggered, this, [this, kind] { inject_practice_call(kind); });
    }
    // Refreshed each time Rufe opens and once now; inject_practice_call repeats the same test, so
    // triggering the action directly through action() still does nothing when no group call is
    // possible.
    auto update_group_item = [this] {
        action(QStringLiteral("Rufe/Group Call"))->setEnabled(group_call_possible(group_table(settings_)));
    };
    connect(rufe, &QMenu::aboutToShow, this, update_group_item);
    update_group_item();

    QMenu* antworten = menuBar()->addMenu(QStringLiteral("&Antworten"));
    for (const PracticeAnswerItem& item : kAntworten) {
        const PracticeAnswer kind = item.kind;
        connect(add(antworten, item.path), &QAction::triggered, this, [this, kind] { inject_practice_answer(kind); });
    }

    // Hidden unless the classroom computer is switched to test mode.
    QMenu* sonder = menuBar()->addMenu(QStringLiteral("Sonderfunktionen"));
    // Ctrl+P copies the display without opening the menu.
    QAction* clip = add(sonder, "Controller in Zwischenablage");
    clip->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(clip, &QAction::triggered, this, &Tfrm_Main::copy_display_to_clipboard);
    connect(add(sonder, "Controller als BMP"), &QAction::triggered, this, &Tfrm_Main::save_display_dialog);
    QAction* bw = add(sonder, "S/W");
    bw->setCheckable(true);
    connect(bw, &QAction::toggled, this, [this](bool on) { controller_->set_black_white(on); });
    QAction* dev = add(sonder, "Entwickler-Modus");
    dev->setCheckable(true);
    connect(dev, &QAction::toggled, this, [this](bool on) { controller_->set_developer_mode(on); });
    sonder->menuAction()->setVisible(test_switch_on(settings_folder_));
    addActions(sonder->actions());   // the short-cut works while the menu is hidden

    QMenu* hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    connect(add(hilfe, "Info"), &QAction::triggered, this, [this] { Tfrm_info(program_icon(), QStringLiteral("Navlo ROVU9"), QString::fromLatin1(kVersion), this).exec(); });
    QAction* help = add(hilfe, "Hilfe");
    help->setShortcut(QKeySequence(Qt::Key_F1));
    // Help is offered only when a Hilfe/GANNET file is found in the program folder, matched
    // without regard to case.
    help->setVisible(!find_file_nocase(program_folder(), QStringLiteral("Hilfe/GANNET")).isEmpty());
    connect(help, &QAction::triggered, this, [this] { show_help_page(this, QStringLiteral("GANNET"), QStringLiteral("Inhalt")); });

    QAction* beenden = menuBar()->addAction(QStringLiteral("&Beenden"));
    actions_.insert(QStringLiteral("Beenden"), beenden);
    connect(beenden, &QAction::triggered, this, &Tfrm_Main::request_close);
}

// Practice traffic needs the device on and its channel mode at 1; both are asked of the device
// window each time.
bool Tfrm_Main::practice_allowed() const {
    // A call still pending would be overwritten unseen: wait until the device took it over.
    return controller_->device_on() && controller_->channel_mode() == 1 && !channel_.call_pending();
}

// sent and builder point into this frame's members, so a context must not outlive the frame;
// random draws go through the host.
PracticeContext Tfrm_Main::practice_context() {
    PracticeContext ctx;
    ctx.own_mmsi = settings_.text("Controller", "MMSI");
    ctx.groups = group_table(settings_);
    ctx.sent = &lists_.sent;
    ctx.own_position = read_own_position(settings_);
    ctx.now = host_.wall_clock();
    ctx.utc_offset = settings_.integer("Controller", "UTCSETTIME");
    ctx.random = [this](int n) { return host_.random(n); };
    ctx.builder = &builder_;
    ctx.own_alert_waiting = controller_->device().distress_waiting();
    return ctx;
}

// Does nothing, without any message, when practice is not allowed or no group is set up for a
// group call.
void Tfrm_Main::inject_practice_call(PracticeCall kind) {
    if (!practice_allowed()) return;
    if (kind == PracticeCall::GroupCall && !group_call_possible(group_table(settings_))) return;
    PracticeContext ctx = practice_context();
    channel_.inject(practice_call(kind, ctx));
}

void Tfrm_Main::inject_practice_answer(PracticeAnswer kind) {
    if (!practice_allowed()) return;
    PracticeContext ctx = practice_context();
    // The answer is built from the current state of the lists, so it may come back as an empty
    // slot.
    const CallRecord call = practice_answer(kind, ctx);
    if (call.is_empty_slot()) return;   // nothing to answer
    // The coast station's acknowledgement of a distress alert is heard by every trainer.
    if (kind == PracticeAnswer::DistressAcknowledge) channel_.append_call(call);
    // The acknowledgement is both appended to the exchange and injected into this instance.
    channel_.inject(call);
}

// Example: "alarm" plays "alarm.wav" on the beep player.
void Tfrm_Main::sbeep(const QString& name) { host_.play_sound(kBeepPlayer, name + QStringLiteral(".wav")); }

// The exchange is reopened only when the dialog is accepted, since the directory may have changed;
// the caption is refreshed even after a cancel.
void Tfrm_Main::open_settings_dialog() {
    SysDialogOptions options;
    options.help_folder = QStringLiteral("GANNET");
    options.confirm_sound_card = [] { return navlo::confirm_sound_card(); };
    options.exchange_fallback = settings_folder_;   // the same as at start
    Tfrm_sys dialog(settings_, options, this);
    // Beside the radio, so that a call arriving meanwhile is seen.
    dialog.adjustSize();
    // The radio's rectangle in screen coordinates; the dialog's size is grown by a guessed frame
    // of 8, 32, 8 and 8 pixels, so a 400 by 300 dialog is placed as 416 by 340.
    const QRect radio(controller_->mapToGlobal(QPoint(0, 0)), controller_->size());
    const QMargins decoration(8, 32, 8, 8);   // the window manager's frame, not known before showing
    // The radio's centre can lie off every screen, for instance when the window is dragged partly
    // away; the primary screen is used then.
    const QScreen* screen = QGuiApplication::screenAt(radio.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QPoint at = place_beside(radio, dialog.size().grownBy(decoration), screen->availableGeometry());
    dialog.move(at);
    // The dialog is told which exchange file is in use at the moment.
    if (dialog.exec_with(channel_.active_file()) == QDialog::Accepted) {
        sound_card_ = settings_.flag("Computer", "SoundCard");
        channel_.close_exchange();
        channel_.open_exchange(exchange_directory());
    }
    update_caption();
}

QImage Tfrm_Main::framed_display(int width, int height, int offset) const {
    return navlo::framed_display(controller_->display_image(), width, height, offset);
}

// The clipboard copy is a fixed 331 by 187 picture with the display offset by 3.
void Tfrm_Main::copy_display_to_clipboard() { QGuiApplication::clipboard()->setImage(framed_display(331, 187, 3)); }

bool Tfrm_Main::save_display_bmp(const QString& file) const {
    // The file gets the display at its design size with no offset.
    return framed_display(Tfrm_controller::kDisplayWidth, Tfrm_controller::kDisplayHeight, 0).save(file, "BMP");
}

void Tfrm_Main::save_display_dialog() {
    navlo::save_display_dialog(this, QStringLiteral("Controller als BMP"), QStringLiteral("Controller.BMP"), settings_folder_,
                               [this](const QString& file) { return save_display_bmp(file); });
}

// Returns the result of saving the call memory and releasing the lock; the settings save before it
// reports nothing.
bool Tfrm_Main::save_state() {
    trace_line(QStringLiteral("C1"));
    store_frame_geometry(*this, settings_);
    // Restores a minimised device window first, so the geometry stored is its normal placement and
    // not that of its icon.
    controller_->showNormal();
    settings_.set_int(kWindows, "CTR_TOP", controller_->y());
    settings_.set_int(kWindows, "CTR_LEFT", controller_->x());
    settings_.set_int(kWindows, "CTR_HEIGHT", controller_->height());
    settings_.set_int(kWindows, "CTR_WIDTH", controller_->width());
    text_->save_placement();
    // Written before the call memory and the lock are released, while the instance still holds its
    // digit.
    settings_.save();   // with the device state the device keeps in the settings

    // Comes last because it gives up the instance lock, after which another start may take this
    // digit.
    return save_call_memory_and_release(lock_, lists_, RecordFormat::Gannet116, settings_folder_);
}

// The menu action and the frame's close button both go through close_, which decides when the
// frame may really close.
void Tfrm_Main::request_close() { close_.request(); }

void Tfrm_Main::closeEvent(QCloseEvent* event) { close_.close_event(event); }

// Runs only once the device loop has returned; the exchange is closed after saving and
// programEnded is the last step.
void Tfrm_Main::finish_saving() {
    save_state();
    channel_.close_exchange();
    trace_line(QStringLiteral("C5"));
    emit programEnded();
}

}  // namespace navlo::gannet
