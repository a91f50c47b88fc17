// The voice link between petrel stations, headless: two (or more) stations
// share one exchange folder, each with its own private folder and a
// launcher that records instead of starting voxbridge; time is virtual.
#include "device/control_file.h"
#include "device/port_table.h"
#include "device/voice_link.h"
#include "device/voice_names.h"
#include "vhf_rig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace navlo;
using namespace navlo::petrel;
using fulmar::test::Trainer;

namespace {

// The program path handed to every VoiceLink below; RecordingLauncher checks that each start uses
// exactly this path.
const QString kProgram = QStringLiteral("/opt/navlo/voxbridge");

// Records the arguments of each start instead of running anything, and always reports success, so
// the link treats every launch as started.
struct RecordingLauncher : Launcher {
    std::vector<QStringList> launches;   // the arguments of each start
    bool start(const QString& program, const QStringList& arguments) override {
        EXPECT_EQ(program, kProgram);
        launches.push_back(arguments);
        return true;
    }
    // The "/PC" values of all launches, in order.
    QStringList peers() const {
        // For example, a launch {"/WS", "/FN…", "/PCBRAVO", "/PO8004", "/MODE1"} contributes
        // "BRAVO"; launches without /PC contribute nothing.
        QStringList out;
        for (const QStringList& args : launches)
            for (const QString& a : args)
                if (a.startsWith(QLatin1String("/PC"))) out << a.mid(3);
        return out;
    }
};

// Uses lstat, so for a symbolic link it reports the link's own mode, not its target's. Only the
// permission bits are kept (& 0777). If the call fails, the test fails and the zeroed struct
// yields 0.
mode_t file_mode(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 0777;
}

// One petrel station with its voice link.
struct Station {
    // Members are initialised in declaration order, and that order matters: private_folder is
    // built from private_dir, and link's constructor uses t.engine and launcher, so all of them
    // must come before it.
    QTemporaryDir dir;            // settings of this station
    QTemporaryDir private_dir;    // this user's run-time folder
    QString private_folder = private_dir.path() + QStringLiteral("/Navlo");
    TestHost host;
    Trainer t{dir.path(), '1', host, true, fulmar::petrel_variant()};
    RecordingLauncher launcher;
    QStringList diagnostics, messages, infos;
    std::vector<bool> ptt_shown;
    VoiceLink link;

    // Each callback appends to its list so tests can compare the whole sequence afterwards;
    // info_first is passed through to the link's settings.
    explicit Station(const QString& computer, bool info_first = false)
        : link(*t.engine, launcher, {computer, '1', kProgram, private_folder, info_first}) {
        link.on_diagnostic = [this](const QString& l) { diagnostics << l; };
        link.on_message = [this](const QString& m) { messages << m; };
        link.on_info = [this](const QString& i) { infos << i; };
        link.on_ptt_shown = [this](bool down) { ptt_shown.push_back(down); };
    }
    fulmar::VhfRadio& radio() { return t.engine->radio(); }
    // VOIP on, the exchange opened, and the port confirmed on the next second.
    void join(const QString& exchange) {
        // The port claim is only confirmed by the second() that follows; own_port() is 0 until
        // then.
        link.set_voip(true);
        link.open_exchange(exchange);
        second();
    }
    // The virtual clock moves on by 1000 ms before the link's once-a-second work, so anything the
    // link times sees a full second pass.
    void second() {
        host.advance(1000);
        link.second();
    }
    void tune(int channel) { radio().change_channel(channel); }
    void set_mmsi(const QString& mmsi) { t.settings.set_text("Controller", "MMSI", mmsi); }
    bool busy() const { return t.engine->radio().line(1).startsWith(QLatin1String("BUSY")); }
};

// Two stations, A and B, in one classroom.
class VoiceLinkTest : public ::testing::Test {
protected:
    QTemporaryDir exchange_dir;
    // Helpers build paths by plain concatenation, for example exchange + "DSC.CCF", so the
    // trailing '/' is needed.
    QString exchange = exchange_dir.path() + '/';
    // A joins before B in join_both, which is why A gets the first free record (8002) and B the
    // second (8004).
    Station a{QStringLiteral("ALPHA")};
    Station b{QStringLiteral("BRAVO")};

