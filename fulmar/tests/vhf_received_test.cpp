// The fulmar received-calls browser: the list entries and the contents of
// each kind of call, damaged records from the call memory, deleting with A/a,
// and the lists kept in the call memory across a restart.
#include "device/display_chars.h"
#include "device/instance_lock.h"
#include "ui/tfrm_main.h"
#include "vhf_rig.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

using namespace navlo;
using namespace navlo::fulmar;
using namespace navlo::fulmar::test;

namespace {
// Each MMSI is nine digits; kBook and kFleet match the address book and group entries that Desk
// writes, kStranger matches neither, and kOwn is not in the book.
const QString kBook = QStringLiteral("211001620");   // "BALTIC STAR" in the address book
const QString kStranger = QStringLiteral("211009990");
const QString kOwn = QStringLiteral("211001610");    // instance 1's own MMSI
const QString kFleet = QStringLiteral("021100077");  // "FLEET" in the group list

// 12:34 UTC at 54°12'N 005°25'E.
PositionBlock fix() {
    PositionBlock p;
    p.hour = 12;
    p.minute = 34;
    p.lat = 5412;
    p.lon = 525;
    return p;
}
const PositionBlock kFix = fix();

// A Routine call to another station, without channel, time or position.
CallRecord received(int type, int reply, const QString& from, const PositionBlock& pos = {}) {
    // The call is addressed to kStranger, not to this station; type and reply choose the kind of
    // call, and category 1 makes it Routine.
    CallRecord c;
    c.address = kStranger;
    c.self_id = from;
    c.type = std::uint8_t(type);
    c.category = 1;
    c.reply = std::uint8_t(reply);
    c.pos = pos;
    return c;
}
// Takes the record by value, applies the change to the copy and returns it, so a case can build a
// variant in one expression.
CallRecord with(CallRecord c, std::function<void(CallRecord&)> change) {
    change(c);
    return c;
}

// A headless station, instance '1', with one address-book entry and one group, set before
// make_engine so the names can be looked up.
struct Desk {
    // host is declared before t because t's constructor receives it, and members are built in
    // declaration order.
    TestHost host;
    Trainer t;
    explicit Desk(const QString& dir) : t(dir, '1', host, false) {
        t.settings.set_text("Controller", "ADRMMSI1", kBook);
        t.settings.set_text("Controller", "ADRNAME1", "BALTIC STAR");
        t.settings.set_text("Controller", "GRPMMSI1", kFleet);
        t.settings.set_text("Controller", "GRPNAME1", "FLEET");
        t.make_engine();
        t.switch_on();
        // Hooks the engine's tick to the host's virtual clock so that keys queued with t.keys are
        // processed.
        host.set_tick(9, [this] { t.engine->tick(); });
    }
    VhfEngine& e() { return *t.engine; }
    // The main menu's "Received calls" is its sixth item without a call to acknowledge.
    std::int64_t open_received_calls(std::int64_t at) { return t.keys(at, {kCall, kDown, kDown, kDown, kDown, kDown, kEnt}); }
    // Lines 1..8 at `at`, trimmed, the list mark left out.
    std::shared_ptr<QStringList> screen_at(std::int64_t at) {
        // The snapshot is taken only when the host reaches `at`; the returned list is empty until
        // run_for has passed that time, so tests read it after running.
        auto lines = std::make_shared<QStringList>();
        host.at(at, [this, lines] {
            for (int l = 1; l <= VhfEngine::kLines; ++l) {
                QString text = e().display().line(l);
                // The list mark in the first column is replaced by a space, so expected lines do
                // not depend on which entry is selected.
                if (text[0] == kListMarkChar) text[0] = ' ';
                *lines << text.trimmed();
            }
        });
        return lines;
    }
};
}  // namespace

