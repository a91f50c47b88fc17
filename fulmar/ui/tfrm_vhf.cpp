/*
 * Builds the radio window's front at its design size, scaled by kReducedScale when reduced: one
 * RadioKeyButton per kKeys entry, three TmKnob knobs, the VOL and SQL labels and a DisplayView
 * that pulls its picture from display_image(). Input goes only one way: presses, releases and knob
 * moves become RadioInput requests queued in the engine. Drawing reads back from the engine's
 * radio model: shown_down for the keys, volume, squelch and channel_knob for the knobs, and the
 * state's power and colour flags for the display. redraw() has to be called after the engine
 * changes the radio, so that the knobs and the front follow it.
 */
#include "tfrm_vhf.h"

#include "controller_layout.h"
#include "device/files.h"
#include "device/vhf_engine.h"
#include "radio_front.h"
#include "ui/tm_knob.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace navlo::fulmar {

namespace {
// The front at its design size.
struct KeyPlace {
    // The radio key this place stands for; its int value indexes Tfrm_VHF::keys_.
    RadioKey key;
    // Position and size at design scale; the constructor scales it with the window.
    QRect rect;
    const char* caption;
    // Looked up with find_file_nocase in program_folder(); when nothing is found the caption is
    // drawn.
    const char* picture;   // drawn instead of the caption when the file is there
    // Only Dial and HI/LO set this, so only they react to a non-left button.
    bool latches;          // another mouse button latches it
};
// Eight keys, each laid out at design size and scaled together when the window is built.
constexpr KeyPlace kKeys[] = {
    {RadioKey::Power, {64, 172, 49, 18}, "Power", nullptr, false},
    {RadioKey::Dual, {136, 120, 41, 30}, "Dual", nullptr, false},
    {RadioKey::ScanTag, {200, 120, 41, 30}, "SCAN/TAG", "FUL_scan_tag.png", false},
    {RadioKey::Dial, {264, 120, 41, 30}, "Dial", nullptr, true},
    {RadioKey::Call, {320, 120, 41, 30}, "Call", nullptr, false},
    {RadioKey::HiLo, {136, 160, 41, 30}, "HI/LO", nullptr, true},
    {RadioKey::Dimmer, {320, 160, 41, 30}, "Dimmer", nullptr, false},
    {RadioKey::Ch16, {376, 48, 33, 33}, "16", nullptr, false},
};
// Where the DisplayView sits on the front, at design size.
constexpr QRect kDisplayRect{120, 32, 233, 65};

struct KnobPlace {
    QRect rect;
    RadioInput::Kind input;
    // The knob's range and the value given to TmKnob::set_tag.
    int min, max, tag;
    TmKnob::MarkStyle mark;
};
constexpr KnobPlace kVolumeKnob{{24, 216, 41, 41}, RadioInput::Volume, 0, 100, 0, TmKnob::MarkStyle::Line};
constexpr KnobPlace kSquelchKnob{{88, 216, 42, 42}, RadioInput::Squelch, 0, 100, 0, TmKnob::MarkStyle::Line};
// The channel knob alone uses a circle mark and a range starting at 1.
constexpr KnobPlace kChannelKnob{{200, 176, 98, 98}, RadioInput::ChannelKnob, 1, 36, 1, TmKnob::MarkStyle::Circle};

struct LabelPlace {
    QPoint at;
    const char* text;
};
constexpr LabelPlace kLabels[] = {{{56, 200}, "VOL"}, {{128, 200}, "SQL"}};

// Bold Liberation Sans at 9 points, or 7 points for the reduced layout.
QFont front_font(bool reduced) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(reduced ? 7 : 9);
    f.setBold(true);
    return f;
}