    // Unwraps the read of one DSC.CCF record; a record that cannot be read ends the test with an
    // error instead of yielding an empty entry.
    VoiceChannelEntry record(int r) const { return read_voice_channel(exchange, r).value(); }
    void join_both() {
        a.join(exchange);
        b.join(exchange);
        // An ASSERT failure here returns only from join_both; a port of 0 means the claim was not
        // confirmed.
        ASSERT_TRUE(a.link.own_port() && b.link.own_port());
    }
};

// The argument order the tests expect for each talking launch. Listening launches (see the
// listener test) have no /WS and no /MODE1, and start with /PC instead.
QStringList talking_line(const QString& file, const QString& peer, int port) {
    return {"/WS", "/FN" + file, "/PC" + peer, "/PO" + QString::number(port), "/MODE1"};
}

// ---- ports -------------------------------------------------------------------------------------

TEST_F(VoiceLinkTest, AFreshTableHas99FreePortsAndEachStationClaimsItsOwn) {
    // Port and record index are tied by 8002 + 2 * index: index 0 gives 8002, index 1 gives 8004,
    // and index 98 gives 8198. 99 records of 96 bytes make 9504 bytes.
    join_both();
    EXPECT_EQ(a.link.own_port(), 8002);
    EXPECT_EQ(b.link.own_port(), 8004);
    EXPECT_EQ(QFileInfo(port_table_path(exchange)).size(), 99 * 96);
    const auto table = read_port_table(exchange).value();
    ASSERT_EQ(table.size(), 99);
    for (const PortRecord& r : table) {
        EXPECT_EQ(r.port, 8002 + 2 * r.index);
        EXPECT_EQ(r.station, r.index == 0 ? "ALPHA1" : r.index == 1 ? "BRAVO1" : "") << r.index;
    }
    // A restart finds the own record at once.
    Station again{QStringLiteral("ALPHA")};
    again.link.set_voip(true);
    again.link.open_exchange(exchange);
    EXPECT_EQ(again.link.own_port(), 8002);
    // A name containing ".DAT." would be a temporary copy of the table left in the exchange
    // folder.
    EXPECT_FALSE(QDir(exchange).entryList(QDir::Files).join(' ').contains(".DAT."));   // no temporary left
}

// Pass 1 writes the claim, and each later second() checks it. Because another station has
// overwritten record 0, pass 2 claims record 1, and pass 3 confirms it as 8002 + 2 = 8004, without
// any message to the user.
TEST_F(VoiceLinkTest, AClaimOverwrittenByAnotherStationIsMadeAgainAndConfirmed) {
    a.link.set_voip(true);
    a.link.open_exchange(exchange);   // pass 1 writes ALPHA1 into the first record
    ASSERT_TRUE(write_port_station(exchange, 0, QStringLiteral("CHARLIE1")));
    a.second();                       // pass 2 misses it and writes the next free record
    EXPECT_EQ(a.link.own_port(), 0);
    a.second();                       // pass 3 confirms
    EXPECT_EQ(a.link.own_port(), 8004);
    EXPECT_TRUE(a.messages.isEmpty());
}

TEST_F(VoiceLinkTest, NoPortGivesTheMessageOnceWithinThreePassesAndTheLinkStaysOff) {
    const QString message = QStringLiteral("Sprechfunksimulation nicht möglich: kein freier Port in PORTS.DAT.");
    // Three ways the port table can fail; each prepare lambda returns the exchange folder the
    // station should use.
    const struct {
        const char* what;
        std::function<QString(const QString&)> prepare;   // returns the exchange folder to use
    } cases[] = {
        {"every record taken",
         [](const QString& folder) {
             ensure_port_table(folder);
             // Fills all kPortRecords entries with names such as "PC01" and "PC11", so no record
             // is free.
             for (int i = 0; i < kPortRecords; ++i) write_port_station(folder, i, QStringLiteral("PC%1").arg(i) + '1');
             return folder;
         }},
        {"the table cannot be created",
         [](const QString& folder) {
             QFile plain(folder + "plain");
             plain.open(QIODevice::WriteOnly);
             // The folder path lies below a regular file, so no PORTS.DAT can be created there.
             return folder + "plain/";   // below a regular file
         }},
        {"the table cannot be read",
         [](const QString& folder) {
             // A directory called PORTS.DAT makes the table unreadable as a file.
             QDir(folder).mkdir("PORTS.DAT");
             return folder;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        Station s{QStringLiteral("ALPHA")};
        const QString folder = c.prepare(dir.path() + '/');
        const std::int64_t start = s.host.now_ms();
        s.link.set_voip(true);
        s.link.open_exchange(folder);
        // Two bare link.second() calls without host.advance(), together with the open, make the
        // three passes. The clock check below proves that no step slept or waited.
        for (int pass = 0; pass < 2; ++pass) s.link.second();
        EXPECT_EQ(s.host.now_ms(), start);   // nothing waits
        EXPECT_EQ(s.messages, QStringList{message});
        EXPECT_FALSE(s.link.usable());
        // The VOIP setting stays on even though the link is unusable.
        EXPECT_TRUE(s.link.voip());
        // Five more seconds, a second open_exchange and a press of PTT must neither repeat the
        // message nor retry the claim.
        for (int more = 0; more < 5; ++more) s.second();
        s.link.open_exchange(folder);   // the settings dialog: still off for this run
        s.tune(16);
        s.link.space_bar(true);
        EXPECT_EQ(s.messages.size(), 1);
        EXPECT_TRUE(s.launcher.launches.empty());
        EXPECT_FALSE(s.link.talking());
    }
}

TEST(VoiceLinkNames, AnUnusableOwnNameTurnsTheLinkOffWithoutTouchingTheTable) {
    // Four names: empty, 31 characters long, one containing a blank, and one starting with '-'.
    // None of them may create PORTS.DAT or lead to a launch.
    for (const QString& name : {QString(), QString(31, 'A'), QStringLiteral("MY PC"), QStringLiteral("-x")}) {
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir exchange;
        Station s{name};
        s.join(exchange.path() + '/');
        EXPECT_FALSE(s.link.usable());
        EXPECT_FALSE(QFile::exists(port_table_path(exchange.path() + '/')));
        s.tune(16);
        s.link.space_bar(true);
        EXPECT_TRUE(s.launcher.launches.empty());
    }
}

// ---- talking and listening -----------------------------------------------------------------

TEST_F(VoiceLinkTest, TalkingMarksTheChannelAndStartsOneProcessPerOtherStation) {
    join_both();
    // Record 5 gives port 8002 + 2 * 5 = 8012.
    ASSERT_TRUE(write_port_station(exchange, 5, QStringLiteral("CHARLIE1")));   // port 8012
    a.tune(16);
    a.link.ptt_button(true);

    EXPECT_EQ(record(16).calling, "ALPHA");
    EXPECT_TRUE(a.link.talking());
    // The once-a-second timer is disabled while talking and enabled again after release.
    EXPECT_FALSE(a.link.timer_enabled());
    const QString file = a.link.control_file();
    // The control file is created inside the station's private folder, with mode 0600 for the file
    // and 0700 for the folder.
    EXPECT_EQ(QFileInfo(file).absolutePath(), a.private_folder);
    EXPECT_EQ(file_mode(file), 0600u);
    EXPECT_EQ(file_mode(a.private_folder), 0700u);
    const std::vector<QStringList> expected{talking_line(file, "BRAVO", 8004), talking_line(file, "CHARLIE", 8012)};
    EXPECT_EQ(a.launcher.launches, expected);
    // From the request line on, the diagnostics list one PC, Filname and Port triple per other
    // station, in table order; A's own port 8002 never appears.
    EXPECT_EQ(a.diagnostics.mid(a.diagnostics.indexOf("Simplex Sprachverbindung angefordert")),
              (QStringList{"Simplex Sprachverbindung angefordert", "PC: BRAVO", "Filname: " + file, "Port: 8004",
                           "PC: CHARLIE", "Filname: " + file, "Port: 8012"}));

    a.link.ptt_button(false);
    EXPECT_EQ(record(16).calling, "");
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(a.link.timer_enabled());
    EXPECT_TRUE(a.diagnostics.endsWith("Sprachverbindung beendet"));
}

TEST_F(VoiceLinkTest, AChannelTakenByAnotherStationStartsNothing) {
    join_both();
    b.tune(16);
    // B now holds record 16, so A's presses on either control must start nothing.
    b.link.space_bar(true);
    ASSERT_EQ(record(16).calling, "BRAVO");
    a.tune(16);
    a.link.ptt_button(true);
    a.link.space_bar(true);
    EXPECT_TRUE(a.launcher.launches.empty());
    EXPECT_FALSE(a.link.talking());
    a.link.space_bar(false);
    a.link.ptt_button(false);
    // A's release leaves B's entry on record 16 untouched.
    EXPECT_EQ(record(16).calling, "BRAVO");   // A's release leaves B's call alone
}

TEST_F(VoiceLinkTest, WhoTalksInWhichFieldDependsOnCoastStationPlanAndDuplexChannel) {
    // The record number is the channel in the international plan and channel + 100 in the inland
    // plan (24 becomes 124). Only the coast-station MMSI on duplex channel 24, in the
    // international plan, writes into the answering field.
    const struct {
        const char* mmsi;
        bool international;
        int channel;
        int record;
        bool duplex_field;
    } cases[] = {
        {"002111111", true, 24, 24, true},     // a coast station on a duplex channel
        {"211000001", true, 24, 24, false},    // a ship
        {"002111111", true, 16, 16, false},    // a coast station on a simplex channel
        {"002111111", false, 24, 124, false},  // the inland plan has no duplex case
    };
    join_both();
    ASSERT_TRUE(write_port_station(exchange, 5, QStringLiteral("CHARLIE1")));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mmsi << " ch " << c.channel << (c.international ? " int" : " inland"));
        a.launcher.launches.clear();
        a.set_mmsi(c.mmsi);
        // umschaltung_int_atis toggles the plan, so it is called only when the current plan
        // differs from the one the case needs.
        if (a.radio().int_mode() != c.international) a.radio().umschaltung_int_atis();
        a.tune(c.channel);
        ASSERT_EQ(a.radio().number(), c.channel);
        a.link.space_bar(true);
        const VoiceChannelEntry e = record(c.record);
        EXPECT_EQ(c.duplex_field ? e.answering : e.calling, "ALPHA");
        EXPECT_EQ(c.duplex_field ? e.calling : e.answering, "");
        // The coast station talks to the other stations too, never to its own port.
        EXPECT_EQ(a.launcher.peers(), (QStringList{"BRAVO", "CHARLIE"}));
        EXPECT_TRUE(a.diagnostics.contains(c.duplex_field ? "Duplex Sprachverbindung angefordert"
                                                          : "Simplex Sprachverbindung angefordert"));
        a.link.space_bar(false);
        // Releasing the space bar leaves both fields of the record empty, whichever one was
        // written.
        EXPECT_EQ(record(c.record).calling + record(c.record).answering, "");
    }
}

TEST_F(VoiceLinkTest, TheListenerHearsTheTalkerUntilTheCallEnds) {
    join_both();
    a.tune(16);
    b.tune(16);
    // With nobody talking on record 16, a second starts no listener.
    b.second();
    EXPECT_TRUE(b.launcher.launches.empty());
    EXPECT_FALSE(b.busy());

    a.link.space_bar(true);
    b.second();
    const QString file = b.link.control_file();
    ASSERT_FALSE(file.isEmpty());
    // B's listening launch names the talker and B's own port, 8004, not A's port 8002.
    EXPECT_EQ(b.launcher.launches, (std::vector<QStringList>{{"/PCALPHA", "/FN" + file, "/PO8004"}}));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(file_mode(file), 0600u);
    EXPECT_TRUE(b.busy());
    EXPECT_TRUE(b.link.listening());
    EXPECT_TRUE(b.diagnostics.contains("Sprachverbindung festgestellt"));
    b.second();
    // Further seconds during the same call start no second connection.
    EXPECT_EQ(b.launcher.launches.size(), 1u);   // one connection for one call

    a.link.space_bar(false);
    // After the talker releases, the next second deletes B's control file, stops listening and
    // clears BUSY.
    b.second();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(b.link.listening());
    EXPECT_FALSE(b.busy());
    EXPECT_EQ(b.launcher.launches.size(), 1u);
}

TEST_F(VoiceLinkTest, WhoIsHeardFollowsTheFieldsTheChannelAndTheStationKind) {
    // Each case writes one record by hand and checks who B hears. "bravo" is B's own name in other
    // case and is not heard, which shows names are compared without regard to case. "alpha" is
    // heard and is reported as written. Inland channel 16 reads record 116.
    const struct {
        const char* what;
        const char* calling;
        const char* answering;
        const char* mmsi;
        bool international;
        int channel, record;
        const char* heard;   // "" for nobody
    } cases[] = {
        {"simplex talker", "ALPHA", "", "211000002", true, 16, 16, "ALPHA"},
        {"talker on a duplex channel, ship", "ALPHA", "", "211000002", true, 24, 24, ""},
        {"talker on a duplex channel, coast station", "ALPHA", "", "002111112", true, 24, 24, "ALPHA"},
        {"duplex talker, ship", "", "ALPHA", "211000002", true, 24, 24, "ALPHA"},
        {"duplex talker on a simplex channel", "", "ALPHA", "211000002", true, 16, 16, ""},
        {"the own name in another case", "bravo", "", "211000002", true, 16, 16, ""},
        {"names compared in upper case", "alpha", "", "211000002", true, 16, 16, "alpha"},
        {"inland plan: channel + 100", "ALPHA", "", "211000002", false, 16, 116, "ALPHA"},
        {"inland plan ignores the international record", "ALPHA", "", "211000002", false, 16, 16, ""},
    };
    join_both();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The launches are cleared per case so that peers() shows only this case's launch.
        b.launcher.launches.clear();
        b.set_mmsi(c.mmsi);
        if (b.radio().int_mode() != c.international) b.radio().umschaltung_int_atis();
        b.tune(c.channel);
        write_voice_channel(exchange, c.record, {c.calling, c.answering});
        b.second();
        const QString heard = QString::fromLatin1(c.heard);
        EXPECT_EQ(b.launcher.peers(), heard.isEmpty() ? QStringList() : QStringList{heard});
        EXPECT_EQ(b.busy(), !heard.isEmpty());
        // Clearing the record and running one more second ends any listener, so every case starts
        // with B idle.
        write_voice_channel(exchange, c.record, {});
        b.second();
        EXPECT_FALSE(b.link.listening());
    }
}

