/*
 * Tests the serial link to an external control panel. It covers the byte sequences for
 * initialisation, display text, cursor and blanking, and the mapping from received bytes to keys.
 * It also covers the TSerial port wrapper over a pseudo-terminal, and PanelLink attached to a test
 * device. In the PanelLink tests, screen changes are sent to the pty as display messages, and
 * bytes written at the master side reach the device's key queue. Only COM1 is given a device path,
 * the pty slave; the other three paths are empty.
 */
#include "device/panel_link.h"
#include "pty_pair.h"
#include "skua_rig.h"

#include "tests/qt_gtest_printers.h"

#include <gtest/gtest.h>

using namespace navlo;
using namespace navlo::skua;

namespace {

// The sequence for a panel that is not version 16 is this one without its first four bytes.
const QByteArray kInit16("\x1b&P1\x1b&S\x04\x1b&B\x00\x1b&D", 15);
// The header of every display message; the 40 characters of both lines follow it.
const QByteArray kDisplayStart("\x1b&D\x1b[\x00;\x00H", 9);

SerialPortPaths paths_with(const QString& port1) { return {port1, {}, {}, {}}; }

// The display messages in what the panel received, as their 40 characters.
QStringList display_texts(const QByteArray& bytes) {
    QStringList texts;
    // Searching again from one past the found header finds the next message.
    for (qsizetype at = bytes.indexOf(kDisplayStart); at >= 0; at = bytes.indexOf(kDisplayStart, at + 1))
        texts << QString::fromLatin1(bytes.mid(at + kDisplayStart.size(), 40));
    return texts;
}

// A device on a test host with its panel on the slave of `pty`.
struct LinkedDevice {
    PtyPair pty;
    // Members are built in declaration order, so the pty and rig exist before link takes the
    // device and the slave path.
    SkuaRig rig{{.arguments = {"/TEST"}}};
    PanelLink link{*rig.dev, paths_with(pty.slave_path())};
    QByteArray received;   // by the panel

    explicit LinkedDevice(bool version_16 = true) {
        // Set before init_extern and start: with the default port nothing opens, as
        // WithoutAPortNothingOpens shows.
        rig.dev->state().panel_port = 1;
        link.init_extern({.version_16 = version_16});
        link.start();
        // Collects the initialisation and the first screen, so each test begins with them in
        // received.
        received += pty.read();
    }
};

}  // namespace

TEST(PanelFormats, InitialisationSequence) {
    EXPECT_EQ(panel_init_sequence(true), kInit16);
    EXPECT_EQ(panel_init_sequence(false), kInit16.mid(4));
}

TEST(PanelFormats, DisplayMessageCursorAndBlank) {
    const QString line1 = QString("a") + QChar(0xA6) + "b" + QChar(26);
    const QByteArray msg = panel_display_message(line1, QStringLiteral("second line that is far too long"));
    EXPECT_EQ(msg, kDisplayStart + QByteArray("a:b~                ") + QByteArray("second line that is "));
    struct Case {
        int row, column;
        QByteArray bytes;
    };
    const Case cursors[] = {{0, 0, QByteArray("\x1b&C\x1b[\x00;\x00H", 9)},
                            {1, 9, QByteArray("\x1b&C\x1b[\x01;\x09H", 9)},
                            {1, 15, QByteArray("\x1b&C\x1b[\x01;\x01\x05H", 10)}};
    for (const Case& c : cursors) EXPECT_EQ(panel_cursor(c.row, c.column), c.bytes) << c.row << "," << c.column;
    EXPECT_EQ(panel_cursor_off(), QByteArray("\x1b&D"));
    EXPECT_EQ(panel_blank(), QByteArray("\x1b&#"));
    EXPECT_EQ(panel_test_page(), QByteArray("\x1b&#") + QByteArray(40, char(255)));
}

