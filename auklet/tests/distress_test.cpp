// The own distress between two stations on one exchange folder: the
// distress call pages, the alert from the held distress key, its repetition,
// pause, resend and cancel, what ends the sequence and what does not, and
// distress traffic as the other station receives it.
#include "device/practice.h"
#include "radio_fixture.h"

#include <QFile>

namespace navlo::auklet {
namespace {

using testing::find_text;
using testing::PlainText;
using testing::put;
using testing::put_i32;
using testing::TwoStations;

// The interval between repetitions of the own distress alert, in milliseconds.
constexpr int kFourMinutes = 240'000;

struct Distress : TwoStations {
    PlainText text;

    void SetUp() override {
        TwoStations::SetUp();
        // Station A's own position and time are fixed at 54°12'N 7°25'E and 12:05, and every alert
        // must carry them.
        Settings& st = a->settings();
        st.set_text(kController, "LP_EDT", "202606011205");
        st.set_int(kController, "LP_HH", 12);
        st.set_int(kController, "LP_NN", 5);
        st.set_int(kController, "LP_Lat", 5412);
        st.set_text(kController, "LP_NS", "N");
        st.set_int(kController, "LP_LON", 725);
        st.set_text(kController, "LP_EW", "E");
        // A's printed lines are collected here for the call-type checks.
        a->set_text_output(&text);
    }
    // Both radios on, both reading the exchange file.
    void start() {
        dev_a->activate();
        a->exchange().open(share.path());
        dev_b->activate();
        b->exchange().open(share.path());
        host.advance(50);
    }
    void press(KvDevice& d, Element e, int hold_ms = 0) {
        // The host clock runs for the hold time between down and up; the distress key needs 4000
        // ms of this.
        d.element_down(e);
        host.advance(hold_ms);
        d.element_up(e);
    }
    void keys(std::initializer_list<Element> elements) {
        for (Element e : elements) press(*dev_a, e);
    }
    void type(const char* digits) {
        for (const char* d = digits; *d; ++d) dev_a->type_digit(*d);
    }
    bool a_shows(const QString& t) const { return find_text(dev_a->display(), t) != nullptr; }
    bool b_shows(const QString& t) const { return find_text(dev_b->display(), t) != nullptr; }