TEST_F(VoiceLinkTest, WithInfoTheListeningLineIsShownBeforeItStarts) {
    Station c{QStringLiteral("CHARLIE"), true};
    join_both();
    c.join(exchange);
    // The sentinel 99 can only become 0 if the callback ran; the callback stores the launch count
    // at the moment the info line is shown.
    std::size_t launches_when_shown = 99;
    c.link.on_info = [&](const QString& line) {
        c.infos << line;
        launches_when_shown = c.launcher.launches.size();
    };
    a.tune(16);
    c.tune(16);
    a.link.space_bar(true);
    c.second();
    ASSERT_EQ(c.infos.size(), 1);
    EXPECT_EQ(launches_when_shown, 0u);
    // The info line is the program path followed by the launch arguments joined by blanks; 8006 is
    // C's own port, because C was the third to claim (index 2).
    EXPECT_EQ(c.infos[0], kProgram + " /PCALPHA /FN" + c.link.control_file() + " /PO8006");
    EXPECT_EQ(c.launcher.launches.size(), 1u);
}

TEST_F(VoiceLinkTest, ATalkerStopsItsListenerAndNewTalkersAreHeardAfresh) {
    join_both();
    Station c{QStringLiteral("CHARLIE")};
    c.join(exchange);
    a.tune(16);
    b.tune(16);
    c.tune(16);
    a.link.space_bar(true);
    // B is now listening to A. A releases and C presses before B's next second, so that second
    // must drop A's listener, delete its file and start a new one for CHARLIE.
    b.second();
    const QString listening_file = b.link.control_file();
    a.link.space_bar(false);
    c.link.space_bar(true);   // C takes the channel within the second
    b.second();
    EXPECT_FALSE(QFile::exists(listening_file));
    EXPECT_EQ(b.launcher.peers(), (QStringList{"ALPHA", "CHARLIE"}));
    c.link.space_bar(false);

    // B's own call ends B's listening process before its talking ones start.
    a.link.space_bar(true);
    // B spends one second on channel 72, then returns to 16 to hear A afresh and obtain
    // heard_file.
    b.tune(72);
    b.second();
    b.tune(16);
    b.second();
    const QString heard_file = b.link.control_file();
    b.tune(72);
    // Control file names come from the clock in hundredths of a second. Because the virtual clock
    // has not moved, the talking file must skip to the next free name, while the listening file is
    // deleted first.
    b.link.space_bar(true);   // in the same hundredth: the new file must not take the old name
    EXPECT_FALSE(QFile::exists(heard_file));
    EXPECT_TRUE(b.link.talking());
    EXPECT_NE(b.link.control_file(), heard_file);
    EXPECT_TRUE(QFile::exists(b.link.control_file()));
}