// Each kind of received call: its entry in the other list and its contents.
TEST(VhfReceived, EachKindOfCallHasItsEntryAndContents) {
    // label is what received_label returns; lines are what message_lines returns, without the
    // screen's title and help lines.
    struct Case {
        const char* what;
        CallRecord call;
        QString label;   // the entry in the other list
        QStringList lines;
    };
    // ch(n) makes a change that only sets the channel, for use with `with`.
    const auto ch = [](int n) { return [n](CallRecord& c) { c.channel = std::uint8_t(n); }; };
    // Category 1, 3 and 2 give Routine, Urgency and Safety and 9 gives Unknown; channel 0 gives
    // "No CH data". A distress ID outside the book (kOwn) is shown as the number, an empty one as
    // spaces; nature, reason and type codes outside their tables, hour 99, minute -3 and lat 99999
    // each give an Unknown or "No ... data" text.
    const Case cases[] = {
        {"individual call, sender in the book", with(received(2, 0, kBook), ch(8)), "Individual call",
         {"Routine to Individual", "From: BALTIC STAR", "F3E/G3E simplex", "CH08", "No information"}},
        {"group call, group name", with(received(3, 0, kStranger), [](CallRecord& c) { c.category = 3, c.channel = 72, c.address = kFleet; }),
         "Group call", {"Urgency to Group", "From: 211009990", "Group: FLEET", "F3E/G3E simplex", "CH72", "No information"}},
        {"all ships call without a channel", with(received(4, 0, kBook), [](CallRecord& c) { c.category = 2; }),
         "All ships call", {"Safety to All Ships", "From: BALTIC STAR", "F3E/G3E simplex", "No CH data", "No information"}},
        {"position request", received(5, 0, kBook), "Position request", {"Position request", "From: BALTIC STAR"}},
        {"area call", received(6, 0, kStranger), "Area call", {"Area call", "From: 211009990"}},
        {"distress relay", with(received(7, 0, kStranger, kFix), [](CallRecord& c) { c.distress_mmsi = kBook, c.nature = 7; }),
         "Distress relay",
         {"Distress relay", "From: 211009990", "Distress ID:", "      BALTIC STAR", "To all ships", "Sinking",
          "Distress time&pos", " Time: UTC  12:34", " Pos : Lat 54°12'N", "       Lon 005°25'E"}},
        {"distress relay without time and position", with(received(7, 0, kStranger), [](CallRecord& c) { c.distress_mmsi = kOwn, c.nature = 1; }),
         "Distress relay",
         {"Distress relay", "From: 211009990", "Distress ID:", "      211001610", "To all ships", "Undesignated",
          "Distress time&pos", " No time data", " No position data"}},
        {"able acknowledgement", with(received(2, 1, kBook), [](CallRecord& c) { c.comply = 1, c.channel = 8; }), "Individual ACK",
         {"Individual ACK", "From: BALTIC STAR", "F3E/G3E simplex", "CH08", "Able to comply"}},
        {"unable acknowledgement: the reason on a line of its own", with(received(2, 1, kBook), [](CallRecord& c) { c.reason = 3; }),
         "Individual ACK", {"Individual ACK", "From: BALTIC STAR", "F3E/G3E simplex", "No CH data", "Unable to comply", "Busy"}},
        {"group reply", received(3, 1, kBook), "Group replay", {"Group replay", "From: BALTIC STAR"}},
        {"all ships reply", received(4, 1, kBook), "All ships reply", {"All ships reply", "From: BALTIC STAR"}},
        {"area reply", received(6, 1, kBook), "Area reply", {"Area reply", "From: BALTIC STAR"}},
        {"position reply", received(5, 1, kBook, kFix), "Position reply",
         {"Position reply", "From: BALTIC STAR", "Time: UTC  12:34", "Pos : Lat 54°12'N", "      Lon 005°25'E", " "}},
        {"position reply without data", received(5, 1, kBook), "Position reply",
         {"Position reply", "From: BALTIC STAR", "No time data", "No position data", " "}},
        {"distress acknowledgement", with(received(7, 1, kStranger), [](CallRecord& c) { c.distress_mmsi = kBook; }), "Distress ACK",
         {"Distress ACK", "From: 211009990", "Distress ID:", "      BALTIC STAR"}},
        // Damaged or hand-made records: codes outside their tables read as unknown.
        {"type 12", received(12, 0, kBook), "Unknown", {"Unknown", "From: BALTIC STAR"}},
        {"type 0, acknowledgement", received(0, 1, kBook), "Unknown", {"Unknown", "From: BALTIC STAR"}},
        {"category 9", with(received(2, 0, kBook), [](CallRecord& c) { c.category = 9; }), "Individual call",
         {"Unknown to Individual", "From: BALTIC STAR", "F3E/G3E simplex", "No CH data", "No information"}},
        {"reason 11", with(received(2, 1, kBook), [](CallRecord& c) { c.reason = 11; }), "Individual ACK",
         {"Individual ACK", "From: BALTIC STAR", "F3E/G3E simplex", "No CH data", "Unable to comply", "Unknown"}},
        {"relay of nature 0, time and position out of range",
         with(received(7, 0, kBook), [](CallRecord& c) { c.nature = 0, c.pos.hour = 99, c.pos.minute = -3, c.pos.lat = 99999, c.pos.lon = 0; }),
         "Distress relay",
         {"Distress relay", "From: BALTIC STAR", "Distress ID:", "      ", "To all ships", "Unknown", "Distress time&pos",
          " No time data", " No position data"}},
    };
    // One Desk serves all cases: received_label is static and message_lines only needs the
    // engine's address book and group list.
    QTemporaryDir dir;
    Desk d(dir.path());
    for (const Case& c : cases) {
        EXPECT_EQ(VhfEngine::received_label(c.call), c.label) << c.what;
        const QStringList lines = d.e().message_lines(c.call);
        EXPECT_EQ(lines, c.lines) << c.what << "\n" << lines.join('|').toStdString();
        // Every line must fit in kColumns, so long texts such as the distress identity have to
        // stay within the display width.
        for (const QString& line : lines) EXPECT_LE(line.size(), VhfEngine::kColumns) << c.what << ": " << line.toStdString();
    }
}

