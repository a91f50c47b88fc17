/*
 * Builds and runs the trainer's main frame. The settings are loaded first, then the exchange
 * channel and the engine that take them, then the radio and controller windows from the given
 * makers, the text window, the menus and the call memory. Menu items inject practice calls and
 * answers into the engine, save framed displays as BMP files or open the settings dialog, after
 * which the exchange is reopened. start_engine runs the engine's loop while a fast timer drives
 * key releases and ticks. Closing goes through close_, which marks the engine closing, waits for
 * it and then calls finish_saving to store windows, settings and call memory.
 */
#include "tfrm_main.h"

#include "frame_extension.h"

#include "device/files.h"
#include "device/fulmar_settings.h"
#include "device/trace.h"
#include "device/vhf_practice.h"
#include "controller_layout.h"
#include "tfrm_controller.h"
#include "tfrm_vhf.h"
#include "pictures.h"
#include "ui/help_page.h"
#include "ui/key_forwarding.h"
#include "ui/tfrm_info.h"
#include "ui/tfrm_sys.h"
#include "ui/tfrm_text.h"
#include "ui/frame_close.h"
#include "ui/trainer_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>

namespace navlo::fulmar {

namespace {
// Settings section of the window places and sizes.
const QString kWindows = QStringLiteral("Windows");

// The practice menus as data: menu path (with access keys) and what the item injects.
const PracticeCallItem kRufe[] = {
    {"&Individual call/&Routine", PracticeCall::IndividualRoutine},
    {"&Individual call/&Safety", PracticeCall::IndividualSafety},
    {"&All Ships call", PracticeCall::AllShips},
    {"&Position request", PracticeCall::PositionRequest},
    {"&Group Call", PracticeCall::GroupCall},
    {"&Distress call", PracticeCall::DistressCall},
    {"Distress &Relay", PracticeCall::DistressRelay},
};
const PracticeAnswerItem kAntworten[] = {
    {"&Position reply", PracticeAnswer::PositionReply},
    {"&Individual Call/&Able", PracticeAnswer::IndividualAble},
    {"&Individual Call/&Unable", PracticeAnswer::IndividualUnable},
    {"&Distress acknowledge", PracticeAnswer::DistressAcknowledge},
};

// Drops access-key marks: "&Individual call/&Routine" becomes "Individual call/Routine", the form
// used in action names.
QString plain(QString caption) { return caption.remove('&'); }


// Width of the primary screen, used for the settings defaults and the reduced-layout choice.
int screen_width() { return QGuiApplication::primaryScreen()->geometry().width(); }

// The engine reads its tables when it is made: the settings are loaded first.
Settings loaded(Settings s) {
    s.load();
    return s;
}

}  // namespace

// Fulmar's makers: controller and radio windows with the reduced flag passed on, and no extension
// set.
WindowMakers fulmar_window_makers() {
    return {[](VhfEngine& e, bool reduced) -> DeviceSubWindow* { return new Tfrm_controller(e, reduced); },
            [](VhfEngine& e, bool reduced) -> DeviceSubWindow* { return new Tfrm_VHF(e, reduced); }};
}

// lock_ and settings_folder_ are used to make settings_, and settings_ is used by the engine, so
// their declaration order matters; close_ gets three callbacks: mark the engine closing, ask
// whether it still runs, and finish saving.
Tfrm_Main::Tfrm_Main(const Variant& variant, InstanceLock lock, QString settings_folder, DeviceHost& host,
                     const WindowMakers& makers, QWidget* parent)
    : QMainWindow(parent),
      variant_(variant),
      lock_(std::move(lock)),
      settings_folder_(std::move(settings_folder)),
      host_(host),
      settings_(loaded(Settings(fulmar_settings_schema(lock_.digit(), screen_width(), variant.resizable_windows),
                                settings_folder_ + settings_file_name(variant_.settings_program, lock_.digit())))),
      channel_(QString::fromLatin1(kExchangeFileName), RecordFormat::Vhf100),
      engine_(variant_, host_, settings_, channel_),
      sound_card_check_([] { return confirm_sound_card(); }),
      close_(*this, {[this] { engine_.set_closing(); }, [this] { return engine_.running(); }, [this] { finish_saving(); }}) {
    trace_line(QStringLiteral("1"));
    setObjectName(QStringLiteral("Tfrm_Main"));
    mdi_ = new QMdiArea(this);
    mdi_->setBackground(QColor(96, 110, 128));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    restore_frame_geometry(*this, settings_, QRect(0, 0, 800, 522), QGuiApplication::primaryScreen()->geometry());

    const QScreen* screen = QGuiApplication::primaryScreen();
    // Both device windows take the same reduced choice, from the SCALE setting, the screen width
    // and its logical DPI.
    const bool reduced = reduced_layout(settings_.text("WINDOWS", "SCALE"), screen_width(), screen->logicalDotsPerInch());
    // Radio first, then controller; they join the area in this order.
    radio_ = makers.radio(engine_, reduced);
    controller_ = makers.controller(engine_, reduced);
    for (QMdiSubWindow* w : std::initializer_list<QMdiSubWindow*>{radio_, controller_}) {
        mdi_->addSubWindow(w);
        // Joining the area brings back the close button; the device windows can only be minimised.
        w->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    }
    text_ = new Tfrm_text(settings_, *mdi_);
    // The text window receives both the channel's and the engine's text output.
    channel_.set_output(text_);
    engine_.set_text_output(text_);
    // Places are set from the settings before the windows are shown.
    place_children();
    radio_->show();
    controller_->show();

    build_menus();
    update_caption();
    // Call memory from the locked file, twice kListSize records.
    lists().load_memory(lock_.read_records(RecordFormat::Vhf100, 2 * kListSize));
    // The call memory is written whenever a list changes, in place on the locked file.
    lists().on_changed = [this] { lock_.write_records(lists().memory_records(), RecordFormat::Vhf100); };

    // The sound card counts only when the setting asks for it and the check confirms it; the
    // outcome is set for this session.
    const bool card = settings_.flag("Computer", "SoundCard") && sound_card_check_();
    settings_.set_flag_for_session("Computer", "SoundCard", card);

    // Opened before key forwarding and the timer are set up, in the configured directory or the
    // settings folder.
    channel_.open_exchange(exchange_directory());
    // Keys typed anywhere in the frame work the controller; the radio window keeps its own.
    new KeyForwarding(*this, [this] { return controller_->keyboard_target(); },
                      [this](QWidget* w) { return w == radio_ || radio_->isAncestorOf(w); });
    // A 9 ms precise timer; start_engine runs it only while the engine loop runs.
    fast_timer_.setInterval(9);
    fast_timer_.setTimerType(Qt::PreciseTimer);
    connect(&fast_timer_, &QTimer::timeout, this, [this] {
        // Releases are applied before the tick within the same timeout.
        controller_->apply_releases();
        engine_.tick();
    });
    if (makers.extension) {
        // Made last, when windows, menus and the exchange exist, as frame_built expects.
        extension_ = makers.extension(*this);
        extension_->frame_built();
    }
}

Tfrm_Main::~Tfrm_Main() = default;

QString Tfrm_Main::exchange_directory() const {
    // An empty setting falls back to the settings folder.
    const QString dir = settings_.text("Computer", "RirezPath");
    return dir.isEmpty() ? settings_folder_ : dir;
}

void Tfrm_Main::place_children() {
    // Positions always come from the settings; sizes only for resizable variants.
    controller_->move(settings_.integer(kWindows, "CTR_LEFT"), settings_.integer(kWindows, "CTR_TOP"));
    radio_->move(settings_.integer(kWindows, "VHF_LEFT"), settings_.integer(kWindows, "VHF_TOP"));
    // Stored sizes below 360 x 260 are raised: a stored width of 200 gives 360.
    if (variant_.resizable_windows) {
        // A damaged file must not leave a controller too small to use.
        controller_->resize(std::max(360, settings_.integer(kWindows, "CTR_WIDTH")),
                            std::max(260, settings_.integer(kWindows, "CTR_HEIGHT")));
    }
}

void Tfrm_Main::reset_windows() {
    // Fixed places: radio at (1, 1), controller at (444, 1) with 458 x 334; showNormal also brings
    // back minimised windows.
    radio_->move(1, 1);
    controller_->setGeometry(444, 1, 458, 334);
    for (QWidget* w : {static_cast<QWidget*>(radio_), static_cast<QWidget*>(controller_)}) w->showNormal();
}

void Tfrm_Main::splash_closed() {
    // Passed on only when an extension was made.
    if (extension_) extension_->splash_closed();
}

void Tfrm_Main::update_caption() {
    // Caption from the variant, the stored MMSI and the lock's digit; called again after the
    // settings dialog.
    setWindowTitle(frame_caption(variant_, settings_.text("Controller", "MMSI"), lock_.digit()));
}

// Keyed by plain path such as "Rufe/Group Call"; an unknown path gives null.
QAction* Tfrm_Main::action(const QString& path) const { return actions_.value(path, nullptr); }

QMenu* Tfrm_Main::menu(const QString& title) const {
    // Compares titles without access keys, so "Rufe" finds "&Rufe"; null when no menu matches.
    for (QAction* a : menuBar()->actions())
        if (a->menu() && plain(a->menu()->title()) == title) return a->menu();
    return nullptr;
}

void Tfrm_Main::show_child(QWidget* child) {
    // qobject_cast gives null for a child that is not a sub-window; then only showNormal runs.
    child->showNormal();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(child)) mdi_->setActiveSubWindow(sub);
}