// ---- what the call must not leave behind ---------------------------------------------------------

TEST_F(VoiceLinkTest, TurningWhileTalkingClearsTheRecordTheCallBeganOn) {
    // Each case turns A away from the channel or the plan it began talking on; the release must
    // still clear record 16, so B no longer sees A.
    const struct {
        const char* what;
        std::function<void(Station&)> turn;
    } cases[] = {
        {"another channel", [](Station& s) { s.tune(72); }},
        {"the inland plan", [](Station& s) { s.radio().umschaltung_int_atis(); }},
    };
    join_both();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The second case leaves A in the inland plan, so each case first switches back to
        // international.
        if (!a.radio().int_mode()) a.radio().umschaltung_int_atis();
        a.tune(16);
        a.link.space_bar(true);
        ASSERT_EQ(record(16).calling, "ALPHA");
        c.turn(a);
        a.link.space_bar(false);
        EXPECT_EQ(record(16).calling, "");
        b.tune(16);
        b.second();
        EXPECT_FALSE(b.busy());
    }
}

TEST_F(VoiceLinkTest, AutoRepeatedPressesStartTalkingOnce) {
    join_both();
    a.tune(16);
    // Ten presses start one launch (B is the only other station); ptt_shown records one down and
    // one up.
    for (int i = 0; i < 10; ++i) a.link.space_bar(true);
    EXPECT_EQ(a.launcher.launches.size(), 1u);
    a.link.ptt_button(true);   // the button as well, while the space bar talks
    EXPECT_EQ(a.launcher.launches.size(), 1u);
    EXPECT_TRUE(QFile::exists(a.link.control_file()));
    a.link.space_bar(false);
    EXPECT_EQ(a.ptt_shown, (std::vector<bool>{true, false}));
}

