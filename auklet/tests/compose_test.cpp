// Composing: which step follows the addressee by variant, what manual input
// accepts, and the information page of a received call.
#include "device/call_info.h"
#include "device/channels.h"
#include "radio_fixture.h"

namespace navlo::auklet {
namespace {

using testing::Radio;

// Each test starts on the DSC channel group with one individual and one group entry in the address
// book.
struct Composing : Radio {
    void SetUp() override {
        Radio::SetUp();
        s().set_int(kController, "CHANGROUP", kChannelGroupDsc);
        station->book().individuals[0] = {"244000001", "Albatros"};
        station->book().groups[0] = {"022400000", "Flotte"};
    }
    void keys(std::initializer_list<Element> elements) {
        for (Element e : elements) press(e);
    }
    // From the channel screen to the addressee list of the call in `row` of "DSC CALLS".
    void open_call(int row) {
        keys({Element::Menu, Element::Ent});
        for (int i = 0; i < row; ++i) keys({Element::Down});
        keys({Element::Ent});
    }
    // The name of the current step: the last segment of the device's mask path.
    QString step() const { return MaskPath(dev->mask_path()).last(); }
};

// Each case gives a variant, the addressee's format and whether the number is typed, together with
// the step that must follow the addressee.
TEST_F(Composing, TheStepAfterTheAddresseeByVariant) {
    struct Case {
        int variant;
        int format;
        bool manual;
        const char* next;
    } const cases[] = {
        {1, kIndividual, false, "CH"}, {2, kIndividual, false, "PR"}, {4, kIndividual, false, "CH"},
        {6, kIndividual, false, "PR"}, {1, kIndividual, true, "PR"},  {4, kIndividual, true, "PR"},
        {1, kGroup, false, "CH"},      {2, kGroup, false, "CH"},      {3, kGroup, false, "PR"},
        {6, kGroup, false, "PR"},      {1, kGroup, true, "PR"},       {2, kGroup, true, "CH"},
        {4, kGroup, true, "PR"},       {5, kGroup, true, "CH"},       {1, kTest, false, "SC"},
        {6, kTest, true, "SC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "variant " << c.variant << " format " << c.format << " manual " << c.manual);
        s().set_int(kController, "Version", c.variant);
        power_up();
        const bool relay = c.variant == 3 || c.variant == 6;
        // Variants 3 and 6 put an extra entry at the top of the calls list, so every row shifts
        // down by one. Individual is row 0, group row 1 and test row 6; variant 3 with a group
        // call, for example, opens row 2.
        const int row = (relay ? 1 : 0) + (c.format == kIndividual ? 0 : c.format == kGroup ? 1 : 6);
        open_call(row);
        // Every call starts at the addressee step "TS".
        ASSERT_EQ(step(), "TS") << dev->mask_path().toStdString();
        if (c.manual) {
            keys({Element::Ent});
            // Manual input takes eight typed digits for a group and nine otherwise. The other
            // branch picks the first address-book entry.
            for (char d : std::string(c.format == kGroup ? "22400000" : "244000001")) dev->type_digit(d);
            keys({Element::Ent});
        } else {
            keys({Element::Down, Element::Ent});
        }
        EXPECT_EQ(step(), c.next);
        if (QString(c.next) == "PR") {
            EXPECT_TRUE(shows("Routine"));
        }
    }
}

TEST_F(Composing, AllShipsCategoriesByVariant) {
    for (const auto& [variant, offered, not_offered] :
         {std::tuple{1, "Safety", "Routine"}, std::tuple{3, "Routine", "Distress"}}) {
        SCOPED_TRACE(variant);
        s().set_int(kController, "Version", variant);
        power_up();
        // Row 2, or row 3 on variant 3 because of the extra entry.
        open_call((variant == 3 ? 1 : 0) + 2);
        ASSERT_EQ(step(), "PR");
        EXPECT_TRUE(shows(offered));
        EXPECT_FALSE(shows(not_offered));
        keys({Element::Ent, Element::Ent});   // the preset Safety (or Routine), channel 16
        EXPECT_EQ(dev->outgoing().category, 2);   // Safety, preset in both lists
        EXPECT_TRUE(shows("CH 16"));
        EXPECT_TRUE(shows("To: All Ships"));
    }
}

// Of the three numbers typed for an individual call, the first, a 0 followed by a non-zero digit,
// must be refused. The number with two leading zeros and the one with a non-zero first digit must
// both pass.
TEST_F(Composing, ManualInputRefusesAGroupNumberForAShip) {
    s().set_int(kController, "Version", 1);
    for (const auto& [digits, accepted] :
         {std::pair{"021234560", false}, std::pair{"002111240", true}, std::pair{"211234569", true}}) {
        SCOPED_TRACE(digits);
        power_up();
        open_call(0);
        keys({Element::Ent});
        for (const char* d = digits; *d; ++d) dev->type_digit(*d);
        keys({Element::Ent});
        // Only an accepted number reaches the "PR" step and becomes the outgoing addressee.
        EXPECT_EQ(step() == "PR", accepted) << dev->mask_path().toStdString();
        if (accepted) {
            EXPECT_EQ(dev->outgoing().to, digits);
        }
    }
}

TEST_F(Composing, ChannelStepWrapsAndShowsItsTable) {
    s().set_int(kController, "Version", 1);
    power_up();
    open_call(0);
    keys({Element::Down, Element::Ent});   // Albatros: straight to the channel on this variant
    ASSERT_EQ(step(), "CH");
    EXPECT_TRUE(shows("Intership CH"));
    // Up presses go backwards through the channel table, and enough of them come back round to
    // channel 108.
    for (int i = 0; i < 68; ++i) keys({Element::Up});
    EXPECT_EQ(dev->outgoing().channel, 108);   // once round the table
    keys({Element::Down});
    // One Down from 108 must give the table entry before it; the check compares only the last two
    // digits.
    EXPECT_EQ(dev->outgoing().channel % 100, channels::number(channels::index_of(108) - 1) % 100);
}

TEST(CallInfo, LinesOfTheInformationPage) {
    AukletPosition own;
    own.hour = 10;
    // The own position is 54°00'N 7°00'E and the alert comes from 54°10'N, so the range is 10′ of
    // latitude, which is expected as 9,9 nm.
    own.lat = 5400;
    own.lon = 700;
    AukletLogEntry alert;
    alert.call.format = kDistressAlert;
    alert.call.nature = 3;
    alert.call.pos.hour = 9;
    alert.call.pos.minute = 30;
    alert.call.pos.lat = 5410;
    alert.call.pos.lon = 700;
    alert.time = "0931";
    EXPECT_EQ(call_info_lines(alert, "Seeadler", own),
              (QStringList{"Distress", "From: Seeadler", "Flooding", " 54°10.0000 N", "007°00.0000 E", "09:30 UTC",
                           "Telephony", "RNG: 9,9nm", "BRG: 0,0°", "09:31"}));   // the range is truncated to tenths

    // An hour of −1 replaces the two coordinate lines with one "No Position Data" line, and the
    // time line with "No Time Data". Range and bearing then show dashes, and the log time shows
    // "--:--".
    alert.call.pos.hour = -1;
    alert.time = "----";
    EXPECT_EQ(call_info_lines(alert, "Seeadler", own),
              (QStringList{"Distress", "From: Seeadler", "Flooding", "No Position Data", "No Time Data", "Telephony",
                           "RNG: ---.-nm", "BRG: ---.-°", "--:--"}));

    AukletLogEntry unable;
    unable.call.format = kIndividual;
    // An individual call with ack 1 adds the "Unable to comply" line, and its channel prints with
    // two digits.
    unable.call.ack = 1;
    unable.call.category = 1;
    unable.call.channel = 8;
    unable.time = "1200";
    EXPECT_EQ(call_info_lines(unable, "244000001", own),
              (QStringList{"Individual Call", "From: 244000001", "Routine", "CH 08", "Telephony", "Unable to comply", "12:00"}));
}

}  // namespace
}  // namespace navlo::auklet