    // The records on the exchange file, oldest first.
    std::vector<QByteArray> records() const {
        QFile f(file());
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray all = f.readAll();
        std::vector<QByteArray> r;
        // The file is cut into fixed-size records, and a trailing partial record is dropped. A
        // file that cannot be opened yields no records.
        for (int at = 0; at + AukletCallRecord::kSize <= all.size(); at += AukletCallRecord::kSize)
            r.push_back(all.mid(at, AukletCallRecord::kSize));
        return r;
    }
    AukletCallRecord last_record() const {
        // Assumes at least one record has been written.
        const QByteArray r = records().back();
        return AukletCallRecord::decode(reinterpret_cast<const std::uint8_t*>(r.constData()));
    }
    void append(const AukletCallRecord& c) {
        // Writes a record straight onto the file, as if another station had sent it.
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(c.encode());
    }
    // "Distress Call>" from the channel screen (below "Distress Relay>" on variant 6, the default): the nature list.
    // The calls menu keeps its row, so the way starts at the top.
    void open_distress_call() {
        keys({Element::Menu, Element::Ent});
        // Ten Ups reach the top whatever row the menu kept, and four Downs then reach "Distress
        // Call>".
        for (int i = 0; i < 10; ++i) keys({Element::Up});
        keys({Element::Down, Element::Down, Element::Down, Element::Down, Element::Ent});
    }
    // Held for 4 s from the current screen, then the 3 s of sending: the waiting page.
    void send_alert() {
        press(*dev_a, Element::DistressKey, 4000);
        host.advance(3000);
        ASSERT_EQ(dev_a->mask_path(), "DISTRESS|WAITACK");
    }
};

// A call able to comply, with the fields the cases tell apart.
AukletCallRecord call(const char* to, const char* from, int format, int category, int channel, int ack) {
    AukletCallRecord c = testing::call(QString::fromLatin1(to), format, QString::fromLatin1(from));
    c.category = category;
    c.channel = channel;
    c.ack = ack;
    return c;
}

// The bytes in spaced hex, so that a mismatch shows the differing field in the failure message.
std::string hex(const QByteArray& b) { return b.toHex(' ').toStdString(); }

// The alert as the file holds it, from 211000010 at 54°12'N 7°25'E, 12:05.
QByteArray alert_bytes(int ack, int nature) {
    // The buffer starts zeroed, and only the fields with comments are filled. The cancel test
    // expects the same bytes with ack 1.
    QByteArray b(AukletCallRecord::kSize, '\0');
    put(b, 10, "211000010");   // distress ID
    put(b, 20, "211000010");   // self ID; "to" stays empty: all ships
    b[30] = 1;                 // distress alert
    b[31] = 4;                 // distress
    b[32] = 16;
    b[33] = char(ack);
    b[36] = char(nature);
    put(b, 40, "202606011205");
    put_i32(b, 56, 12);
    put_i32(b, 60, 5);
    put_i32(b, 64, 5412);
    put(b, 72, "N");
    put_i32(b, 76, 725);
    put(b, 84, "E");
    return b;
}

TEST_F(Distress, TheKeyHeldFourSecondsSendsTheAlertWithTheChosenNature) {
    start();
    open_distress_call();
    ASSERT_EQ(dev_a->mask_path(), "M0A5");
    // The third nature in the list is stored as nature 3.
    keys({Element::Down, Element::Down, Element::Ent});   // "Flooding"
    ASSERT_EQ(dev_a->mask_path(), "M0A5|SHOWPOSITION");
    for (const char* line : {"54\u00b012'N", "  7\u00b025'E", "12:05 UTC"}) EXPECT_TRUE(a_shows(QString::fromUtf8(line))) << line;
    keys({Element::Ent});
    ASSERT_EQ(dev_a->mask_path(), "M0A5|SHOWPOSITION|WAITFORDISTRESS2");
    for (const char* line : {"MMSI: 211000010", "Flooding", "54\u00b012'N"}) EXPECT_TRUE(a_shows(QString::fromUtf8(line))) << line;
    EXPECT_TRUE(a_shows(" Distress "));

    // A hold of 3.99 s shows the countdown but leaves the page unchanged and writes nothing.
    dev_a->element_down(Element::DistressKey);
    host.advance(1500);
    EXPECT_TRUE(a_shows("Hold Down"));
    EXPECT_TRUE(a_shows("for 3"));
    host.advance(2490);
    dev_a->element_up(Element::DistressKey);   // 3.99 s
    EXPECT_EQ(dev_a->mask_path(), "M0A5|SHOWPOSITION|WAITFORDISTRESS2");
    EXPECT_TRUE(records().empty());

    // Taken before the hold, so the first repetition is due 4 s of hold plus four minutes later.
    const std::int64_t pressed = host.now_ms();
    send_alert();
    EXPECT_EQ(dev_a->distress_nature(), 3);
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(hex(records()[0]), hex(alert_bytes(0, 3)));
    EXPECT_EQ(dev_a->next_repetition_ms(), pressed + 4000 + kFourMinutes);
    // Three seconds of sending have already passed, leaving 237 s of the 240.
    EXPECT_TRUE(a_shows("03 min. 57 sec."));
    EXPECT_TRUE(a_shows("Waiting for ACK"));
    EXPECT_TRUE(text.lines.contains("Call-Type ........: Distress"));
}

TEST_F(Distress, TheAlertRepeatsEveryFourMinutesAndStationBLogsEachOne) {
    start();
    const std::int64_t first = host.now_ms() + 4000;
    send_alert();
    // Stops 10 ms before the due time and then moves 20 ms past it, so the repetition must fire
    // within that window.
    host.advance(first + kFourMinutes - 10 - host.now_ms());
    EXPECT_EQ(records().size(), 1u);
    host.advance(20);
    EXPECT_EQ(records().size(), 2u);
    host.advance(first + 2 * kFourMinutes + 10 - host.now_ms());
    EXPECT_EQ(records().size(), 3u);
    EXPECT_EQ(hex(records()[2]), hex(alert_bytes(0, 1)));   // the nature never chosen: Undesignated

    host.advance(1000);
    EXPECT_EQ(dev_b->mask_path(), "RECEIVE");
    // B's distress log holds all three alerts, each from A.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b->logs().distress[i].call.self_id, "211000010") << i;
    press(*dev_b, Element::Soft1);
    EXPECT_TRUE(b_shows("RCVD Distress"));
    EXPECT_TRUE(b_shows("Undesignated"));
}

TEST_F(Distress, PauseMovesTheRepetitionAndResendKeepsIt) {
    start();
    const std::int64_t first = host.now_ms() + 4000;
    send_alert();
    EXPECT_TRUE(a_shows("CANCEL"));
    EXPECT_TRUE(a_shows("RESEND"));

    // RESEND writes at once but leaves the due time of the next repetition untouched.
    press(*dev_a, Element::Soft3);   // RESEND, the right cell
    EXPECT_EQ(records().size(), 2u);
    host.advance(3000);
    EXPECT_EQ(dev_a->mask_path(), "DISTRESS|WAITACK");
    EXPECT_EQ(dev_a->next_repetition_ms(), first + kFourMinutes);

    keys({Element::Right});          // RESEND | PAUSE
    press(*dev_a, Element::Soft4);
    EXPECT_EQ(dev_a->mask_path(), "DISTRESS|WAITACK|PAUSE");
    EXPECT_TRUE(a_shows("Next TX is Paused"));
    // Sixty seconds on the pause page push the due time back by the same 60 s.
    host.advance(60'000);
    press(*dev_a, Element::Soft1);
    EXPECT_EQ(dev_a->mask_path(), "DISTRESS|WAITACK");
    EXPECT_EQ(dev_a->next_repetition_ms(), first + kFourMinutes + 60'000);
    host.advance(first + kFourMinutes + 60'000 - 10 - host.now_ms());
    EXPECT_EQ(records().size(), 2u);
    host.advance(20);
    EXPECT_EQ(records().size(), 3u);
    host.advance(3000);   // its sending page drops keys

    keys({Element::Left, Element::Left});   // INFO | CANCEL: INFO does nothing
    press(*dev_a, Element::Soft1);
    host.advance(3100);
    EXPECT_EQ(dev_a->mask_path(), "DISTRESS|WAITACK");

    // A repetition falling due on the cancel page goes out once the waiting page is back.
    press(*dev_a, Element::Soft3);
    ASSERT_EQ(dev_a->mask_path(), "DISTRESS|WAITACK|CANCEL");
    // The due time passes while the cancel page is open; nothing is written until Soft1 returns to
    // the waiting page.
    host.advance(kFourMinutes + 1000);
    EXPECT_EQ(records().size(), 3u);
    press(*dev_a, Element::Soft1);
    EXPECT_EQ(records().size(), 4u);
}

TEST_F(Distress, CancelGoesOutAfterAreYouSureAndStationBSeesItCancelled) {
    start();
    send_alert();
    host.advance(1000);
    // B's alarm is silenced first, so that later on B shows the alert's state.
    press(*dev_b, Element::Soft1);   // B's alarm off

    press(*dev_a, Element::Soft1);   // CANCEL
    EXPECT_TRUE(a_shows("ARE YOU SURE?"));
    press(*dev_a, Element::Soft1);
    EXPECT_EQ(dev_a->mask_path(), "DISTRESS|WAITACK");
    press(*dev_a, Element::Soft2);
    press(*dev_a, Element::Soft3);
    EXPECT_TRUE(a_shows("Report Your Situation"));
    press(*dev_a, Element::Soft1);   // back twice
    EXPECT_EQ(dev_a->mask_path(), "DISTRESS|WAITACK");
    // Soft1, Soft4 and Soft3 make the full path through the confirmation to the cancel itself.
    keys({Element::Soft1, Element::Soft4, Element::Soft3});
    EXPECT_TRUE(a_shows("DISTRESS CANCEL"));
    ASSERT_EQ(records().size(), 2u);
    // The cancel record equals the alert bytes with ack 1 and nature 1.
    EXPECT_EQ(hex(records()[1]), hex(alert_bytes(1, 1)));
    EXPECT_TRUE(text.lines.contains("Call-Type ........: Distress Cancel"));

    host.advance(3000);
    // After sending the cancel, A waits on the 25 W, channel 16 page.
    EXPECT_EQ(dev_a->mask_path(), "WFA");
    EXPECT_TRUE(a_shows("25W"));
    EXPECT_TRUE(a_shows("16"));
    host.advance(kFourMinutes);
    EXPECT_EQ(records().size(), 2u);   // the sequence is over
    // B marks its logged alert with ack 1, which its page shows as "CANCELLED".
    EXPECT_EQ(b->logs().distress[0].call.ack, 1);
    press(*dev_b, Element::Soft1);
    EXPECT_TRUE(b_shows("CANCELLED"));
}

TEST_F(Distress, OnlyTheAcknowledgementOfTheOwnDistressEndsTheSequence) {
    AukletCallRecord ack = call("", "002111240", kDistressAckRelay, 4, 16, 1);
    ack.distress_id = "211000010";
    AukletCallRecord other_ack = ack;
    other_ack.distress_id = "244000001";
    const AukletCallRecord individual = call("211000010", "211000020", kIndividual, 1, 108, 0);
    // A practice input carrying A's own number, with a random source that always returns 0.
    PracticeInput practice{"211000010", {}, nullptr, {}, {}, [](int) { return 0; }};
    const std::optional<AukletCallRecord> acknowledge = build_practice_call(Practice::DistressAcknowledge, practice);
    ASSERT_TRUE(acknowledge);

    const struct {
        const char* name;
        AukletCallRecord call;
        bool injected;   // the practice slot, else the exchange file
        bool ends;
    } cases[] = {
        {"practice Distress Acknowledge", *acknowledge, true, true},
        {"acknowledgement naming A", ack, false, true},
        {"acknowledgement naming another vessel", other_ack, false, false},
        {"individual call from B", individual, false, false},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first ends whatever sequence the previous case left running.
        dev_a->escape();
        const std::int64_t first = host.now_ms() + 4000;
        send_alert();
        // Injected calls go into the pending practice slot; every other call arrives through the
        // exchange file.
        if (c.injected) a->pending() = {c.call, true};
        else append(c.call);
        host.advance(1000);
        // An ending acknowledgement switches to "RECEIVE" with the alarm on, and no repetition
        // follows.
        if (c.ends) {
            EXPECT_EQ(dev_a->mask_path(), "RECEIVE");
            EXPECT_TRUE(dev_a->alarm_on());
            press(*dev_a, Element::Soft1);
            EXPECT_TRUE(a_shows("RCVD DISTRESS ACK"));
            const std::size_t sent = records().size();
            host.advance(first + kFourMinutes + 10 - host.now_ms());
            EXPECT_EQ(records().size(), sent);   // no repetition any more
            continue;
        }
        // A call that does not end the sequence is still logged as received, but A stays on the
        // waiting page without an alarm and the repetition still fires.
        EXPECT_EQ(dev_a->mask_path(), "DISTRESS|WAITACK");
        EXPECT_FALSE(dev_a->alarm_on());
        EXPECT_EQ(a->logs().received[0].call, c.call);
        const std::size_t sent = records().size();
        host.advance(first + kFourMinutes + 10 - host.now_ms());
        EXPECT_EQ(records().size(), sent + 1);   // the repetition still fires
    }
}

TEST_F(Distress, MenuAndChannel16ChangeNothingSwitchingOffAndF12EndTheSequence) {
    const struct {
        const char* name;
        std::function<void()> act;
        bool ends;
    } cases[] = {
        {"MENU", [this] { press(*dev_a, Element::Menu); }, false},
        {"channel 16", [this] { press(*dev_a, Element::Channel16); }, false},
        {"F12", [this] { dev_a->escape(); }, true},
        {"switched off", [this] {
             // Holding the knob for 1.6 s switches the radio off.
             dev_a->knob_down(0, 0);
             host.advance(1600);
             dev_a->knob_up();
         }, true},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t first = host.now_ms() + 4000;
        send_alert();
        c.act();
        // Only the ending actions leave the waiting page.
        EXPECT_EQ(dev_a->mask_path() == "DISTRESS|WAITACK", !c.ends);
        const std::size_t sent = records().size();
        host.advance(first + kFourMinutes + 10 - host.now_ms());
        EXPECT_EQ(records().size(), sent + (c.ends ? 0 : 1));
        dev_a->escape();
    }
}

TEST_F(Distress, AnAlertThatCouldNotBeWrittenStillWaitsAndIsTriedAgain) {
    start();
    // The exchange path points into a folder that does not exist, so every write fails.
    a->exchange().open(share.path() + "/missing");
    const std::int64_t first = host.now_ms() + 4000;
    dev_a->element_down(Element::DistressKey);
    host.advance(4000);
    EXPECT_TRUE(a_shows("TX FAILED"));
    dev_a->element_up(Element::DistressKey);
    host.advance(3000);
    EXPECT_EQ(dev_a->mask_path(), "DISTRESS|WAITACK");
    host.advance(first + kFourMinutes + 10 - host.now_ms());
    // At the due time the alert is tried again and fails again, and nothing reaches the file.
    EXPECT_EQ(dev_a->mask_path(), "DISTRESS|SEND");
    EXPECT_TRUE(a_shows("TX FAILED"));
    EXPECT_TRUE(records().empty());
}

TEST_F(Distress, ThePositionOfTheCallIsShownEditedAndSent) {
    Settings& st = a->settings();
    // A value of −1 marks the own time and position as unknown.
    st.set_int(kController, "LP_HH", -1);
    st.set_int(kController, "LP_Lat", -1);
    st.set_int(kController, "LP_LON", -1);
    start();
    open_distress_call();
    keys({Element::Down, Element::Ent});   // "Fire,Explosion"
    ASSERT_EQ(dev_a->mask_path(), "M0A5|SHOWPOSITION");
    EXPECT_TRUE(a_shows("No Position Data"));
    EXPECT_TRUE(a_shows("No Time Data"));

    // Without a position: the alert says so.
    keys({Element::Ent});
    EXPECT_TRUE(a_shows("No Position Data"));
    send_alert();
    // Nature 2 is "Fire,Explosion"; the latitude is sent as −1.
    EXPECT_EQ(last_record().nature, 2);
    EXPECT_EQ(last_record().pos.lat, -1);

    // CHG: latitude, longitude and time typed in, back on the position page.
    dev_a->escape();
    open_distress_call();
    // ENT, then Soft3 (CHG), opens the latitude entry.
    keys({Element::Ent, Element::Soft3});
    type("54120000");
    // Down goes to the hemisphere row, where ENT writes N into the last editable position. That
    // jumps the selection to FINISH, so the second ENT finishes.
    keys({Element::Down, Element::Ent, Element::Ent});   // N, FINISH
    type("007250000");
    keys({Element::Down, Element::Ent, Element::Ent});   // E, FINISH
    // The last time digit moves the selection to FINISH, so a single ENT completes the entry.
    type("1205");
    keys({Element::Ent});
    ASSERT_EQ(dev_a->mask_path(), "M0A5|SHOWPOSITION");
    EXPECT_TRUE(a_shows("54\u00b012'N"));
    EXPECT_TRUE(a_shows("  7\u00b025'E"));
    keys({Element::Ent});
    EXPECT_TRUE(a_shows("Fire,Explosion"));   // the nature chosen before is preselected
    EXPECT_TRUE(a_shows("54\u00b012'N"));
    send_alert();
    const AukletCallRecord sent = last_record();
    EXPECT_EQ(sent.nature, 2);
    EXPECT_EQ(std::tuple(sent.pos.lat, sent.pos.ns, sent.pos.lon, sent.pos.ew, sent.pos.hour, sent.pos.minute),
              std::tuple(5412, QString("N"), 725, QString("E"), 12, 5));
    EXPECT_EQ(dev_a->position().lat, 5412);   // the call's position became the own one

    // With the position receiver the position page is left out.
    dev_a->escape();
    // With the position receiver flag set, the position page is left out.
    st.set_flag(kController, "GPS", true);
    open_distress_call();
    keys({Element::Ent});
    EXPECT_EQ(dev_a->mask_path(), "M0A5|WAITFORDISTRESS2");
    // Two Soft2 presses back out to the channel screen.
    keys({Element::Soft2, Element::Soft2});
    EXPECT_EQ(dev_a->mask_path(), "M0");
}

TEST_F(Distress, StationBAcceptsTheAlertSeesItsInformationAndTheCancel) {
    Settings& st = b->settings();
    // B's own position is 54°00'N 7°25'E, the same longitude as A and 12′ south of it.
    st.set_int(kController, "LP_HH", 12);
    st.set_int(kController, "LP_Lat", 5400);
    st.set_int(kController, "LP_LON", 725);
    start();
    send_alert();
    host.advance(1000);
    ASSERT_EQ(dev_b->mask_path(), "RECEIVE");
    press(*dev_b, Element::Soft1);
    for (const char* t : {"RCVD Distress", "Undesignated", "IGN", "BACK", "ACPT"}) EXPECT_TRUE(b_shows(t)) << t;
    press(*dev_b, Element::Soft4);
    EXPECT_EQ(dev_b->mask_path(), "RECEIVE1|ACPT");
    for (const char* t : {"25W", "16", "From: 211000010"}) EXPECT_TRUE(b_shows(t)) << t;
    // The elapsed-time line appears exactly once.
    EXPECT_EQ(testing::texts_matching(dev_b->display(), "^Elapsed: 00:00:0").size(), 1);
    press(*dev_b, Element::Soft2);   // INFO
    EXPECT_TRUE(b_shows("Undesignated"));
    EXPECT_TRUE(b_shows(" 54\u00b012.0000 N"));
    // Six Downs scroll the information page to the range and bearing lines.
    for (int i = 0; i < 6; ++i) press(*dev_b, Element::Down);
    EXPECT_TRUE(b_shows("RNG: 11,9nm"));   // 54°00'N to 54°12'N, truncated to tenths
    EXPECT_TRUE(b_shows("BRG: 0,0\u00b0"));

    // A cancels with the same three keys as in the cancel test; B then finds the alert marked
    // "CANCELLED" and can accept again.
    keys({Element::Soft1, Element::Soft4, Element::Soft3});   // A cancels
    host.advance(4000);
    ASSERT_EQ(dev_b->mask_path(), "RECEIVE");
    press(*dev_b, Element::Soft1);
    EXPECT_TRUE(b_shows("CANCELLED"));
    press(*dev_b, Element::Soft4);
    EXPECT_EQ(dev_b->mask_path(), "ACPT");
}

// ---- the distress relay ---------------------------------------------------------------

struct Relay : Distress {
    void SetUp() override {
        Distress::SetUp();
        // Relays are offered on variant 3, as well as on variant 6.
        a->settings().set_int(kController, "Version", 3);
    }
    // A distress alert from 244000001 in A's distress log.
    void log_alert(bool with_time) {
        AukletLogEntry e;
        e.call.self_id = e.call.distress_id = "244000001";
        e.call.format = kDistressAlert;
        e.call.category = 4;
        e.call.channel = 16;
        e.call.nature = 4;
        // Without a time, the logged alert carries hour −1.
        e.call.pos.hour = with_time ? 11 : -1;
        e.call.pos.minute = 30;
        e.call.pos.lat = 5405;
        e.call.pos.lat_fraction = 12;
        e.call.pos.lon = 710;
        e.time = "1130";
        push_newest(a->logs().distress, e);
    }
};

TEST_F(Relay, OfferedOnTheVariantsWithRelayOnly) {
    for (int variant = 1; variant <= 6; ++variant) {
        SCOPED_TRACE(variant);
        a->settings().set_int(kController, "Version", variant);
        start();
        keys({Element::Menu, Element::Ent});
        // Only variants 3 and 6 list "Distress Relay" in the calls menu.
        EXPECT_EQ(a_shows("Distress Relay"), variant == 3 || variant == 6);
        dev_a->escape();
    }
}

TEST_F(Relay, ToAllShipsFromTheDistressLogCopiesTheShipInDistress) {
    for (bool with_time : {true, false}) {
        SCOPED_TRACE(with_time);
        log_alert(with_time);
        start();
        // MENU, ENT, ENT opens the relay, which is the top entry on variant 3.
        keys({Element::Menu, Element::Ent, Element::Ent});
        ASSERT_EQ(dev_a->mask_path(), "M0A0");
        EXPECT_TRUE(a_shows("To Station"));
        keys({Element::Down, Element::Ent});
        ASSERT_EQ(dev_a->mask_path(), "M0A0|All Ships|DRLIST");
        EXPECT_TRUE(a_shows("Distress List"));
        keys({Element::Down, Element::Ent});
        EXPECT_TRUE(a_shows("Collision"));   // the logged nature, preselected
        keys({Element::Ent, Element::Ent});
        ASSERT_TRUE(dev_a->mask_path().endsWith("|DRPOSITION|SHOWDRCALL"));
        for (const char* t : {"Distress ID", "244000001", "To: All Ships"}) EXPECT_TRUE(a_shows(t)) << t;
        press(*dev_a, Element::Soft4);

        // The expected relay record is built like `alert_bytes`. Without a time, the latitude and
        // longitude go out as 0.
        QByteArray relay(AukletCallRecord::kSize, '\0');
        put(relay, 10, "244000001");
        put(relay, 20, "211000010");
        relay[30] = 7;
        relay[31] = 4;
        relay[32] = 16;
        relay[36] = 4;
        put(relay, 40, "190101010000");
        put_i32(relay, 56, with_time ? 11 : -1);
        put_i32(relay, 60, 30);
        put_i32(relay, 64, with_time ? 5405 : 0);   // no time: no usable position either
        put_i32(relay, 68, with_time ? 12 : 12);
        put(relay, 72, "N");
        put_i32(relay, 76, with_time ? 710 : 0);
        put(relay, 84, "E");
        EXPECT_EQ(hex(records().back()), hex(relay));
        EXPECT_TRUE(text.lines.contains("Call-Type ........: Distress relay"));
        EXPECT_TRUE(text.lines.contains("MMSI ship in distr: 244000001"));

        host.advance(3100);
        // After the sending time, A waits for an acknowledgement on the 25 W page.
        EXPECT_EQ(dev_a->mask_path(), "WFA");
        EXPECT_TRUE(a_shows("To: All Ships"));
        EXPECT_TRUE(a_shows("25W"));
        EXPECT_EQ(dev_b->mask_path(), "RECEIVE");
        press(*dev_b, Element::Soft1);
        EXPECT_TRUE(b_shows("RCVD Distress relay"));
        dev_a->escape();
        dev_b->escape();
    }
}

TEST_F(Relay, ToACoastStationWithTheShipInDistressUnknown) {
    start();
    keys({Element::Menu, Element::Ent, Element::Ent, Element::Ent});   // Individual
    ASSERT_EQ(dev_a->mask_path(), "M0A0|Individual|IM");
    // The number template for a coast station starts with two fixed zeros.
    EXPECT_TRUE(a_shows("00-------"));
    type("2111240");
    keys({Element::Ent});
    ASSERT_EQ(dev_a->mask_path(), "M0A0|Individual|IM|DRLIST");
    keys({Element::Ent});                                     // Manual Input
    // The ship in distress is left unknown with NO ID, so the record's distress ID stays empty and
    // the relay page shows "UNKNOWN".
    type("24400");
    keys({Element::Up, Element::Right, Element::Right, Element::Ent});   // NO ID
    keys({Element::Right, Element::Ent});                     // FINISH
    keys({Element::Ent, Element::Ent, Element::Ent});         // nature, position, relay page
    EXPECT_TRUE(a_shows("  UNKNOWN"));
    EXPECT_TRUE(a_shows("To: 002111240"));
    press(*dev_a, Element::Soft4);
    const AukletCallRecord sent = last_record();
    EXPECT_EQ(sent.to, "002111240");
    EXPECT_EQ(sent.distress_id, "");
    EXPECT_EQ(sent.format, kDistressAckRelay);
    host.advance(3100);
    EXPECT_EQ(dev_a->mask_path(), "WFA");
    EXPECT_TRUE(a_shows("Waiting for ACK"));
}

}  // namespace
}  // namespace navlo::auklet