// With VOIP off, PTT only changes the shown button. A writes no record, and B ignores an entry
// written by hand.
TEST_F(VoiceLinkTest, WithVoipOffPttOnlyMovesTheButton) {
    join_both();
    a.link.set_voip(false);
    b.link.set_voip(false);
    a.tune(16);
    b.tune(16);
    a.link.space_bar(true);
    EXPECT_TRUE(a.link.ptt_down());
    EXPECT_EQ(a.ptt_shown, std::vector<bool>{true});
    a.link.space_bar(false);
    a.link.ptt_button(true);
    EXPECT_TRUE(a.link.ptt_down());
    a.link.ptt_button(false);
    EXPECT_EQ(record(16).calling, "");

    write_voice_channel(exchange, 16, {"ALPHA", ""});
    b.second();
    EXPECT_TRUE(a.launcher.launches.empty());
    EXPECT_TRUE(b.launcher.launches.empty());
    EXPECT_FALSE(b.busy());
}

TEST_F(VoiceLinkTest, SwitchingVoipOffEndsACall) {
    join_both();
    a.tune(16);
    a.link.space_bar(true);
    const QString file = a.link.control_file();
    // Switching VOIP off mid-call deletes the control file and clears the record at once, without
    // waiting for a release.
    a.link.set_voip(false);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(record(16).calling, "");
}