// A flat key: dark with its caption, sunk while the radio shows it down.
class RadioKeyButton : public QWidget {
public:
    RadioKeyButton(QWidget* parent, VhfEngine& engine, const KeyPlace& place)
        : QWidget(parent), engine_(engine), place_(place) {
        // The key never takes the keyboard focus, which stays with the front as the window's focus
        // proxy.
        setFocusPolicy(Qt::NoFocus);
        // For example "radio_key_SCAN/TAG"; the name is built from the caption.
        setObjectName(QStringLiteral("radio_key_") + QString::fromLatin1(place.caption));
        if (place.picture) {
            const QString file = find_file_nocase(program_folder(), QString::fromLatin1(place.picture));
            if (!file.isEmpty()) picture_ = QImage(file);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::black);
        // Read on every paint, so the key shows what the engine's radio reports and not the mouse
        // state.
        const bool down = engine_.radio().shown_down(place_.key);
        // Inset by half a pixel so the 1-pixel pen of the rounded outline falls on whole pixels.
        const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(down ? QColor(40, 40, 44) : QColor(120, 122, 128));
        p.setBrush(down ? QColor(28, 29, 32) : QColor(62, 64, 70));
        p.drawRoundedRect(face, 3, 3);
        // The content moves one pixel right and down while the key is down.
        const QRect inner = rect().translated(down ? 1 : 0, down ? 1 : 0);
        if (!picture_.isNull()) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(inner, picture_);
            // A loaded picture replaces the caption entirely.
            return;
        }
        p.setPen(down ? QColor(190, 190, 190) : QColor(236, 236, 236));
        const QString caption = QString::fromLatin1(place_.caption);
        QFont f = font();
        // A long caption ("Dimmer") is made smaller until it fits its key.
        while (f.pointSizeF() > 5 && QFontMetrics(f).horizontalAdvance(caption) > width() - 4) f.setPointSizeF(f.pointSizeF() - 0.5);
        p.setFont(f);
        p.drawText(inner, Qt::AlignCenter, caption);
    }
    // The left button always queues a Press; any other button queues a Latch on a latching key and
    // is ignored on the others.
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) engine_.request_radio({RadioInput::Press, place_.key});
        else if (place_.latches) engine_.request_radio({RadioInput::Latch, place_.key});
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Only the left button sends a Release, matching the Press it sent.
        if (e->button() != Qt::LeftButton) return;
        const bool inside = rect().contains(e->position().toPoint());
        // The third field is 1 when the mouse is released over the key and 0 when it was dragged
        // off it.
        engine_.request_radio({RadioInput::Release, place_.key, inside ? 1 : 0});
    }

private:
    VhfEngine& engine_;
    // Refers to an entry of the constexpr kKeys array, which lives as long as the program.
    const KeyPlace& place_;
    QImage picture_;
};

}  // namespace

Tfrm_VHF::Tfrm_VHF(VhfEngine& engine, bool reduced) : engine_(engine), reduced_(reduced) {
    setObjectName(QStringLiteral("Tfrm_VHF"));
    setWindowTitle(QStringLiteral("VHF"));
    // Every design-size rectangle and position is multiplied by s.
    const double s = reduced_ ? kReducedScale : 1.0;
    auto* front = new RadioFront(QStringLiteral("radio_front"), engine_);
    // The front is fixed at kClient (429 × 298) times s and cannot be resized.
    front->setFixedSize(qRound(kClient.width() * s), qRound(kClient.height() * s));
    front->setFont(front_font(reduced_));

    for (const KeyPlace& place : kKeys) {
        auto* key = new RadioKeyButton(front, engine_, place);
        key->setGeometry(scaled(place.rect, s));
        // keys_ is indexed by the key's int value, which is how key_widget() finds it.
        keys_[int(place.key)] = key;
    }
    auto make_knob = [&](const KnobPlace& place, int position) {
        auto* knob = new TmKnob(front);
        knob->setGeometry(scaled(place.rect, s));
        knob->set_tag(place.tag);
        knob->set_range(place.min, place.max);
        knob->set_mark_style(place.mark);
        // The start position is set before the connect below, so setting it does not queue an
        // input in the engine.
        knob->set_position(position);
        const RadioInput::Kind input = place.input;
        connect(knob, &TmKnob::positionChanged, this,
                [this, input](int p) { engine_.request_radio(RadioInput::of_value(input, p)); });
        return knob;
    };
    const VhfRadio& radio = engine_.radio();
    // The knobs start at the radio model's current values.
    volume_ = make_knob(kVolumeKnob, radio.volume());
    squelch_ = make_knob(kSquelchKnob, radio.squelch());
    channel_ = make_knob(kChannelKnob, radio.channel_knob());

    for (const LabelPlace& l : kLabels) {
        auto* label = new QLabel(QString::fromLatin1(l.text), front);
        label->setStyleSheet(QStringLiteral("color: white;"));
        // Labels are moved by their scaled top-left point and then sized to their text.
        label->move(qRound(l.at.x() * s), qRound(l.at.y() * s));
        label->adjustSize();
    }
    // The view asks for the picture through this callback whenever it paints, so it always shows
    // the engine's current state.
    auto* display = new DisplayView(front, [this] { return display_image(); });
    display->setGeometry(scaled(kDisplayRect, s));
    setWidget(front);
    // Keyboard focus given to the window goes to the front.
    setFocusProxy(front);
}

QImage Tfrm_VHF::display_image() const {
    const VhfState& st = engine_.state();
    // The look depends on power, black-and-white mode and the LCD colour held in the engine's
    // state.
    return renderer_.render(engine_.radio(), ControllerDisplayRenderer::look(st.power_on, st.black_white, st.lcd_rgb));
}

void Tfrm_VHF::redraw() {
    // The knobs follow the radio, which may have been set by other means than their mouse.
    const VhfRadio& radio = engine_.radio();
    volume_->set_position(radio.volume());
    squelch_->set_position(radio.squelch());
    channel_->set_position(radio.channel_knob());
    // The keys and the display are repainted only when the front widget is a FrontPanel.
    if (auto* front = dynamic_cast<FrontPanel*>(widget())) front->repaint_all();
}

}  // namespace navlo::fulmar
