/*
 * Table tests for the call texts. plain_text_lines must give the labelled lines of a call in
 * English or German, and transmit_line the short line shown while sending. Each row builds a
 * SkuaCall with composed_call from raw category, type and subtype codes, the station MMSI and no
 * channel, then changes a few fields through with(), so a row states only how it differs. A
 * failing row names itself through its what text.
 */
#include "device/call_texts.h"
#include "skua_rig.h"

#include <gtest/gtest.h>

using namespace navlo::skua;

namespace {

// Serves as the destination MMSI and, in the distress rows, as distress_mmsi, which is why
// 211000001 shows in those lines.
const QString kStation = "211000001";

// The codes pass straight to composed_call; subtype defaults to 0 and the working channel to
// kNoChannel.
SkuaCall call(std::uint8_t category, std::uint8_t type, std::uint8_t subtype = 0) {
    return composed_call(category, type, subtype, kStation, kNoChannel);
}

template <typename F>
SkuaCall with(SkuaCall c, F change) {
    // The call was taken by value, so the base constant stays unchanged; the urgency group row
    // copies kGroup and changes only its category.
    change(c);
    return c;
}

// The expected text shows these values as 54:12 N, 005:25 E and 10:30, so the printed order
// differs from the field order.
const Position kFix{5, 25, 'N', 54, 12, 'E', 10, 30};

// Category 1, type 2 with channel 72: the expected lines read selective call, routine, channel 72.
const SkuaCall kSelective = with(call(1, 2), [](SkuaCall& c) { c.working_channel = 72; });
const SkuaCall kAllShipsSafety = with(call(3, 3), [](SkuaCall& c) {
    c.address = kAllShips;
    c.working_channel = 6;
});
// Nature 2 is looked up through NatureTables and prints as fire, explosion; the position is kFix.
const SkuaCall kDistressAlert = with(call(5, 6, 1), [](SkuaCall& c) {
    c.address = kAllShips;
    c.nature = 2;
    c.position = kFix;
    c.working_channel = 16;
});
// Without a distress MMSI or a position, the relay prints no information for the vessel and no
// position.
const SkuaCall kRelayUnknownVessel = with(call(5, 4, 7), [](SkuaCall& c) {
    c.address = kAllShips;
    c.nature = 1;
    c.working_channel = 16;
});
// Answer 1 with subtype 2 reads as unable acknowledge, and information 1 reads as busy.
const SkuaCall kUnableBusy = with(call(1, 5, 2), [](SkuaCall& c) {
    c.answer = 1;
    c.working_channel = 72;
    c.information = 1;
});
// An area call prints only whole degrees (54 N, 007 E) and prints its height and width with two
// digits, 02 and 03.
const SkuaCall kArea = with(call(1, 4, 2), [](SkuaCall& c) {
    c.address = kAreaCall;
    c.position = Position{7, 0, 'N', 54, 0, 'E', 1, 0};
    c.area_height = 2;
    c.area_width = 3;
    c.working_channel = 16;
});
// Communication type 2 prints as duplex and information 2 as pay-phone; without a working channel,
// the expected lines have no channel line.
const SkuaCall kDialphone = with(call(1, 1), [](SkuaCall& c) {
    c.address = "002113100";
    c.telephone = "01234567890";
    c.communication_type = 2;
    c.information = 2;
});
// Only three lines are expected, with no channel, communication or information line.
const SkuaCall kPollingAnswer = with(call(1, 4, 3), [](SkuaCall& c) {
    c.answer = 1;
    c.communication_type = 3;
});
const SkuaCall kGroup = with(call(1, 4, 1), [](SkuaCall& c) {
    // A group address prints under Group-MMSI (Gruppen-MMSI) instead of Dest. MMSI.
    c.address = "021134560";
    c.working_channel = 8;
});

// Each row compares the whole line list, so extra, missing or reordered lines fail. The German
// rows change the labels and leave the values as they are, except Bestätigung in the unable row.
TEST(SkuaPlainText, LinesForEachKindOfCallInBothLanguages) {
    const struct {
        const char* what;
        SkuaCall call;
        int language;
        QStringList lines;
    } rows[] = {
        {"selective routine", kSelective, kEnglishText,
         {"Call-Type .........: selective call", "Priority ..........: routine", "Dest. MMSI ........: 211000001",
          "Channel ...........: 72", "Communication-Type : phone        simplex",
          "Information .......: no information"}},
        {"all ships safety", kAllShipsSafety, kEnglishText,
         {"Call-Type .........: all ships call", "Priority ..........: safety", "Channel ...........: 06",
          "Communication-Type : phone        simplex", "Information .......: no information"}},
        {"distress alert with position", kDistressAlert, kEnglishText,
         {"Call-Type .........: distress call", "Distress-Type .....: fire, explosion",
          "Position ..........: 54:12 N  005:25 E    10:30", "Communication-Type : phone        simplex"}},
        {"relay, vessel unknown", kRelayUnknownVessel, kEnglishText,
         {"Call-Type .........: distress relay all", "Vessel in distress : no information",
          "Distress-Type .....: undesignated", "Position ..........: no position",
          "Communication-Type : phone        simplex"}},
        {"unable, busy", kUnableBusy, kEnglishText,
         {"Call-Type .........: selcall ackn unable acknowledge", "Priority ..........: routine",
          "Dest. MMSI ........: 211000001", "Channel ...........: 72", "Communication-Type : phone        simplex",
          "Information .......: busy"}},
        {"area call", kArea, kEnglishText,
         {"Call-Type .........: geographic area call", "Priority ..........: routine",
          "Position ..........: 54 N  007 E", "Size vertical .....: 02", "Size horizontal ...: 03",
          "Channel ...........: 16", "Communication-Type : phone        simplex",
          "Information .......: no information"}},
        {"dialphone", kDialphone, kEnglishText,
         {"Call-Type .........: dialphone call", "Priority ..........: routine", "Dest. MMSI ........: 002113100",
          "Communication-Type : phone         duplex", "Information .......: pay-phone",
          "Telephonenumber ...: 01234567890"}},
        {"polling answer", kPollingAnswer, kEnglishText,
         {"Call-Type .........: polling call acknowledge", "Priority ..........: routine",
          "Dest. MMSI ........: 211000001"}},
        {"group call", kGroup, kEnglishText,
         {"Call-Type .........: group call", "Priority ..........: routine", "Group-MMSI ........: 021134560",
          "Channel ...........: 08", "Communication-Type : phone        simplex",
          "Information .......: no information"}},
        {"selective routine", kSelective, kGermanText,
         {"Art des Rufes......: selective call", "Priorität..........: routine", "An MMSI ...........: 211000001",
          "Kanal .............: 72", "Kommunikations-Typ : phone        simplex",
          "Information .......: no information"}},
        {"relay, vessel unknown", kRelayUnknownVessel, kGermanText,
         {"Art des Rufes......: distress relay all", "Schiff in Not .....: no information",
          "Art des Notfalls ..: undesignated", "Position ..........: no position",
          "Kommunikations-Typ : phone        simplex"}},
        {"unable, busy", kUnableBusy, kGermanText,
         {"Art des Rufes......: selcall ackn unable Bestätigung", "Priorität..........: routine",
          "An MMSI ...........: 211000001", "Kanal .............: 72", "Kommunikations-Typ : phone        simplex",
          "Information .......: busy"}},
        {"area call", kArea, kGermanText,
         {"Art des Rufes......: geographic area call", "Priorität..........: routine",
          "Position ..........: 54 N  007 E", "Größe vertikal ....: 02", "Größe horizontal ..: 03",
          "Kanal .............: 16", "Kommunikations-Typ : phone        simplex",
          "Information .......: no information"}},
        {"dialphone", kDialphone, kGermanText,
         {"Art des Rufes......: dialphone call", "Priorität..........: routine", "An MMSI ...........: 002113100",
          "Kommunikations-Typ : phone         duplex", "Information .......: pay-phone",
          "Telefonnummer .....: 01234567890"}},
        {"group call", kGroup, kGermanText,
         {"Art des Rufes......: group call", "Priorität..........: routine", "Gruppen-MMSI ......: 021134560",
          "Kanal .............: 08", "Kommunikations-Typ : phone        simplex",
          "Information .......: no information"}},
    };
    // The same default tables serve every row; nature codes are turned into names through them.
    const NatureTables natures;
    for (const auto& r : rows) EXPECT_EQ(plain_text_lines(r.call, r.language, natures), r.lines) << r.what;
}

// Each row gives the exact line, spaces included, so the placement of the words is tested too.
TEST(SkuaTransmitLine, SecondLineWhileSending) {
    const struct {
        const char* what;
        SkuaCall call;
        const char* line;
    } rows[] = {
        {"dialphone", kDialphone, "dialphone call"},
        {"selective", kSelective, "selcall      routine"},
        {"all ships", kAllShipsSafety, "all ships     safety"},
        {"group, urgency", with(kGroup, [](SkuaCall& c) { c.category = 4; }), "group        urgency"},
        {"polling answer", kPollingAnswer, "poll ackn    routine"},
        {"medical", with(call(4, 4, 5), [](SkuaCall&) {}), "medical      urgency"},
        {"able", with(call(1, 5, 1), [](SkuaCall& c) { c.answer = 1; }), "selcall         able"},
        {"unable", kUnableBusy, "selcall       unable"},
        {"distress, cut to the line", kDistressAlert, "distress fire, explo"},
        {"distress, piracy", with(kDistressAlert, [](SkuaCall& c) { c.nature = 10; }), "distress      piracy"},
        {"distress acknowledgement", with(call(5, 6, 101), [](SkuaCall& c) { c.distress_mmsi = kStation; }),
         "distr ackn 211000001"},
        {"relay all, vessel unknown", kRelayUnknownVessel, "relay all  no info"},
        {"relay sel", with(call(5, 4, 8), [](SkuaCall& c) { c.distress_mmsi = kStation; }), "relay sel  211000001"},
    };
    const NatureTables natures;
    for (const auto& r : rows) EXPECT_EQ(transmit_line(r.call, natures), r.line) << r.what;
}

}  // namespace