QAction* Tfrm_Main::add_menu_action(QMenu* menu, const QString& path) {
    QAction* a = add_menu_item(menu, path);
    // Key is the menu title and the item path, both without access keys.
    actions_.insert(plain(menu->title()) + '/' + plain(path), a);
    return a;
}

void Tfrm_Main::build_menus() {
    auto add = [this](QMenu* m, const QString& path) { return add_menu_action(m, path); };
    // Items placed directly in the menu bar are keyed by their caption alone.
    auto top_action = [this](const QString& caption) {
        QAction* a = menuBar()->addAction(caption);
        actions_.insert(plain(caption), a);
        return a;
    };

    connect(top_action(QStringLiteral("&Beenden")), &QAction::triggered, this, &Tfrm_Main::request_close);
    connect(top_action(QStringLiteral("&Einstellungen")), &QAction::triggered, this, &Tfrm_Main::open_settings_dialog);

    QMenu* rufe = menuBar()->addMenu(QStringLiteral("&Rufe"));
    for (const PracticeCallItem& item : kRufe) {
        if (item.kind == PracticeCall::DistressCall) rufe->addSeparator();
        // The kind is copied so each lambda keeps its own item.
        const PracticeCall kind = item.kind;
        connect(add(rufe, item.path), &QAction::triggered, this, [this, kind] { inject_practice_call(kind); });
    }
    // Group Call is enabled only when the engine's group identities allow it; checked at build and
    // each time the menu opens.
    auto update_group_item = [this] {
        action(QStringLiteral("Rufe/Group Call"))->setEnabled(group_call_possible(engine_.group_identities()));
    };
    connect(rufe, &QMenu::aboutToShow, this, update_group_item);
    update_group_item();

    QMenu* antworten = menuBar()->addMenu(QStringLiteral("&Antworten"));
    for (const PracticeAnswerItem& item : kAntworten) {
        const PracticeAnswer kind = item.kind;
        connect(add(antworten, item.path), &QAction::triggered, this, [this, kind] { inject_practice_answer(kind); });
    }

    QMenu* fenster = menuBar()->addMenu(QStringLiteral("&Fenster"));
    connect(add(fenster, "&Controller"), &QAction::triggered, this, [this] { show_child(controller_); });
    connect(add(fenster, QString::fromUtf8("&Funkgerät")), &QAction::triggered, this, [this] { show_child(radio_); });
    // The text window's item caption comes from the variant.
    connect(add(fenster, variant_.text_window_item), &QAction::triggered, this, [this] { show_child(text_); });
    if (variant_.resizable_windows) {
        fenster->addSeparator();
        connect(add(fenster, QString::fromUtf8("Zurücksetzen")), &QAction::triggered, this, &Tfrm_Main::reset_windows);
    }

    // Hidden unless the classroom computer is switched to test mode.
    QMenu* sonder = menuBar()->addMenu(QStringLiteral("&Sonderfunktionen"));
    // Each save builds a fresh framed picture from the current display.
    connect(add(sonder, "&Controller"), &QAction::triggered, this, [this] {
        save_display([this] { return framed_controller(); }, QStringLiteral("Controller als BMP"),
                     QStringLiteral("Controller.BMP"));
    });
    connect(add(sonder, "&VHF"), &QAction::triggered, this, [this] {
        save_display([this] { return framed_radio(); }, QStringLiteral("VHF als BMP"), QStringLiteral("VHF.BMP"));
    });
    QAction* bw = add(sonder, "S/W");
    bw->setCheckable(true);
    connect(bw, &QAction::toggled, this, [this](bool on) {
        engine_.set_black_white(on);
        // Turning S/W off also sets the variant's LCD colour when the variant gives a non-zero
        // one.
        if (!on && variant_.unchecked_black_white_rgb) engine_.set_lcd_rgb(variant_.unchecked_black_white_rgb);
        // Both displays repaint so the new colours show at once.
        redraw_displays();
    });
    // Visibility is decided once, at build, from the test switch in the settings folder.
    sonder->menuAction()->setVisible(test_switch_on(settings_folder_));

    QMenu* hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    connect(add(hilfe, "&Info"), &QAction::triggered, this,
            [this] { Tfrm_info(program_icon(variant_), variant_.product_name, variant_.version, this).exec(); });
    QAction* help = add(hilfe, "&Hilfe");
    // F1 opens the help contents.
    help->setShortcut(QKeySequence(Qt::Key_F1));
    connect(help, &QAction::triggered, this,
            [this] { show_help_page(this, variant_.help_folder, QStringLiteral("Inhalt"), help_opener_); });
}

