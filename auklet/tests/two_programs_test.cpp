// Two auklet programs, each with its own settings folder, on one exchange
// folder: the first station of a lesson starts with an empty channel, a
// later one keeps the running exercise and hears only what comes after it.
#include "device/auklet_exchange.h"
#include "device/call_logs.h"
#include "radio_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>

#include <sys/stat.h>

namespace navlo::auklet {
namespace {

using testing::call;

// The program offscreen, with the settings it is given; stopped at the end
// through its termination path.
struct Program {
    QTemporaryDir config;
    QProcess process;

    Program(const QString& exchange_folder, const QString& mmsi) {
        QDir(config.path()).mkpath(QStringLiteral("Navlo"));
        QFile ini(config.path() + QStringLiteral("/Navlo/auklet_1.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Computer]\nRirezPath=%1\n[Controller]\nMMSI=%2\nCHANGROUP=1\nOTHERBEEP=Nein\nKEYBEEP=Nein\n")
                      .arg(exchange_folder, mmsi)
                      .toUtf8());
        ini.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(AUKLET_PROGRAM), {});
        EXPECT_TRUE(process.waitForStarted(10000));
    }
    ~Program() {
        process.terminate();
        if (!process.waitForFinished(10000)) process.kill();
        process.waitForFinished(5000);
    }
    CallLog received() const { return load_call_log(config.path() + QStringLiteral("/Navlo/") + received_log_name('1')); }
};

template <class Pred>
bool within(int limit_ms, Pred done) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limit_ms) return false;
        QThread::msleep(20);
    }
    return true;
}

// The shared locks held on the file, from the kernel's lock table: every
// open reader of the lesson holds one.
int shared_locks(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    const QByteArray inode = ':' + QByteArray::number(qulonglong(st.st_ino)) + ' ';
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) return 0;
    int n = 0;
    for (const QByteArray& line : locks.readAll().split('\n'))
        n += line.contains("OFDLCK") && line.contains(" READ ") && line.contains(inode);
    return n;
}

bool logged_from(const CallLog& log, const QString& mmsi) {
    return std::any_of(log.begin(), log.end(), [&](const AukletLogEntry& e) { return e.call.self_id == mmsi; });
}

}  // namespace

TEST(TwoPrograms, FirstStationEmptiesTheFileALaterOneKeepsItAndHearsOnlyLaterCalls) {
    QTemporaryDir share;
    const QString file = share.path() + QStringLiteral("/RIREZ.DAT");
    const QString a_mmsi = QStringLiteral("211000110"), b_mmsi = QStringLiteral("211000120");
    const QString old_sender = QStringLiteral("211000900"), early = QStringLiteral("211000910"),
                  late = QStringLiteral("211000920");
    {   // what a finished lesson left behind
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(call(a_mmsi, kIndividual, old_sender).encode());
    }

    Program a(share.path(), a_mmsi);
    ASSERT_TRUE(within(10000, [&] { return QFileInfo(file).size() == 0 && shared_locks(file) == 1; }))
        << "the first station did not start with an empty channel";

    AukletExchange classmate;   // a third station: joins, never empties
    classmate.open(share.path());
    ASSERT_TRUE(classmate.append(call(QString(), kAllShips, early)));
    ASSERT_TRUE(within(5000, [&] { return logged_from(a.received(), early); }));

    Program b(share.path(), b_mmsi);
    ASSERT_TRUE(within(10000, [&] { return shared_locks(file) == 3; })) << "the second station did not open the file";
    EXPECT_EQ(QFileInfo(file).size(), AukletCallRecord::kSize) << "the second station emptied a running lesson";

    ASSERT_TRUE(classmate.append(call(b_mmsi, kIndividual, late)));
    ASSERT_TRUE(within(5000, [&] { return logged_from(b.received(), late); }));
    EXPECT_FALSE(logged_from(b.received(), early)) << "a call from before its start reached the second station";
    EXPECT_FALSE(logged_from(a.received(), late));
    EXPECT_FALSE(logged_from(a.received(), old_sender));
}

}  // namespace navlo::auklet