TEST_F(VoiceLinkTest, ASwitchedOffRadioNeitherTalksNorListens) {
    join_both();
    a.tune(16);
    b.tune(16);

    // Switching off while talking releases PTT and ends the call.
    a.link.space_bar(true);
    const QString talking_file = a.link.control_file();
    // Powering off releases PTT as if the key went up, ends the call and clears record 16.
    a.t.power(false);
    EXPECT_EQ(a.ptt_shown, (std::vector<bool>{true, false}));
    EXPECT_FALSE(a.link.ptt_down());
    EXPECT_FALSE(QFile::exists(talking_file));
    EXPECT_EQ(record(16).calling, "");

    // Off, PTT starts nothing.
    const std::size_t launched = a.launcher.launches.size();
    a.link.space_bar(true);
    a.link.space_bar(false);
    a.link.ptt_button(true);
    a.link.ptt_button(false);
    EXPECT_EQ(a.launcher.launches.size(), launched);
    EXPECT_EQ(record(16).calling, "");

    // Switching off while listening ends the listener; off, none starts.
    a.t.power(true);
    a.link.space_bar(true);
    b.second();
    const QString listening_file = b.link.control_file();
    ASSERT_TRUE(QFile::exists(listening_file));
    // Powering off while listening ends the listener at the next second.
    b.t.power(false);
    b.second();
    EXPECT_FALSE(QFile::exists(listening_file));
    EXPECT_EQ(b.launcher.launches.size(), 1u);
    b.t.power(true);
    b.second();
    // A is still talking, so the first second after power on starts a new listener, making two
    // launches in all.
    EXPECT_EQ(b.launcher.launches.size(), 2u);   // on again, A is heard again
}

TEST_F(VoiceLinkTest, EndingClearsTheOwnNameEverywhereAndTheControlFile) {
    join_both();
    // Record 30 has BRAVO calling and ALPHA answering; record 130 has "alpha" in lower case. end()
    // must clear both ALPHA entries, whatever their case, but keep BRAVO.
    write_voice_channel(exchange, 30, {"BRAVO", "ALPHA"});
    write_voice_channel(exchange, 130, {"alpha", ""});
    a.tune(16);
    a.link.space_bar(true);
    const QString file = a.link.control_file();
    a.link.end();
    EXPECT_FALSE(QFile::exists(file));
    for (int r = 0; r < kCcfRecords; ++r) {
        const VoiceChannelEntry e = record(r);
        EXPECT_NE(e.calling.toUpper(), "ALPHA") << r;
        EXPECT_NE(e.answering.toUpper(), "ALPHA") << r;
    }
    EXPECT_EQ(record(30).calling, "BRAVO");
}

TEST_F(VoiceLinkTest, OpeningTheExchangeClearsWhatAnEarlierRunLeft) {
    dsc_ccf_upkeep(exchange, "X");
    // A stale entry of ALPHA's own, as an earlier run could leave it; joining the exchange clears
    // it.
    write_voice_channel(exchange, 16, {"ALPHA", ""});
    a.join(exchange);
    EXPECT_EQ(record(16).calling, "");
}

// ---- hostile tables ------------------------------------------------------------------------------