// A distress alert (type 1) has no title line in its contents, and its identity is indented by
// five spaces where the relay uses six. Without time and position it reads "No information" rather
// than "No time data".
TEST(VhfReceived, DistressAlertContentsAndDamagedNature) {
    QTemporaryDir dir;
    Desk d(dir.path());
    const CallRecord alert = with(received(1, 0, kBook, kFix), [](CallRecord& c) { c.nature = 7; });
    EXPECT_EQ(d.e().message_lines(alert),
              (QStringList{"Distress ID:", "     BALTIC STAR", "Sinking", "Distress time&pos", " Time: UTC  12:34",
                           " Pos : Lat 54°12'N", "       Lon 005°25'E"}));
    const CallRecord blind = with(received(1, 0, kStranger), [](CallRecord& c) { c.nature = 0; });
    EXPECT_EQ(d.e().message_lines(blind), (QStringList{"Distress ID:", "     211009990", "Unknown", "Distress time&pos",
                                                       " Time: No information", " Pos : No information"}));
}

// A record as the call memory may hold it: length bytes far beyond their
// fields and codes beyond their tables, read back and browsed on the screen.
TEST(VhfReceived, ADamagedRecordFromTheCallMemoryIsBrowsedWithUnknownTexts) {
    // The call is written in the Vhf100 format, and the marked bytes are then overwritten before
    // it is read back with decode_call.
    QByteArray bytes = encode_call(with(received(2, 1, kBook), [](CallRecord& c) { c.channel = 16; }), RecordFormat::Vhf100);
    // 200 in each length byte is far more than its field holds; the decoded record must still be
    // browsable.
    for (int length_byte : {0, 10, 20, 40}) bytes[length_byte] = char(200);
    bytes[30] = 12;   // type
    bytes[31] = 9;    // category
    bytes[35] = 11;   // reason
    const CallRecord damaged = decode_call(bytes.constData(), RecordFormat::Vhf100);

    QTemporaryDir dir;
    Desk d(dir.path());
    // The damaged record is placed straight into the first slot of the other list.
    d.e().lists().other[0] = damaged;
    // Down and ENT choose "Other message"; each keys call returns the time after its last key, so
    // the next call starts there.
    const std::int64_t list = d.t.keys(d.open_received_calls(100), {kDown, kEnt});
    auto entries = d.screen_at(list + 20);
    // ENT opens the first entry's contents; the snapshots are only scheduled here and filled by
    // run_for.
    const std::int64_t contents = d.t.keys(list, {kEnt});
    auto shown = d.screen_at(contents + 200);
    d.t.run_for(contents + 400);
    EXPECT_EQ(entries->value(2), "01:Unknown");
    EXPECT_EQ(shown->mid(0, 6), (QStringList{"<Message contents>", "", "Unknown", "From: BALTIC STAR", "", ""}));
}

