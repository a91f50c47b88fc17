// What distinguishes the two trainers built on the shared VHF-DSC engine:
// fulmar (controller and VHF radio) and petrel (QD7 controller and QM88
// radio). The engine and the frame read these values; nothing else in the
// code asks which trainer it is.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace navlo::fulmar {

struct Variant {
    QString settings_program;    // "FULMAR" + digit + ".INI"
    QString call_memory_name;    // + digit: call memory and instance lock
    QString product_name;        // splash caption, info dialog
    QString version;
    // Start-up failures shown: petrel shows only the "twice started" message.
    bool shows_rights_message;
    // Switching on skips every record already in the exchange file and sets the nature of distress back to 1.
    bool power_on_skips_exchange;
    bool reads_distress_nature;  // "DIST_NAT" read at start (default 1)
    std::uint32_t display_rgb;   // 0xRRGGBB; white in black-and-white mode
    bool dimmer;                 // the display colour is shared with the radio and changed by DIMMER
    QString relay_title;         // title of a received distress relay
    int font_points;             // Arial bold
    int reduced_font_points;
    // DISTRESS, CALL, ENT count as held while the button is shown down (fulmar)
    // or while the pressed picture carries its latched mark (petrel).
    bool held_by_latched_mark;
    // Radio differences: squelch open below 11 of 0..30, VOL only moves its
    // mark, knob factor, keys inactive while off.
    bool radio_petrel_rules;
    int knob_factor;
    QString help_folder;             // below "Hilfe/"
    // Photographed device windows that can be resized (petrel), with the
    // controller's size kept and the window menu's "Zurücksetzen".
    bool resizable_windows;
    QString text_window_item;        // the plain-text window's item in the window menu
    QString splash_title;            // the splash window's caption
    QString splash_text;             // drawn in red over the splash picture ("" for none)
    std::uint32_t unchecked_black_white_rgb;   // the displays' colour when "S/W" is switched off again (0: as before)
    QString picture_prefix;          // "<prefix>_splash.jpg", "<prefix>_icon.png" beside the program
    QString application_name;
};

const Variant& fulmar_variant();
const Variant& petrel_variant();

// "Navlo Fulmar    211001610     1": product, MMSI and instance digit.
QString frame_caption(const Variant& v, const QString& mmsi, QChar digit);

}  // namespace navlo::fulmar
