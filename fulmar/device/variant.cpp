/*
 * Holds the two fixed Variant tables, fulmar and petrel. Each is built once, as a function-local
 * static on its first call, and returned by reference, so every caller shares the same object for
 * the whole run. frame_caption joins a variant's product name with an MMSI and an instance digit
 * to form the window caption.
 */
#include "variant.h"

namespace navlo::fulmar {

const Variant& fulmar_variant() {
    // Designated initialisers have to follow Variant's member order, so a member added to the
    // struct must be placed here at the matching position.
    static const Variant v{
        .settings_program = QStringLiteral("FULMAR"),
        .call_memory_name = QStringLiteral("DSCFulmarCT.00"),
        .product_name = QStringLiteral("Navlo Fulmar"),
        .version = QStringLiteral("3.35"),
        .shows_rights_message = true,
        .power_on_skips_exchange = true,
        .reads_distress_nature = false,
        .display_rgb = 0xFFFF00,
        .dimmer = false,
        .relay_title = QStringLiteral("-RCV Distress RLY-"),
        .font_points = 9,
        .reduced_font_points = 7,
        .held_by_latched_mark = false,
        .radio_petrel_rules = false,
        .knob_factor = 1,
        .help_folder = QStringLiteral("FULMAR"),
        .resizable_windows = false,
        .text_window_item = QStringLiteral("Klartextausgabe"),
        .splash_title = QStringLiteral("Navlo Fulmar"),
        .splash_text = QString(),
        .unchecked_black_white_rgb = 0,
        .picture_prefix = QStringLiteral("FUL"),
        .application_name = QStringLiteral("DSC-Fulmar"),
    };
    // The reference stays valid for the whole run because the object is static, and its first-call
    // initialisation is thread-safe under C++11 and later.
    return v;
}

const Variant& petrel_variant() {
    // Apart from its names, petrel reverses fulmar on every boolean flag, uses smaller fonts, uses
    // a knob factor of 5, and has its own colour when black-and-white mode is switched off.
    static const Variant v{
        .settings_program = QStringLiteral("PETREL"),
        .call_memory_name = QStringLiteral("DSCPetrelCT.00"),
        .product_name = QStringLiteral("Navlo QM88-QD7"),
        .version = QStringLiteral("4.21"),
        .shows_rights_message = false,
        .power_on_skips_exchange = false,
        .reads_distress_nature = true,
        .display_rgb = 0xD5B100,   // amber: colour number 45525, which is stored blue-green-red
        .dimmer = true,
        .relay_title = QStringLiteral("-RCV Distress Relay-"),
        .font_points = 7,
        .reduced_font_points = 5,
        .held_by_latched_mark = true,
        .radio_petrel_rules = true,
        .knob_factor = 5,
        .help_folder = QStringLiteral("PETREL"),
        .resizable_windows = true,
        .text_window_item = QStringLiteral("&Klartextausgabe"),
        .splash_title = QStringLiteral("Navlo Fulmar-F"),
        .splash_text = QStringLiteral("Navlo QM88 / QD-7"),
        .unchecked_black_white_rgb = 0xFFFF00,   // yellow, not the starting amber
        .picture_prefix = QStringLiteral("PET"),
        .application_name = QStringLiteral("DSC-Petrel"),
    };
    return v;
}

// The MMSI is inserted as given, without padding, so the digit's column moves with the MMSI's
// length.
QString frame_caption(const Variant& v, const QString& mmsi, QChar digit) {
    return v.product_name + QStringLiteral("    ") + mmsi + QStringLiteral("     ") + digit;
}

}  // namespace navlo::fulmar