void Tfrm_Main::redraw_displays() {
    controller_->redraw();
    radio_->redraw();
}

void Tfrm_Main::inject_practice_call(PracticeCall kind) { fulmar::inject_practice_call(engine_, kind); }

void Tfrm_Main::inject_practice_answer(PracticeAnswer kind) { fulmar::inject_practice_answer(engine_, kind); }

QImage Tfrm_Main::framed_controller() const {
    const QImage display = controller_->display_image();
    // Five pixels added to each side length, with 3 as the last argument: a 233 x 65 display
    // becomes 238 x 70.
    return framed_display(display, display.width() + 5, display.height() + 5, 3);
}

QImage Tfrm_Main::framed_radio() const {
    const QImage display = radio_->display_image();
    return framed_display(display, display.width() + 5, display.height() + 5, 3);
}

void Tfrm_Main::save_display(const std::function<QImage()>& framed, const QString& title, const QString& name) {
    // The picture is made only when the dialog calls back with a file name; the callback returns
    // whether the BMP was written.
    navlo::save_display_dialog(this, title, name, settings_folder_,
                               [&framed](const QString& file) { return framed().save(file, "BMP"); });
}

void Tfrm_Main::open_settings_dialog() {
    SysDialogOptions options;
    options.help_folder = variant_.help_folder;
    options.has_atis = false;
    options.check_writable = false;
    const QString ctl = QStringLiteral("Controller");
    options.extra_options = {
        {QString::fromUtf8("Auswahlliste für Arbeitskanäle"), ctl, kOptionKal, {}},
        {QStringLiteral("Kanaleingabe bei Anruf an eine Küstenfunkstelle"), ctl, kOptionCkf, {}},
        {QStringLiteral("TX-Leiste über Call / Enter = Call und ENT"), ctl, kOptionTx, {}},
        {QStringLiteral("Version 2005"), ctl, kOption2005, {kOptionKal, kOptionCkf}},
    };
    options.confirm_sound_card = sound_card_check_;
    options.sound_card_failure_message = QStringLiteral("Soundkarte konnte nicht aktiviert werden.");
    options.exchange_fallback = settings_folder_;
    // The extension's boxes come after the four controller options.
    if (extension_) options.extra_options += extension_->settings_options();
    Tfrm_sys dialog(settings_, options, this);
    // Only on acceptance is the exchange closed and reopened, in the directory the dialog may have
    // changed; the extension hears of it after the reopening.
    if (dialog.exec_with(channel_.active_file()) == QDialog::Accepted) {
        channel_.close_exchange();
        channel_.open_exchange(exchange_directory());
        if (extension_) extension_->exchange_reopened(exchange_directory());
    }
    update_caption();   // the MMSI may have changed
}

