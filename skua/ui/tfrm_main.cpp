/*
 * Hosts the device trainer's windows, engine and menus. The constructor loads the settings and
 * then builds the text window, the outlets, the engine and the radio and controller in dependency
 * order. Menus are built last, so their lambdas can use every window. Engine callbacks reach the
 * windows through Outlets, and tick tells the caller how soon to call again. Closing runs through
 * `close_`: it stops the engine, waits for engineFinished, then calls finish_saving, which writes
 * every placement and the settings file and emits programEnded.
 */
#include "tfrm_main.h"

#include "device/files.h"
#include "pictures.h"
#include "skua_menus.h"
#include "tfrm_bedienteil.h"
#include "tfrm_controller.h"
#include "tfrm_funkgeraet.h"
#include "ui/help_page.h"
#include "ui/message_box.h"
#include "ui/tfrm_info.h"
#include "ui/tfrm_text.h"
#include "ui/trainer_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>

namespace navlo::skua {

namespace {

// The frame's geometry when the stored one is missing, out of range or on no screen.
const QRect kDefaultFrame(200, 99, 435, 380);
const QString kColoursAfterRestart = QStringLiteral("Die neuen Farbeinstellungen werden erst beim Neustart aktiviert");

int screen_width() { return QGuiApplication::primaryScreen()->geometry().width(); }
bool wide_screen() { return screen_width() >= 700; }

// A rectangle that overlaps any screen, even in part, counts as on screen.
bool on_some_screen(const QRect& r) {
    for (const QScreen* s : QGuiApplication::screens())
        if (s->geometry().intersects(r)) return true;
    return false;
}

// Where "Anordnen" puts the radio and the plain-text window.
struct Arrangement {
    QPoint radio;
    QRect text;
};
Arrangement arrangement() {
    // Screens narrower than 700 pixels put the radio partly off the left edge, at x -185, so it
    // fits beside the text window.
    if (wide_screen()) return {{0, 219}, {448, 219, 352, 305}};
    return {{-185, 200}, {264, 200, 375, 222}};
}

}  // namespace

// The engine's few outlets, all into the frame's windows and settings.
struct Tfrm_main::Outlets : SkuaOutlets {
    Tfrm_main& frame;
    explicit Outlets(Tfrm_main& f) : frame(f) {}
    void radio_channel_changed(int channel) override { frame.radio_->show_channel(channel); }
    void transmit_lamp(bool on) override { frame.radio_->set_transmit_lamp(on); }
    void message_box(const QString& text) override { info_box(&frame, text); }
    // Writes the clock offset to the settings as text under UHR_OFFSET in the options section.
    void store_clock_offset(std::int64_t seconds) override {
        frame.settings_.store_text(key::kOptions, QStringLiteral("UHR_OFFSET"), QString::number(seconds));
    }
};

// `close_` gets three steps: ask the engine to quit, ask whether it still runs, and save once it
// has stopped.
Tfrm_main::Tfrm_main(Start start, DeviceHost& host, QWidget* parent)
    : QMainWindow(parent),
      start_(std::move(start)),
      host_(host),
      settings_(skua_settings_schema(screen_width()), start_.files.settings_file),
      english_(false),
      close_(*this, {[this] { controller_->stop_engine(); }, [this] { return controller_->engine_running(); },
                     [this] { finish_saving(); }}) {
    setObjectName(QStringLiteral("Tfrm_main"));
    setWindowTitle(QString::fromLatin1(kProductName));
    settings_.load();
    // A stored SPRACHE of 1 selects English; a missing or other value keeps German.
    english_ = stored_number(settings_, key::kOptions, QStringLiteral("SPRACHE")).value_or(0) == 1;

    mdi_ = new QMdiArea(this);
    mdi_->setBackground(QColor(128, 128, 128));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    place_window();

    text_ = new Tfrm_text(settings_, *mdi_, caption::kTextWindow.text(english_));
    outlets_ = std::make_unique<Outlets>(*this);
    device_ = std::make_unique<SkuaDevice>(host_, *outlets_, *text_, skua_startup(start_.parameters, start_.files, settings_));
    radio_ = new Tfrm_funkgeraet(settings_, english_, device_->state().radio_channel);
    mdi_->addSubWindow(radio_);
    // The language is set through post, so the engine applies it between two of its steps; English
    // always means language 2.
    if (english_) device_->post([d = device_.get()] { d->state().language = 2; });
    controller_ = new Tfrm_controller(*device_, host_, settings_, [this] { text_->Clear(); });
    mdi_->addSubWindow(controller_);
    // Fixed size and minimise only: in a work area a system menu brings back the close button.
    for (QMdiSubWindow* w : {static_cast<QMdiSubWindow*>(controller_), static_cast<QMdiSubWindow*>(radio_)}) {
        w->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
        if (w->layout()) w->layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
    place_children();
    // Tells the close sequence that the engine has returned, which lets a pending close finish.
    connect(controller_, &Tfrm_controller::engineFinished, this, [this] { close_.engine_returned(); });
    // A held computer key asks for fast ticks, so its release is applied on time.
    connect(controller_->panel(), &ControllerPanel::keyHeld, this, &Tfrm_main::fastTickWanted);

    // The tones ask the radio whether its squelch and volume make noise.
    tones_ = std::make_unique<ToneSequencer>(*device_, host_, [this] { return radio_->noise(); });
    tones_->set_tones_on(settings_.flag(key::kOptions, QStringLiteral("SOUND")));
    build_menus();
}

Tfrm_main::~Tfrm_main() {
    // The windows go before the engine they show.
    delete controller_;
    controller_ = nullptr;
}

void Tfrm_main::place_window() {
    QRect r = kDefaultFrame;
    const QString state = settings_.text(key::kFrame, QStringLiteral("STAT")).trimmed();
    const auto top = stored_number(settings_, key::kFrame, QStringLiteral("TOP"));
    const auto left = stored_number(settings_, key::kFrame, QStringLiteral("LEFT"));
    const auto width = stored_number(settings_, key::kFrame, QStringLiteral("WITH"));
    const auto height = stored_number(settings_, key::kFrame, QStringLiteral("HEIGHT"));
    // A stored frame is used only when STAT is "N", all four numbers exist, the size is positive
    // and every value is below 100000 in magnitude. For example, LEFT 50, TOP -20, WITH 600,
    // HEIGHT 400 gives (50,-20,600,400), which is kept if it overlaps a screen.
    if (state == QLatin1String("N") && top && left && width && height && *width > 0 && *height > 0 &&
        *width < 100000 && *height < 100000 && std::abs(*top) < 100000 && std::abs(*left) < 100000) {
        const QRect stored{int(*left), int(*top), int(*width), int(*height)};
        if (on_some_screen(stored)) r = stored;
    }
    move(r.topLeft());
    resize(r.size());
    // "M" maximises the default frame, so un-maximising returns to the default geometry.
    if (state == QLatin1String("M")) setWindowState(windowState() | Qt::WindowMaximized);
}

void Tfrm_main::place_children() {
    const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
    auto stored_or = [&](QPoint stored, QPoint fallback) {
        // A point is kept only if it lies left of the right edge and above the bottom edge;
        // negative values pass. On a 1920-wide screen (right edge 1919), x 2000 falls back.
        return stored.x() < screen.right() && stored.y() < screen.bottom() ? stored : fallback;
    };
    controller_->move(stored_or({stored_position(settings_, key::kWindows, QStringLiteral("CONTROLERL")),
                                 stored_position(settings_, key::kWindows, QStringLiteral("CONTROLERT"))},
                                {0, 0}));
    const Arrangement a = arrangement();
    const auto radio_left = stored_number(settings_, key::kWindows, QStringLiteral("FUNKGL"));
    const auto radio_top = stored_number(settings_, key::kWindows, QStringLiteral("FUNKGT"));
    // The stored radio position is used only when both numbers exist and are below 100000 in
    // magnitude; otherwise the arrangement's position is used.
    const QPoint radio_at = radio_left && radio_top && std::abs(*radio_left) < 100000 && std::abs(*radio_top) < 100000
                                ? QPoint(int(*radio_left), int(*radio_top))
                                : a.radio;
    radio_->move(stored_or(radio_at, a.radio));
    controller_->show();
    // The radio opens normal only when FUNKG is exactly "WSNORMAL"; a missing value opens it
    // minimised.
    if (settings_.text(key::kWindows, QStringLiteral("FUNKG")) == QLatin1String("WSNORMAL")) radio_->show();
    else radio_->showMinimized();
}

void Tfrm_main::arrange() {
    const Arrangement a = arrangement();
    // Each window is restored before it is moved, so minimised windows also return to their
    // arranged places.
    controller_->showNormal();
    controller_->move(0, 0);
    radio_->showNormal();
    radio_->move(a.radio);
    text_->showNormal();
    text_->setGeometry(a.text);
}

QAction* Tfrm_main::action(const QString& path) const { return actions_.value(path, nullptr); }

QMenu* Tfrm_main::menu(const QString& title) const { return menu_by_title(menuBar(), title); }

void Tfrm_main::build_menus() {
    auto text = [this](const Caption& c) { return c.text(english_); };
    auto plain = [](QString s) { return s.remove('&'); };
    auto add = [&](QMenu* m, const QString& path) {
        QAction* a = add_menu_item(m, path);
        // Items are keyed "Menu/Item", with ampersands removed from both parts, and this is the
        // form `action()` looks up.
        actions_.insert(plain(m->title()) + '/' + plain(path), a);
        return a;
    };
    auto top_action = [&](const Caption& c) {
        QAction* a = menuBar()->addAction(text(c));
        // Top-level actions are keyed by their caption alone, without ampersands.
        actions_.insert(plain(text(c)), a);
        return a;
    };

    connect(top_action(caption::kBeenden), &QAction::triggered, this, &QWidget::close);
    connect(top_action(caption::kOptionen), &QAction::triggered, this, &Tfrm_main::open_options);

    QMenu* antworten = menuBar()->addMenu(text(caption::kAntworten));
    for (const PracticeItem& item : practice_answers())
        connect(add(antworten, QString::fromLatin1(item.path)), &QAction::triggered, this,
                [this, kind = item.kind] { device_->request_inject_answer(kind); });
    // Which answers are enabled is checked again each time the menu opens.
    connect(antworten, &QMenu::aboutToShow, this, &Tfrm_main::update_answer_items);

    QMenu* rufe = menuBar()->addMenu(text(caption::kRufe));
    for (const PracticeItem& item : practice_calls())
        connect(add(rufe, QString::fromLatin1(item.path)), &QAction::triggered, this,
                [this, kind = item.kind, variant = item.variant] { device_->request_inject_call(kind, variant); });

    QMenu* fenster = menuBar()->addMenu(text(caption::kFenster));
    connect(add(fenster, text(caption::kAnordnen)), &QAction::triggered, this, &Tfrm_main::arrange);
    const std::pair<Caption, QMdiSubWindow*> children[] = {
        {caption::kController, controller_}, {caption::kFunkgeraet, radio_}, {caption::kKlartext, text_}};
    for (const auto& [c, child] : children)
        connect(add(fenster, text(c)), &QAction::triggered, this, [this, child = child] {
            // Restores the window first, since a minimised child would stay an icon when
            // activated.
            child->showNormal();
            mdi_->setActiveSubWindow(child);
        });

    // The external control panel: shown only with the classroom switch of the trainers' hidden menus.
    QMenu* panel = menuBar()->addMenu(text(caption::kBedienteil));
    connect(add(panel, text(caption::kEinstellungen)), &QAction::triggered, this, &Tfrm_main::panel_settings);
    connect(add(panel, text(caption::kReset)), &QAction::triggered, this, &Tfrm_main::panel_reset);
    // The panel menu is visible only when test_switch_on reports true for the quill folder.
    panel->menuAction()->setVisible(test_switch_on(start_.files.quill_folder));

    QMenu* hilfe = menuBar()->addMenu(text(caption::kHilfe));
    const QString help_folder = QString::fromLatin1(kHelpFolder);
    QAction* help = add(hilfe, text(caption::kHilfe));
    // The help item is visible only when find_file_nocase finds the contents page under the
    // program folder.
    help->setVisible(!find_file_nocase(start_.program_folder, QStringLiteral("Hilfe/") + help_folder + QStringLiteral("/Inhalt.htm")).isEmpty());
    connect(help, &QAction::triggered, this, [this, help_folder] { show_help_page(this, help_folder, QStringLiteral("Inhalt")); });
    connect(add(hilfe, text(caption::kInfo)), &QAction::triggered, this, [this] {
        Tfrm_info(program_icon(), QString::fromLatin1(kProductName), QString::fromLatin1(kVersion), this).exec();
    });
    // Sets the enabled state before the menu is opened for the first time.
    update_answer_items();
}

void Tfrm_main::update_answer_items() {
    // Answers to one's own call are enabled only once the first transmitted entry has a nonzero
    // category.
    const bool transmitted = device_->state().transmitted.front().category != 0;
    for (const PracticeItem& item : practice_answers())
        if (answers_own_call(item.kind))
            if (QAction* a = action(QString(caption::kAntworten.text(english_)).remove('&') + '/' +
                                    QString::fromLatin1(item.path).remove('&')))
                a->setEnabled(transmitted);
}

int Tfrm_main::tick() {
    // Both ticks are computed before being combined, so the tones tick even while key releases are
    // waiting.
    const bool keys_waiting = controller_->apply_releases();
    const bool sounding = tones_->tick();
    return keys_waiting || sounding ? kToneTickMs : kIdleTickMs;
}

void Tfrm_main::model_changed() {
    controller_->model_changed();
    // The controller is repainted first; then fast ticks are asked for if the tones want them.
    if (tones_->wants_fast_tick()) emit fastTickWanted();
}

SkuaOptions Tfrm_main::current_options() const {
    const DeviceState& s = device_->state();
    SkuaOptions o;
    o.gps = s.gps != 0;
    o.utc_difference = s.utc_difference;
    o.channel_handling = s.channel_handling;
    o.controller_version = s.controller_version;
    o.hardware_key = s.hardware_key != 0;
    o.text_language = s.language;
    o.tones = settings_.flag(key::kOptions, QStringLiteral("SOUND"));
    o.standard_colours = settings_.flag(key::kColours, QStringLiteral("STANDARD"));
    o.three_d = settings_.flag(key::kOptions, QStringLiteral("KEYS"));
    return o;
}

void Tfrm_main::open_options() {
    Tfrm_optionen dialog(current_options(), english_, this);
    if (dialog.exec() == QDialog::Accepted) apply_options(dialog.options());
}

void Tfrm_main::apply_options(const SkuaOptions& o) {
    const bool colours_changed = o.standard_colours != settings_.flag(key::kColours, QStringLiteral("STANDARD"));
    // In English mode the text language is always 2, whatever the dialog chose.
    const int language = english_ ? 2 : o.text_language;
    // The device's values go to the engine between two of its steps.
    device_->post([d = device_.get(), o, language] {
        DeviceState& s = d->state();
        s.gps = o.gps ? 1 : 0;
        s.utc_difference = std::int8_t(std::clamp(o.utc_difference, -23, 23));
        s.channel_handling = std::uint8_t(std::clamp(o.channel_handling, 1, 4));
        s.hardware_key = o.hardware_key ? 1 : 0;
        s.language = std::uint8_t(language);
        d->set_controller_version(std::uint8_t(o.controller_version ? 1 : 0));
    });
    settings_.store_flag(key::kOptions, QStringLiteral("SOUND"), o.tones);
    tones_->set_tones_on(o.tones);
    settings_.store_flag(key::kColours, QStringLiteral("STANDARD"), o.standard_colours);
    settings_.store_flag(key::kOptions, QStringLiteral("KEYS"), o.three_d);
    controller_->set_three_d(o.three_d);
    radio_->set_three_d(o.three_d);
    // The new colours are only stored; the controller reads them when it is built, hence the
    // message.
    if (colours_changed) {
        settings_.store_text(key::kColours, QStringLiteral("CONTROLLER"),
                             colour_text(o.standard_colours ? kStandardPanel : kHighColorPanel));
        settings_.store_text(key::kColours, QStringLiteral("CONTRDISPLAY"),
                             colour_text(o.standard_colours ? kStandardDisplay : kHighColorDisplay));
        info_box(this, kColoursAfterRestart);
    }
    controller_->update();
    radio_->update();
}

void Tfrm_main::panel_settings() {
    PanelLink& link = controller_->panel_link();
    // The link stays stopped while the dialog is open. Afterwards, whether OK or Abort was
    // pressed, it is set up again from the stored port and line settings and restarted.
    link.stop();
    Tfrm_bedienteil dialog(settings_, device_->state().panel_port, english_, this);
    run_panel_dialog(dialog);
    controller_->init_extern();
    link.start();   // nothing without a port
}

void Tfrm_main::panel_reset() {
    // Without a port there is nothing to reset.
    if (device_->state().panel_port == 0) return;
    controller_->init_extern();
    controller_->panel_link().start();
}

void Tfrm_main::request_close() { close_.request(); }

void Tfrm_main::closeEvent(QCloseEvent* event) {
    // Once `close_` reports closing, close events pass without asking again.
    if (!close_.closing() && !question_box(this, caption::kQuit.text(english_))) {
        event->ignore();
        return;
    }
    close_.close_event(event);
}

void Tfrm_main::finish_saving() {
    host_.receiver_noise(false);
    const bool maximised = isMaximized();
    // When the frame is maximised only STAT is written, so the stored normal geometry keeps its
    // earlier values.
    settings_.set_text(key::kFrame, QStringLiteral("STAT"), maximised ? QStringLiteral("M") : QStringLiteral("N"));
    if (!maximised) {
        settings_.set_text(key::kFrame, QStringLiteral("TOP"), QString::number(y()));
        settings_.set_text(key::kFrame, QStringLiteral("LEFT"), QString::number(x()));
        settings_.set_text(key::kFrame, QStringLiteral("WITH"), QString::number(width()));
        settings_.set_text(key::kFrame, QStringLiteral("HEIGHT"), QString::number(height()));
    }
    write_program_path(start_.files.quill_folder);
    if (start_.files.debug) info_box(this, QStringLiteral("INI-Datei: ") + start_.files.settings_file);
    controller_->save_placement();
    radio_->save_placement();
    text_->save_placement();
    // The set_text calls above change only memory; this call writes the file, before programEnded
    // is emitted.
    settings_.save();
    emit programEnded();
}

}  // namespace navlo::skua