struct RawPortRecord {
    // One record written byte by byte, so the tests can store values the link itself would never
    // write.
    qint32 port;
    QByteArray name;
    // With the default of -1, the length byte is the name's real length; other values let the byte
    // claim more than is stored.
    int length_byte = -1;   // -1: the name's length
};

// Each record has a little-endian 32-bit port at offset 0, a length byte at offset 4 and the name
// from offset 5. left() cuts a name that would overrun, so every record keeps exactly
// kPortRecordSize bytes. The tail goes after the last record as stray bytes.
void write_raw_ports(const QString& path, const std::vector<RawPortRecord>& records, const QByteArray& tail = {}) {
    QByteArray bytes;
    for (const RawPortRecord& r : records) {
        QByteArray rec(kPortRecordSize, '\0');
        qToLittleEndian<qint32>(r.port, rec.data());
        rec[4] = char(r.length_byte >= 0 ? r.length_byte : r.name.size());
        rec.replace(5, r.name.size(), r.name);
        bytes += rec.left(kPortRecordSize);
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes + tail);
}

// A DSC.CCF talker field with its raw length byte.
void write_raw_talker(const QString& exchange, int record, const QByteArray& name, int length_byte) {
    // Opening read-write keeps the rest of DSC.CCF. Only the first 31 bytes of the record are
    // rewritten: the length byte and at most 30 name bytes.
    QFile f(exchange + "DSC.CCF");
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray field(31, '\0');
    field[0] = char(length_byte);
    field.replace(1, name.size(), name.left(30));
    f.seek(qint64(record) * kCcfRecordSize);
    f.write(field);
}

TEST(VoiceLinkHostileTables, NamesThatCouldHarmNeverReachACommandLine) {
    // 60 'C's plus the digit make a 61-byte name.
    const QByteArray long_name = QByteArray(60, 'C') + '1';
    // 11 bytes of text and 120 slashes make 131 bytes; with a length byte of 200 the field claims
    // more bytes than it holds.
    const QByteArray garbage = QByteArray("X /WS /POl ") + QByteArray(120, '/');
    // ALPHA1, BRAVO1, 47 empty records (indices 2 to 48) and FOXTROT1 at index 49 make 50 records;
    // FOXTROT1's port 8100 equals 8002 + 2 * 49.
    std::vector<RawPortRecord> fifty{{8002, "ALPHA1"}, {8004, "BRAVO1"}};
    for (int i = 2; i < 49; ++i) fifty.push_back({8002 + 2 * i, ""});
    fifty.push_back({8100, "FOXTROT1"});

    const struct {
        const char* what;
        std::vector<RawPortRecord> ports;   // after ALPHA1 and BRAVO1 unless `whole`
        bool whole = false;
        QByteArray tail = {};
        QByteArray ccf_talker = {};         // what B finds on channel 16, if anything
        int ccf_length = -1;
        // By default, A on channel 16 must talk only to BRAVO, so every hostile record is skipped.
        QStringList talked_to{"BRAVO"};     // A's launches on channel 16
    } cases[] = {
        {"a name with a switch in it", {{8006, "X /PO1"}}},
        {"a name like an option", {{8006, "-rf1"}}},
        {"a 60-character name", {{8006, long_name}}},
        {"a name with a blank", {{8006, "MY PC1"}}},
        {"a station name without its digit", {{8006, "CHARLIE"}}},
        {"a length byte of 200", {{8006, garbage, 200}}},
        {"ports 0, -1 and 70000", {{0, "CHARLIE1"}, {-1, "DELTA1"}, {70000, "ECHO1"}}},
        {"a duplicated name", {{8006, "BRAVO1"}}},
        {"50 records and stray bytes", fifty, true, QByteArray(37, 'Z'), {}, -1, {"BRAVO", "FOXTROT"}},
        {"talker with a switch in it", {}, false, {}, "X /PO1"},
        {"talker like an option", {}, false, {}, "-rf"},
        {"talker with a blank", {}, false, {}, "MY PC"},
        {"talker with a length byte of 200", {}, false, {}, garbage, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString exchange = dir.path() + '/';
        // Unless the case gives the whole table, its records follow ALPHA1 and BRAVO1.
        std::vector<RawPortRecord> ports = c.whole ? c.ports : std::vector<RawPortRecord>{{8002, "ALPHA1"}, {8004, "BRAVO1"}};
        if (!c.whole) ports.insert(ports.end(), c.ports.begin(), c.ports.end());
        write_raw_ports(port_table_path(exchange), ports, c.tail);
        Station a{QStringLiteral("ALPHA")}, b{QStringLiteral("BRAVO")};
        a.join(exchange);
        b.join(exchange);
        ASSERT_EQ(a.link.own_port(), 8002);
        ASSERT_EQ(b.link.own_port(), 8004);

        if (c.ccf_talker.isEmpty()) {
            a.tune(16);
            a.link.space_bar(true);
            EXPECT_EQ(a.launcher.peers(), c.talked_to);
            // In the duplicated-name case, BRAVO must not be launched twice with the same
            // arguments.
            EXPECT_TRUE(a.launcher.launches.size() < 2 || a.launcher.launches[0] != a.launcher.launches[1]);
            for (const QStringList& args : a.launcher.launches) {
                // Every launch has exactly the five talking arguments, and the port is always one
                // of the two valid ones.
                ASSERT_EQ(args.size(), 5);
                EXPECT_TRUE(args[3] == "/PO8004" || args[3] == "/PO8100") << args[3].toStdString();
            }
        } else {
            // When the case gives no length byte, the name's real length is written.
            write_raw_talker(exchange, 16, c.ccf_talker, c.ccf_length >= 0 ? c.ccf_length : c.ccf_talker.size());
            b.tune(16);
            b.second();
            EXPECT_TRUE(b.launcher.launches.empty());
            EXPECT_TRUE(b.busy());   // someone is on the air, even if not heard
        }
    }
}

// ---- control files and the radio's line 1 -------------------------------------------------------

TEST(VoiceLinkControlFiles, NamedByTheClockCreatedPrivatelyAndNeverThroughALink) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/Navlo";
    ASSERT_TRUE(ensure_private_folder(folder));
    EXPECT_EQ(file_mode(folder), 0700u);
    const QDateTime at(QDate(2026, 6, 1), QTime(9, 5, 7, 120));
    // 09:05:07.120 becomes hours, minutes, seconds and hundredths, "09050712", plus ".CP".
    EXPECT_EQ(control_file_name(at.time()), "09050712.CP");

    // Someone planted a link at the name: the next hundredth is used, the target untouched.
    QFile target(dir.path() + "/target");
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("keep");
    target.close();
    ASSERT_TRUE(QFile::link(target.fileName(), folder + "/09050712.CP"));
    const auto file = create_control_file(folder, at);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->path, folder + "/09050713.CP");
    EXPECT_EQ(file->named_after.time(), QTime(9, 5, 7, 130));
    EXPECT_EQ(file_mode(file->path), 0600u);
    EXPECT_TRUE(QFileInfo(folder + "/09050712.CP").isSymLink());
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), "keep");
    // The same time again gives 09050714.CP, because 13 now exists as well.
    EXPECT_EQ(create_control_file(folder, at)->path, folder + "/09050714.CP");

    // A folder of the wrong kind is refused.
    ASSERT_TRUE(QFile::link(dir.path(), dir.path() + "/linked"));
    EXPECT_FALSE(ensure_private_folder(dir.path() + "/linked"));
}