void Tfrm_Main::start_engine() {
    // Does nothing while closing or while the engine already runs; the fast timer runs only for
    // the span of engine_.run().
    if (close_.closing() || engine_.running()) return;
    emit engineStarted();
    fast_timer_.start();
    engine_.run();
    fast_timer_.stop();
    close_.engine_returned();   // the frame ends only now, when closing
}

void Tfrm_Main::save_state() {
    trace_line(QStringLiteral("C1"));
    // Frame geometry first, then each child's place.
    store_frame_geometry(*this, settings_);
    settings_.set_int(kWindows, "CTR_TOP", controller_->y());
    settings_.set_int(kWindows, "CTR_LEFT", controller_->x());
    settings_.set_int(kWindows, "VHF_TOP", radio_->y());
    settings_.set_int(kWindows, "VHF_LEFT", radio_->x());
    if (variant_.resizable_windows) {
        settings_.set_int(kWindows, "CTR_WIDTH", controller_->width());
        settings_.set_int(kWindows, "CTR_HEIGHT", controller_->height());
    }
    // Text window, extension and engine store their own state before the settings are written.
    text_->save_placement();
    if (extension_) extension_->save_state();
    engine_.store_state();
    // Written at every end, as the file held it or as the set-up menu last stored it.
    settings_.set_text("Controller", "OFFSETTIME", settings_.text("Controller", "OFFSETTIME"));
    // Written after every value above is set, and before the call memory and lock.
    settings_.save();
    // Call memory is saved and the lock released last.
    save_call_memory_and_release(lock_, lists(), RecordFormat::Vhf100, settings_folder_);
}

void Tfrm_Main::request_close() { close_.request(); }

void Tfrm_Main::closeEvent(QCloseEvent* event) { close_.close_event(event); }

void Tfrm_Main::finish_saving() {
    // The extension's ending comes before save_state, which also asks the extension to store its
    // window places.
    if (extension_) extension_->program_ending();
    save_state();
    // The exchange closes only after everything is saved.
    channel_.close_exchange();
    trace_line(QStringLiteral("C5"));
    emit programEnded();
}

}  // namespace navlo::fulmar
