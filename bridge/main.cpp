// funkbruecke: carries a classroom's exchange files to an MQTT broker and
// back, so trainers in several rooms or at home share one radio channel.
// Ends on SIGINT/SIGTERM.
#include "bridge.h"
#include "bridge_args.h"

#include <QCoreApplication>
#include <QDateTime>
#include <atomic>
#include <csignal>
#include <cstdio>

using namespace navlo::bridge;

namespace {

// This flag is set by the signal handler and read by Bridge::run. It is atomic because the write
// happens in signal context.
std::atomic<bool> g_stop{false};

// The handler only stores the flag. All the stopping work is left to the bridge's own loop.
void request_stop(int) { g_stop = true; }

void log_line(const QString& line) {
    // Each log line is prefixed with local date and time, then written to stderr in the locale's
    // encoding and flushed at once.
    const QString stamped = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + line;
    std::fprintf(stderr, "%s\n", stamped.toLocal8Bit().constData());
    std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList given = app.arguments().mid(1);
    // Help is checked before parsing, so it works even when the other arguments are wrong.
    if (given.contains(QStringLiteral("--help")) || given.contains(QStringLiteral("-h"))) {
        std::printf("%s\n", kUsage);
        return 0;
    }
    QString error;
    const auto args = parse_bridge_args(given, &error);
    if (!args) {
        log_line(error);
        // On bad arguments the error is logged with a timestamp, the usage is printed plainly, and
        // the program exits with 2.
        std::fprintf(stderr, "%s\n", kUsage);
        return 2;
    }
    BridgeConfig config;
    config.broker.host = args->host;
    config.broker.port = args->port;
    config.broker.user = args->user;
    config.broker.tls_ca = args->tls_ca;
    config.lesson = args->lesson;
    config.exchange_dir = args->exchange_dir;
    // The password is read only when a file was given. A warning about the file is logged even
    // when the password is still used.
    if (!args->password_file.isEmpty()) {
        QString warning;
        const auto password = read_password(args->password_file, &error, &warning);
        if (!warning.isEmpty()) log_line(warning);
        if (!password) {
            log_line(error);
            return kCannotStart;
        }
        config.broker.password = *password;
    }
    // The handlers are installed only after setup succeeded. Before this point the signals keep
    // their default action.
    std::signal(SIGINT, request_stop);
    std::signal(SIGTERM, request_stop);
    Bridge bridge(config, log_line);
    // Run's result becomes the exit code. The program test expects kStopped after SIGTERM and
    // kLoginRefused after a refused login.
    return bridge.run(g_stop);
}
