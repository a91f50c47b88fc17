#include "test_broker.h"

#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <csignal>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace navlo::bridge::testing {

namespace {

// With a path list given, only these four folders are searched, not PATH; empty when the program
// is in none of them.
QString find_program(const QString& name) {
    return QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/bin", "/usr/local/sbin", "/usr/local/bin"});
}

// Port 0 lets the system choose an unused port; the server closes when it leaves this scope, so
// mosquitto can then bind it. 0 when listening failed.
int free_port() {
    QTcpServer server;
    return server.listen(QHostAddress::LocalHost, 0) ? server.serverPort() : 0;
}

// A single attempt with a 100 ms limit; start() repeats it.
bool accepts(int port) {
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, quint16(port));
    return s.waitForConnected(100);
}

}  // namespace

QString mosquitto_program() { return find_program("mosquitto"); }

void end_with_parent(QProcess& process) {
    // The modifier runs in the child between fork and exec, so the death signal belongs to the
    // started program itself.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

TestBroker::TestBroker(std::vector<std::pair<QString, QString>> users) : users_(std::move(users)) {
    // Merged channels let start() report errors and normal output through one readAll().
    process_.setProcessChannelMode(QProcess::MergedChannels);
    end_with_parent(process_);
}

TestBroker::~TestBroker() { stop(); }

QString TestBroker::log() const {
    QFile f(dir_.path() + "/mosquitto.log");
    // Empty until mosquitto has created its log file.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Each call makes a new one-day CA key and self-signed certificate named after `ca_name`; the
// server key and certificate are made only while tls_ is false, so they stay signed by the first
// CA that succeeded. run() waits up to 30 s and counts only a normal exit with code 0.
QString TestBroker::make_tls(const QString& ca_name) {
    const QString openssl = find_program("openssl");
    const QString d = dir_.path() + '/';
    const auto run = [&](const QStringList& args) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(openssl, args);
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    const QString ca = d + ca_name;
    if (openssl.isEmpty() || !run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                                   "/CN=" + ca_name, "-keyout", ca + ".key", "-out", ca + ".crt"}))
        return {};
    if (!tls_) {
        QFile ext(d + "server.ext");
        if (!ext.open(QIODevice::WriteOnly)) return {};
        ext.write("subjectAltName=IP:127.0.0.1\n");
        ext.close();
        if (!run({"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", d + "server.key",
                  "-out", d + "server.csr"}) ||
            !run({"x509", "-req", "-in", d + "server.csr", "-CA", ca + ".crt", "-CAkey", ca + ".key",
                  "-CAcreateserial", "-days", "1", "-extfile", d + "server.ext", "-out", d + "server.crt"}))
            return {};
        // Set only after both openssl steps succeeded, so start() names only certificate files
        // that exist.
        tls_ = true;
    }
    return ca + ".crt";
}

bool TestBroker::start(QString* error) {
    const QString program = mosquitto_program();
    if (program.isEmpty()) {
        *error = "mosquitto is not installed (apt-get install mosquitto): the bridge tests need a real broker";
        return false;
    }
    // Chosen once: a start() after stop() reuses the port and the same persistence folder, so the
    // restarted broker is found where clients expect it.
    if (port_ == 0) port_ = free_port();
    const QString d = dir_.path();
    QFile conf(d + "/mosquitto.conf");
    if (!conf.open(QIODevice::WriteOnly)) {
        *error = "cannot write the broker configuration";
        return false;
    }
    // As root mosquitto would switch to its own account, which cannot reach
    // this folder: it stays with whoever runs the test.
    const passwd* pw = ::getpwuid(::geteuid());
    // %2 is the current user's name, with "root" when getpwuid finds no entry; %3 is the temporary
    // folder.
    QString text = QStringLiteral("listener %1 127.0.0.1\n"
                                  "user %2\n"
                                  "persistence true\n"
                                  "persistence_location %3/\n"
                                  "max_queued_messages 0\n"
                                  "log_dest file %3/mosquitto.log\n")
                       .arg(port_)
                       .arg(pw ? QString::fromLocal8Bit(pw->pw_name) : QStringLiteral("root"), d);
    if (tls_) text += QStringLiteral("certfile %1/server.crt\nkeyfile %1/server.key\n").arg(d);
    if (users_.empty()) {
        text += "allow_anonymous true\n";
    } else {
        const QString passwd_tool = find_program("mosquitto_passwd");
        // Removing the old file lets a repeated start() rebuild it from users_; the first user
        // gets -c to create it, later ones are added.
        QFile(d + "/passwd").remove();
        for (const auto& [user, password] : users_) {
            QStringList args{"-b"};
            if (!QFile::exists(d + "/passwd")) args << "-c";
            if (passwd_tool.isEmpty() ||
                QProcess::execute(passwd_tool, args << d + "/passwd" << user << password) != 0) {
                *error = "mosquitto_passwd failed";
                return false;
            }
        }
        text += "allow_anonymous false\npassword_file " + d + "/passwd\n";
    }
    conf.write(text.toUtf8());
    conf.close();

    process_.start(program, {"-c", d + "/mosquitto.conf"});
    if (!process_.waitForStarted(5000)) {
        *error = "mosquitto would not start: " + process_.errorString();
        return false;
    }
    // Up to 100 tries 50 ms apart, about five seconds plus connection waits; an ended process
    // stops the loop at once.
    for (int i = 0; i < 100; ++i) {
        if (accepts(port_)) return true;
        if (process_.state() == QProcess::NotRunning) break;
        QThread::msleep(50);
    }
    *error = "mosquitto does not accept connections: " + QString::fromUtf8(process_.readAll()) + log();
    stop();
    return false;
}

void TestBroker::stop() {
    // Nothing to do when mosquitto never started or already ended.
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    // SIGTERM gets 5 s to take effect; otherwise a kill, waited for at most 2 s.
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

}  // namespace navlo::bridge::testing
