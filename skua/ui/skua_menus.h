// The captions of the skua frame's menus in both program languages, and the
// practice menus "Rufe" and "Antworten" as data: what each item injects.
#pragma once

#include <QString>
#include <span>

namespace navlo::skua {

struct Caption {
    const char* german;
    const char* english;
    QString text(bool english_captions) const;
};

namespace caption {
inline constexpr Caption kBeenden{"&Beenden", "Cl&ose"};
inline constexpr Caption kOptionen{"&Optionen", "&Options"};
inline constexpr Caption kAntworten{"&Antworten", "&Answers"};
inline constexpr Caption kRufe{"&Rufe", "&Calls"};
inline constexpr Caption kFenster{"&Fenster", "&Windows"};
inline constexpr Caption kAnordnen{"&Anordnen", "Arrange"};
inline constexpr Caption kController{"&1 Controller", "&1 Controller"};
inline constexpr Caption kFunkgeraet{"&2 Funkger\xc3\xa4t", "&2 Transmitter"};
inline constexpr Caption kKlartext{"&3 Klartextausgabe", "&3 Textoutput"};
inline constexpr Caption kBedienteil{"Be&dienteil", "Controll&panel"};
inline constexpr Caption kEinstellungen{"&Einstellungen", "&Settings"};
inline constexpr Caption kReset{"&Reset", "&Reset"};
inline constexpr Caption kHilfe{"&Hilfe", "&Help"};
inline constexpr Caption kInfo{"&Info", "&Info"};
inline constexpr Caption kQuit{"Programm beenden?", "Quit?"};
inline constexpr Caption kTextWindow{"Klartext-Ausgabe", "Textoutput"};
inline constexpr Caption kRadioWindow{"UKW-Ger\xc3\xa4t", "VHF transceiver"};
}  // namespace caption

// One item of a practice menu: its path below the menu (the same in both
// languages), and the kind and variant handed to the engine.
struct PracticeItem {
    const char* path;
    int kind;
    int variant;
};
std::span<const PracticeItem> practice_calls();     // "Rufe"
std::span<const PracticeItem> practice_answers();   // "Antworten" (variant unused)

// Answers that reply to the station's own last transmitted call.
inline bool answers_own_call(int kind) { return kind == 1 || kind == 2; }

}  // namespace navlo::skua