TEST(PanelFormats, BytesFromThePanel) {
    struct Case {
        char byte;
        std::optional<std::uint8_t> key;
    };
    const Case cases[] = {{'R', kReset}, {'T', kClr},  {'M', kSos},   {'#', kEnt},  {'*', kNext},
                          {'F', kCall},  {'0', kDigit0}, {'1', 1},    {'5', 5},     {'9', 9},
                          {'x', {}},     {'\0', {}},   {char(0xFF), {}}, {'r', {}}, {'S', {}}};
    for (const Case& c : cases) EXPECT_EQ(panel_key(c.byte), c.key) << int(std::uint8_t(c.byte));
}

TEST(SerialComponent, PortsExistByTheirPath) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    // COM1 names a missing device and COM2 the pty, so the initial port is 2 and COM2 is the only
    // port listed.
    TSerial serial({QStringLiteral("/nonexistent/tty"), pty.slave_path(), {}, {}});
    EXPECT_EQ(serial.COMPort(), 2) << "the lowest port there is";
    EXPECT_EQ(serial.available_ports(), QStringList{"COM2"});
    serial.setCOMPort(1);
    // Choosing a port without a device leaves port 0. Port 7 is beyond the four paths, so that
    // call changes nothing.
    EXPECT_EQ(serial.COMPort(), 0) << "a port without its device";
    serial.setCOMPort(2);
    serial.setCOMPort(7);
    EXPECT_EQ(serial.COMPort(), 2) << "out of range: ignored";
    serial.setCOMPort(0);
    EXPECT_FALSE(serial.open()) << "no port";
    EXPECT_EQ(serial.write("x"), 0) << "closed: nothing written";
    EXPECT_EQ(serial.in_waiting(), 0);
}

TEST(SerialComponent, OpenWriteReadAndWhatTheLineCannotDo) {
    PtyPair pty;
    TSerial serial(paths_with(pty.slave_path()));
    serial.setCOMPort(1);
    // Both 4 data bits and 1.5 stop bits keep the port closed; 8 data bits with 2 stop bits opens
    // it.
    serial.setDataBits(db_4);
    EXPECT_FALSE(serial.open());
    serial.setDataBits(db_8);
    serial.setStopBits(sb_1_5);
    EXPECT_FALSE(serial.open());
    EXPECT_FALSE(serial.Active());
    serial.setStopBits(sb_2);
    ASSERT_TRUE(serial.open());
    EXPECT_FALSE(serial.open()) << "already open";
    EXPECT_EQ(serial.write("hello"), 5);
    EXPECT_EQ(pty.read(), "hello");
    pty.write("abc");
    // Runs events until the three bytes written at the master are counted.
    ASSERT_TRUE(process_until([&] { return serial.in_waiting() == 3; }));
    EXPECT_EQ(serial.read(2), "ab");
    EXPECT_EQ(serial.read_all(), "c");
    serial.close();
    EXPECT_FALSE(serial.Active());
}

TEST(SerialComponent, LimitsKeepTheirRules) {
    TSerial serial(paths_with({}));
    EXPECT_EQ(serial.Baudrate(), br_009600);
    EXPECT_EQ(serial.BufSizeRec(), 2048);
    EXPECT_EQ(serial.XOffLimit(), 1600);
    EXPECT_EQ(serial.XOnLimit(), 400);
    // XON is clamped to between 0 and XOFF−1, so 5000 gives 1599. XOFF is clamped to the receive
    // buffer, so 9000 gives 2048. The buffer has a minimum of 16, and shrinking it to 16 pulls
    // XOFF down to 16 and XON below it.
    serial.setXOnLimit(5000);
    EXPECT_EQ(serial.XOnLimit(), 1599) << "below the XOFF limit";
    serial.setXOnLimit(-3);
    EXPECT_EQ(serial.XOnLimit(), 0);
    serial.setXOffLimit(9000);
    EXPECT_EQ(serial.XOffLimit(), 2048) << "within the receive buffer";
    serial.setBufSizeRec(3);
    EXPECT_EQ(serial.BufSizeRec(), 16);
    EXPECT_EQ(serial.XOffLimit(), 16);
    EXPECT_LT(serial.XOnLimit(), serial.XOffLimit());
}