// push_front puts the newest call first, so the other list reads acknowledgement, relay, position
// request, and the distress list reads the alert from kBook with a fix, then the stranger's alert
// without one.
TEST(VhfReceived, BrowsingTheListsAndScrollingAContents) {
    QTemporaryDir dir;
    Desk d(dir.path());
    CallLists& lists = d.e().lists();
    CallLists::push_front(lists.other, received(5, 0, kBook));
    CallLists::push_front(lists.other, with(received(7, 0, kStranger, kFix), [](CallRecord& c) { c.distress_mmsi = kBook, c.nature = 7; }));
    CallLists::push_front(lists.other, received(2, 1, kBook));
    CallLists::push_front(lists.distress, received(1, 0, kStranger));
    CallLists::push_front(lists.distress, received(1, 0, kBook, kFix));

    std::int64_t t = d.open_received_calls(100);
    auto choice = d.screen_at(t + 20);
    t = d.t.keys(t, {kEnt});   // distress messages
    auto distress = d.screen_at(t + 20);
    // CLR returns to the choice, Down and ENT open the other list, and Down and ENT open its
    // second entry, the relay.
    t = d.t.keys(t, {kClr, kDown, kEnt, kDown, kEnt});   // the relay, second of the other messages
    auto top = d.screen_at(t + 20);
    t = d.t.keys(t, {kDown, kDown, kDown, kDown, kDown, kDown, kDown});   // one more than there is
    auto bottom = d.screen_at(t + 20);
    t = d.t.keys(t, {kUp});
    auto one_up = d.screen_at(t + 20);
    t = d.t.keys(t, {kClr});
    auto back = d.screen_at(t + 20);
    t = d.t.keys(t, {kClr, kClr});
    auto menu = d.screen_at(t + 20);
    d.t.run_for(t + 200);

    EXPECT_EQ(choice->mid(0, 4), (QStringList{"<Select a message>", "", "Distress message", "Other message"}));
    // An alert with a position shows its time 12:34; the one without shows "--:--".
    EXPECT_EQ(distress->mid(2, 3), (QStringList{"01:Distress    12:34", "02:Distress    --:--", ""}));
    EXPECT_EQ(*top, (QStringList{"<Message contents>", "", "Distress relay", "From: 211009990", "Distress ID:",
                                 "BALTIC STAR", "", "<A/a§Data clear>"}));
    EXPECT_EQ(bottom->mid(2, 4), (QStringList{"Distress time&pos", "Time: UTC  12:34", "Pos : Lat 54°12'N", "Lon 005°25'E"}));
    EXPECT_EQ(one_up->mid(2, 4), (QStringList{"Sinking", "Distress time&pos", "Time: UTC  12:34", "Pos : Lat 54°12'N"}));
    EXPECT_EQ(back->mid(0, 6), (QStringList{"<Select a message>", "", "01:Individual ACK", "02:Distress relay",
                                            "03:Position request", ""}));
    EXPECT_EQ(menu->value(0), "<Select a subject>") << "CLR twice leads back to the main menu";
    EXPECT_FALSE(lists.other[2].is_empty_slot()) << "browsing deletes nothing";
}

TEST(VhfReceived, AnEmptyListSaysSo) {
    QTemporaryDir dir;
    Desk d(dir.path());
    const std::int64_t t = d.t.keys(d.open_received_calls(100), {kEnt});
    auto empty = d.screen_at(t + 20);
    const std::int64_t back = d.t.keys(t, {kClr});
    auto choice = d.screen_at(back + 20);
    d.t.run_for(back + 200);
    EXPECT_EQ(*empty, (QStringList{"No message", "", "", "", "", "", "", "<CLR§Exit>"}));
    EXPECT_EQ(choice->value(0), "<Select a message>");
}

