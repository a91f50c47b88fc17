/*
 * Builds the four trainers' German PDF manuals from a static table. manual_html turns each
 * ManualText into HTML: a title, an intro, two-column tables for keys and menus, a numbered
 * classroom exercise and a closing line. QTextDocument lays that out and prints it through
 * QPdfWriter into an in-memory buffer, on A4 portrait with 20 mm margins. write_manuals hands each
 * buffer to the sink under the entry's file name. Every table string is HTML-escaped before
 * insertion, so characters such as <, & or quotes show literally.
 */
#include "manuals.h"

#include "asset_sink.h"
#include "paint_kit.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocument>

#include <initializer_list>
#include <utility>

namespace navlo::asset_gen {

namespace {

using Pairs = std::initializer_list<std::pair<const char*, const char*>>;

// All fields are UTF-8 text. keys and menus are rows of left and right cells; exercise holds the
// numbered steps in order.
struct ManualText {
    const char* file;
    const char* title;
    const char* intro;
    Pairs keys;
    Pairs menus;
    std::initializer_list<const char*> exercise;
};

// Four entries, one PDF each. The texts contain umlauts, arrows and typographic quotes and are
// read as UTF-8 by escaped. The file names are read with fromLatin1, so they have to stay ASCII.
const ManualText kManuals[] = {
    {"Handbuch_HZ9.pdf",
     "Handbuch DSC HZ9",
     "Der Trainer zeigt die Front des UKW-Funkgeräts HZ9 mit seinem DSC-Controller. Bedient wird er mit der "
     "Maus auf Tasten und Knöpfen oder mit der Tastatur. Mehrere Trainer, die dasselbe Austauschverzeichnis "
     "benutzen, hören die Rufe der anderen.",
     {{"0–9", "Ziffern"},
      {"Entf", "CLR (2 s halten: Wert löschen)"},
      {"Enter", "ENT (3 s halten: GPS-Seite)"},
      {"↑ ↓", "Kanal, in Menüs auf und ab"},
      {"M", "MENU"},
      {"L", "Sendeleistung 25 W / 1 W"},
      {"C", "Kanal 16 (2 s halten: Anrufkanal)"},
      {"d", "DISTRESS (5 s halten: Notalarm senden)"},
      {"P", "Ein/Aus"},
      {"F6", "Kanalmodus DSC / INT / ATIS"}},
     {{"Rufe", "Rufe von Küstenfunkstellen und Schiffen zum Üben allein"},
      {"Antworten", "Antworten auf die eigenen Rufe"},
      {"Einstellungen", "eigene MMSI, Austauschverzeichnis, Töne"},
      {"Hilfe (F1)", "die Hilfeseiten des Trainers"}},
     {"Beide Stationen stellen unter „Einstellungen“ dasselbe Austauschverzeichnis ein und notieren ihre MMSI.",
      "Station A wählt mit MENU den Einzelruf (Individual), gibt die MMSI von Station B ein, wählt die "
      "Kategorie Routine und einen Arbeitskanal und sendet.",
      "Station B hört den Alarm, liest den Ruf im Display und bestätigt ihn mit ENT (able).",
      "Beide wechseln auf den Arbeitskanal; die Klartext-Ausgabe zeigt den Inhalt jedes Rufs."}},
    {"Handbuch_QM88-QD7.pdf",
     "Handbuch DSC QM88-QD7",
     "Der Trainer zeigt den DSC-Controller QD7 und das UKW-Funkgerät QM88. Der UKW-Controller-Trainer benutzt "
     "dieselbe Bedienung mit gezeichneten Geräten. Mit einem Mikrofon und Lautsprechern können die Stationen "
     "einer Klasse auf dem eingestellten Kanal miteinander sprechen.",
     {{"0–9", "Ziffern"},
      {"A", "A/a"},
      {"Rücktaste", "BS (zurück)"},
      {"Entf", "CLR"},
      {"C", "CALL"},
      {"Enter", "ENT"},
      {"F9", "CALL und ENT zusammen: Ruf senden"},
      {"D", "DISTRESS (5 s halten: Notalarm senden)"},
      {"Leertaste", "Sprechtaste des Mikrofons"}},
     {{"CALL (am Gerät)", "Hauptmenü: Position, Einzelruf, Gruppenruf, Ruf an alle, Positionsanfrage, Setup"},
      {"Rufe", "Rufe von Küstenfunkstellen zum Üben allein"},
      {"Antworten", "Antworten auf die eigenen letzten Rufe"},
      {"Einstellungen", "eigene MMSI, Austauschverzeichnis, Sprechfunk mit VOIP"},
      {"Fenster", "holt Controller, Funkgerät und Mikrofon nach vorn"}},
     {"Beide Stationen benutzen dasselbe Austauschverzeichnis und schalten unter „Einstellungen“ den Sprechfunk ein.",
      "Station A öffnet mit CALL den Einzelruf, gibt die MMSI von Station B und einen Arbeitskanal ein und "
      "sendet mit CALL und ENT zusammen.",
      "Station B nimmt den Ruf mit ENT an (able); beide Funkgeräte gehen auf den Arbeitskanal.",
      "Station A drückt die Sprechtaste und meldet sich; Station B sieht „BUSY“ und hört mit."}},
    {"Handbuch_KV8-KV6.pdf",
     "Handbuch DSC KV8-KV6",
     "Der Trainer zeigt das Funkgerät KV8 oder KV6 mit seinem DSC-Controller; die Variante wird unter "
     "„Einstellungen“ gewählt. Die Titelzeile nennt die eigene MMSI.",
     {{"Maus", "Tasten und Knöpfe auf der Gerätefront"},
      {"Fenster → Auf Standard setzen", "Rahmen und Fenster an ihre ersten Plätze"}},
     {{"Einstellungen", "eigene MMSI, GPS, Displayfarbe, UTC-Differenz, Gerätevariante, Töne, Austauschverzeichnis"},
      {"Reset", "Adressen, Rufe oder Optionen einzeln löschen"},
      {"Rufe", "Rufe anderer Stationen zum Üben allein"},
      {"Antworten", "Antworten auf den eigenen neuesten Ruf, Bestätigung des Notalarms"}},
     {"Beide Stationen wählen dasselbe Austauschverzeichnis (Datei RIREZ.DAT) und notieren ihre MMSI.",
      "Station A sendet einen Einzelruf der Kategorie Routine an die MMSI von Station B.",
      "Station B beantwortet den Ruf mit „able“ und einem Arbeitskanal.",
      "Beide vergleichen ihre Listen der gesendeten und empfangenen Rufe."}},
    {"Handbuch_Skua.pdf",
     "Handbuch DSD Skua",
     "Der Trainer zeigt einen DSC-Controller mit zweizeiligem Display und 16 Tasten neben einem UKW-Gerät. "
     "Nach dem Selbsttest („modem test“, „modem ok“) wacht er: „D S C on watch“ und die UTC-Zeit.",
     {{"0–9", "Ziffern (auch Ziffernblock)"},
      {"Enter", "ENT"},
      {"+ / = / F5", "NEXT"},
      {"F1", "SOS"},
      {"F2 oder Entf", "CLR"},
      {"F3", "RESET"},
      {"F4", "CALL"},
      {"F7", "leert die Klartext-Ausgabe"}},
     {{"CALL (am Gerät)", "Ruf zusammenstellen und senden, Rufspeicher 0–9"},
      {"SOS (am Gerät)", "Notalarm mit automatischer Wiederholung"},
      {"0 / 4 (am Gerät)", "gesendete und gespeicherte Rufe / eigene Position"},
      {"NEXT / 7 (am Gerät)", "empfangene Rufe / empfangene Notrufe, beantworten, bestätigen, weitergeben (Relay)"},
      {"2 (am Gerät)", "Konfiguration: Selbsttests, Uhr, automatische Bestätigung; Taste 6 dort: geschützte "
                       "Konfiguration mit dem Zugangscode 5 (nachgebildet, kein Schutz) für die eigene MMSI"},
      {"1 / 3 / 5 / 6 / 8 / 9 (am Gerät)", "Alarme, Helligkeit, Kontrast, Tonhöhe, eigene MMSI, Verzeichnis"},
      {"Rufe", "Rufe anderer Stationen zum Üben allein"},
      {"Antworten", "able, unable, Bestätigung von Notalarm und Relay"},
      {"Optionen", "Töne, Farben, Tastenform, GPS, UTC-Differenz, Sprache des Klartexts"}},
     {"Alle Stationen tragen in DSC_Skua.INI unter [PFADE] dieselbe Austauschdatei KOMDAT ein und haben "
      "verschiedene MMSI.",
      "Station A drückt CALL, dann ENT, wählt mit NEXT den Einzelruf, gibt die MMSI von Station B, die "
      "Priorität und einen Arbeitskanal ein und sendet mit CALL.",
      "Station B hört die Alarmtöne; NEXT zeigt den empfangenen Ruf.",
      "Die Klartext-Ausgabe beider Stationen zeigt den Inhalt des Rufs."}},
};

// toHtmlEscaped replaces <, >, & and " with entities. A label such as "+ / = / F5" passes through
// unchanged, and a literal "<" would print as written.
QString escaped(const char* text) { return QString::fromUtf8(text).toHtmlEscaped(); }

// The left column is 30% wide and bold, with a 1 px border and no cell spacing. An empty list
// gives a table with no rows.
QString table(const Pairs& rows) {
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">");
    for (const auto& [left, right] : rows)
        html += QStringLiteral("<tr><td width=\"30%\"><b>%1</b></td><td>%2</td></tr>").arg(escaped(left), escaped(right));
    return html + QStringLiteral("</table>");
}

// The multi-argument arg fills %1 and %2 in a single pass, so a title that itself contained "%2"
// would not be replaced again. The section headings are fixed German text.
QString manual_html(const ManualText& m) {
    QString html = QStringLiteral("<h1>%1</h1><p>%2</p>").arg(escaped(m.title), escaped(m.intro));
    html += QStringLiteral("<h2>Tasten</h2>") + table(m.keys);
    html += QStringLiteral("<h2>Menüs</h2>") + table(m.menus);
    html += QStringLiteral("<h2>Übung im Klassenraum: zwei Stationen</h2><ol>");
    for (const char* step : m.exercise) html += QStringLiteral("<li>%1</li>").arg(escaped(step));
    html += QStringLiteral("</ol><p><i>Navlo – freie Trainingssoftware für den Funkbetriebsunterricht.</i></p>");
    return html;
}

// The writer lives in its own block, so it is destroyed before bytes is returned. By then the
// buffer holds everything it wrote.
QByteArray manual_pdf(const ManualText& manual) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QString::fromUtf8(manual.title));
        writer.setCreator(QStringLiteral("Navlo"));
        // QPageLayout::Millimeter makes the 20s in QMarginsF mean 20 mm on each side of the A4
        // portrait page.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                         QPageLayout::Millimeter));
        QTextDocument document;
        // paint::kSans at 11 pt is the default font; main warns when that family is missing.
        document.setDefaultFont(QFont(paint::kSans, 11));
        document.setHtml(manual_html(manual));
        document.print(&writer);
    }
    return bytes;
}

}  // namespace

// Each file is named by the table's file field, and the PDF's bytes are built in memory before the
// sink receives them.
void write_manuals(AssetSink& sink) {
    for (const ManualText& m : kManuals) sink.document(QString::fromLatin1(m.file), manual_pdf(m));
}

}  // namespace navlo::asset_gen