TEST(PanelLink, StartSendsTheInitialisationSequenceThenTheScreen) {
    for (const bool v16 : {true, false}) {
        LinkedDevice d(v16);
        ASSERT_TRUE(d.link.active());
        EXPECT_TRUE(d.received.startsWith(v16 ? kInit16 : kInit16.mid(4))) << d.received.toHex(' ').toStdString();
        EXPECT_EQ(display_texts(d.received).size(), 1) << "the screen as it is";
    }
}

TEST(PanelLink, WithoutAPortNothingOpens) {
    PtyPair pty;
    SkuaRig rig{{.arguments = {"/TEST"}}};
    PanelLink link(*rig.dev, paths_with(pty.slave_path()));
    link.init_extern({});
    link.start();
    EXPECT_FALSE(link.active());
    rig.dev->state().panel_port = 2;   // no device named for COM2
    link.init_extern({});
    link.start();
    EXPECT_FALSE(link.active());
    EXPECT_TRUE(pty.read().isEmpty());
}

TEST(PanelLink, EachChangeOfTheScreenIsOneDisplayMessage) {
    LinkedDevice d;
    d.received.clear();
    // The old handler is captured by value, so the new one can call it without calling itself. The
    // second display_changed must send nothing because the screen has not changed.
    d.rig.host.on_display = [&, before = d.rig.host.on_display] {
        before();
        d.link.display_changed();
        d.link.display_changed();   // nothing new: nothing sent
        d.received += d.pty.read(0);
    };
    d.rig.run_for(150'000);
    d.received += d.pty.read();
    QStringList expected;
    // The transcript keeps '|' between the two lines; without it, each entry is the 40 characters
    // the link should have sent.
    for (const QString& shown : d.rig.transcript) expected << QString(shown).remove('|');
    const QStringList sent = display_texts(d.received);
    ASSERT_GE(sent.size(), 3);
    // Screens sent before received was cleared are missing from sent, so only the last transcript
    // entries are compared.
    EXPECT_EQ(sent, expected.mid(expected.size() - sent.size()));
    for (qsizetype i = 1; i < sent.size(); ++i) EXPECT_NE(sent[i], sent[i - 1]);
}

TEST(PanelLink, KeysFromThePanelReachTheQueue) {
    LinkedDevice d;
    // The length is given so that the NUL byte is written too.
    d.pty.write(QByteArray("#x\xff\x00" "F", 5));
    d.pty.read(100);
    EXPECT_EQ(d.rig.dev->wait_key(), kEnt);
    EXPECT_EQ(d.rig.dev->wait_key(), kCall) << "unknown bytes ignored";
    EXPECT_EQ(d.rig.dev->wait_key(), kNoKey);

    d.pty.write(QByteArray(50, '7'));
    d.pty.read(200);
    int keys = 0;
    while (d.rig.dev->wait_key() == 7) ++keys;
    // Of 50 digit bytes, only 19 stay in the key queue.
    EXPECT_EQ(keys, 19) << "the queue keeps 19";
}

TEST(PanelLink, NothingArrivesWhileInactive) {
    LinkedDevice d;
    d.link.stop();
    d.pty.write("#");
    d.pty.read(100);
    EXPECT_EQ(d.rig.dev->wait_key(), kNoKey);
}

TEST(PanelLink, AClosedLineSwitchesThePanelOff) {
    LinkedDevice d;
    bool reported_off = false;
    QObject::connect(&d.link, &PanelLink::activeChanged, [&](bool on) { reported_off = !on; });
    // With the master closed, the next write fails. The link then counts one error, closes the
    // port and reports itself inactive through activeChanged.
    d.pty.close_master();
    d.link.serial().write("ping");
    EXPECT_TRUE(process_until([&] { return !d.link.active(); }));
    EXPECT_TRUE(reported_off);
    EXPECT_EQ(d.link.errors(), 1);
    EXPECT_FALSE(d.link.serial().Active());
    d.link.display_changed();   // nothing to send to, nothing breaks
}