// A/a on entry 3 of a full list: entries 4..20 move up, slot 20 is free, the call memory is told.
TEST(VhfReceived, DataClearMovesTheLaterCallsUp) {
    // A full list with an entry deleted in the middle checks both the shift and the notice to the
    // call memory.
    QTemporaryDir dir;
    Desk d(dir.path());
    CallList& other = d.e().lists().other;
    // arg(i + 1, 2, 10, '0') pads to two digits, so i = 0 gives "211000001" and i = 19 gives
    // "211000020".
    for (int i = 0; i < kListSize; ++i) other[std::size_t(i)] = received(2, 0, QStringLiteral("2110000%1").arg(i + 1, 2, 10, QChar('0')));
    const CallList before = other;
    int changes = 0;
    // on_changed counts how often the lists report a change; one deletion must report exactly
    // once.
    d.e().lists().on_changed = [&changes] { ++changes; };

    // Down and ENT open the other list, two Downs reach entry 3, ENT opens it and A deletes it.
    const std::int64_t t = d.t.keys(d.open_received_calls(100), {kDown, kEnt, kDown, kDown, kEnt, kLetterA});
    auto after = d.screen_at(t + 20);
    d.t.run_for(t + 200);

    EXPECT_EQ(changes, 1);
    for (int i = 0; i < kListSize - 1; ++i)
        EXPECT_EQ(other[std::size_t(i)].self_id, before[std::size_t(i < 2 ? i : i + 1)].self_id) << "slot " << i + 1;
    EXPECT_TRUE(other[kListSize - 1].is_empty_slot());
    EXPECT_EQ(after->value(0), "<Select a message>") << "back on the list, now of 19";
    // The fifth screen line is entry 3, which now holds the former entry 4.
    EXPECT_EQ(after->value(4), "03:Individual call");
}

// The call memory is written when a call is deleted, not only at the end: a
// restart finds the list as the browser left it.
TEST(VhfReceived, TheListsSurviveARestart) {
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    TestHost host;
    {
        // The call memory file is claimed through InstanceLock and written with 2 * kListSize
        // records; the test later finds the record at kListSize as distress[0], so the first
        // kListSize are the other list. The lock leaves scope before start claims it again.
        auto lock = InstanceLock::claim(folder, fulmar_variant().call_memory_name);
        ASSERT_TRUE(lock);
        std::vector<CallRecord> memory(2 * kListSize);
        memory[0] = received(5, 0, kBook);
        memory[1] = received(2, 1, kStranger);
        memory[kListSize] = received(1, 0, kStranger, kFix);
        ASSERT_TRUE(lock->write_records(memory, RecordFormat::Vhf100));
    }
    // Each start claims the lock afresh and hands it to a new main frame, which loads the lists
    // from the call memory.
    const auto start = [&] {
        auto lock = InstanceLock::claim(folder, fulmar_variant().call_memory_name);
        return std::make_unique<Tfrm_Main>(fulmar_variant(), std::move(*lock), folder, host);
    };
    // The file name is the variant's call memory name followed by the instance digit '1'.
    const QString memory_file = folder + fulmar_variant().call_memory_name + '1';
    CallRecord first_on_disk;
    {
        auto frame = start();
        ASSERT_EQ(frame->lists().other[1].self_id, kStranger);
        frame->show();
        // From 1050 ms one key every 50 ms: the menu path to received calls, Down and ENT for the
        // other list, ENT on its first entry (the position request) and A to delete it.
        std::int64_t t = 1000;
        for (int key : {kCall, kDown, kDown, kDown, kDown, kDown, kEnt, kDown, kEnt, kEnt, kLetterA})
            host.at(t += 50, [&frame, key] { frame->engine().put_puffer(key); });
        // 100 ms after the last key the first 100-byte record of the file is read and decoded
        // while the frame still runs, then the frame is closed.
        host.at(t + 100, [&] {
            QFile f(memory_file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            first_on_disk = decode_call(f.read(100).constData(), RecordFormat::Vhf100);
            frame->close();
        });
        // All actions are scheduled before start_engine is called.
        frame->start_engine();
    }
    // The first record on disk is now the stranger's acknowledgement, because the position request
    // before it was deleted and the list moved up.
    EXPECT_EQ(first_on_disk.self_id, kStranger) << "written when the call was deleted";

    // A second start reads the file back: the acknowledgement first, slot 2 empty, the distress
    // alert kept with its hour.
    auto frame = start();
    EXPECT_EQ(frame->lists().other[0].self_id, kStranger);
    EXPECT_EQ(frame->lists().other[0].reply, 1);
    EXPECT_TRUE(frame->lists().other[1].is_empty_slot());
    EXPECT_EQ(frame->lists().distress[0].self_id, kStranger);
    EXPECT_EQ(frame->lists().distress[0].pos.hour, 12);
}