TEST(VoiceLinkControlFiles, InstanceOneDeletesLeftoverControlFilesAtStart) {
    Station s{QStringLiteral("ALPHA")};
    // The temporary QFile objects just create empty files. Only the *.CP files must go; notes.txt
    // stays.
    for (const char* name : {"/12000000.CP", "/13000000.CP"}) QFile(s.private_folder + name).open(QIODevice::WriteOnly);
    QFile(s.private_folder + "/notes.txt").open(QIODevice::WriteOnly);
    s.link.delete_leftover_control_files();
    EXPECT_EQ(QDir(s.private_folder).entryList(QDir::Files), QStringList{"notes.txt"});
}

TEST(VoiceLinkRadio, LineOneShowsBusyWhileAnotherTalksOrTheSquelchIsOpen) {
    TestHost host;
    QTemporaryDir dir;
    Trainer t{dir.path(), '1', host, true, fulmar::petrel_variant()};
    fulmar::VhfRadio& radio = t.engine->radio();
    auto busy = [&] { return radio.line(1).startsWith(QLatin1String("BUSY")); };
    auto squelch = [&](int position) {
        t.engine->request_radio(fulmar::RadioInput::of_value(fulmar::RadioInput::Squelch, position));
        t.engine->apply_commands();
    };
    // BUSY shows while voice_busy is set or the squelch is open (position 5); position 20 closes
    // it.
    radio.set_voice_busy(true);
    EXPECT_TRUE(busy());
    squelch(5);    // open
    squelch(20);   // closed again: the other station still talks
    EXPECT_TRUE(busy());
    radio.set_voice_busy(false);
    EXPECT_FALSE(busy());
    squelch(5);
    radio.set_voice_busy(true);
    radio.set_voice_busy(false);
    EXPECT_TRUE(busy());   // the open squelch keeps it
    EXPECT_EQ(radio.line(1).mid(4), QStringLiteral(" INT/DSC").leftJustified(8));
}

}  // namespace
