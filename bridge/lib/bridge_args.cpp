/*
 * Turns funkbruecke's command line into a `BridgeArgs` and reads the password file. A table maps
 * each switch name to a member pointer of `BridgeArgs`, so one loop fills every field; the broker
 * text is set aside and split into host and port only after all switches are read. Validation then
 * runs in a fixed order, and the first failing check supplies the German error. `read_password` is
 * a separate step that takes the first line of a file and warns when other accounts can read it.
 */
#include "bridge_args.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sys/stat.h>

namespace navlo::bridge {

namespace {

// A null `field` marks the broker switch, whose value goes into a local string instead of a
// member.
struct Switch {
    const char* name;
    QString BridgeArgs::* field;
};
constexpr Switch kSwitches[] = {
    {"--broker", nullptr},   // split into host and port below
    {"--lesson", &BridgeArgs::lesson},
    {"--exchange-dir", &BridgeArgs::exchange_dir},
    {"--user", &BridgeArgs::user},
    {"--password-file", &BridgeArgs::password_file},
    {"--tls-ca", &BridgeArgs::tls_ca},
};

// "host", "host:port", "[v6]" or "[v6]:port"; port 0 when none is given.
bool split_broker(const QString& text, QString& host, int& port) {
    // Examples: "[::1]:8883" gives host "::1", port 8883; "fe80::1" gives the whole text as host
    // and port 0; "host:" fails because the empty port does not parse; "[]" fails because `close`
    // is 1.
    QString rest;
    if (text.startsWith('[')) {
        const qsizetype close = text.indexOf(']');
        if (close < 2) return false;
        host = text.mid(1, close - 1);
        rest = text.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(':')) return false;
    } else {
        const qsizetype colon = text.lastIndexOf(':');
        // More than one colon without brackets can only be an IPv6 address, so no port is split
        // off.
        if (colon >= 0 && text.indexOf(':') != colon) {   // a bare IPv6 address
            host = text;
        } else {
            host = colon < 0 ? text : text.left(colon);
            rest = colon < 0 ? QString() : text.mid(colon);
        }
    }
    if (host.isEmpty()) return false;
    port = 0;
    if (rest.isEmpty()) return true;
    bool ok = false;
    port = rest.mid(1).toInt(&ok);
    // A port of 0 or above 65535, or any non-digit text after the colon, is rejected.
    return ok && port >= 1 && port <= 65535;
}

}  // namespace

// The lesson becomes one topic level, so the allowed characters exclude '/', '+' and '#'. These
// would otherwise add levels or wildcards to the topic prefix and to the subscription built from
// it.
bool is_valid_lesson(const QString& lesson) {
    return !lesson.isEmpty() && lesson.size() <= 64 && std::all_of(lesson.begin(), lesson.end(), [](QChar c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// The checks run in a fixed order (broker, lesson, exchange folder, then user and password file),
// so only the first problem is reported.
std::optional<BridgeArgs> parse_bridge_args(const QStringList& args, QString* error) {
    auto fail = [error](const QString& why) -> std::optional<BridgeArgs> {
        *error = why;
        return std::nullopt;
    };
    BridgeArgs a;
    QString broker;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Only the switch's name is ever repeated: what follows '=' may be a secret.
        const QString name = arg.section('=', 0, 0);
        // Both "--password value" and "--password=value" are refused here, before the table
        // lookup, so the value is never echoed; "--password-file" differs in name and passes.
        if (name.compare(QLatin1String("--password"), Qt::CaseInsensitive) == 0)
            return fail(QStringLiteral("Das Passwort gehört in eine Datei (--password-file), nicht auf die Kommandozeile"));
        const Switch* sw = nullptr;
        for (const Switch& s : kSwitches)
            if (name == QLatin1String(s.name)) sw = &s;
        // A stray value is reported by its 1-based position rather than by its text, which could
        // be a secret.
        if (!sw)
            return fail(name.startsWith('-') ? QStringLiteral("Unbekannte Angabe %1").arg(name.left(40))
                                             : QStringLiteral("Unerwarteter Wert an Stelle %1").arg(i + 1));
        QString value;
        if (arg.contains('=')) {
            // Everything after the first '=' is the value, so "--user=a=b" sets the user to "a=b".
            value = arg.section('=', 1);
        } else {
            if (i + 1 >= args.size()) return fail(QStringLiteral("%1 ohne Wert").arg(name));
            // The next argument is taken as the value even when it starts with '-', so "--user
            // --lesson" sets the user to "--lesson".
            value = args[++i];
        }
        // An empty value is an error; a repeated switch simply overwrites the earlier value.
        if (value.isEmpty()) return fail(QStringLiteral("%1 ohne Wert").arg(name));
        (sw->field ? a.*(sw->field) : broker) = value;
    }
    if (broker.isEmpty()) return fail(QStringLiteral("--broker fehlt"));
    if (!split_broker(broker, a.host, a.port)) return fail(QStringLiteral("--broker: HOST oder HOST:PORT erwartet"));
    // Without an explicit port, TLS (a CA file is given) picks 8883 and plain MQTT picks 1883.
    if (a.port == 0) a.port = a.tls_ca.isEmpty() ? 1883 : 8883;
    if (a.lesson.isEmpty()) return fail(QStringLiteral("--lesson fehlt"));
    if (!is_valid_lesson(a.lesson))
        return fail(QStringLiteral("--lesson: nur Buchstaben, Ziffern, '_' und '-', höchstens 64 Zeichen"));
    if (a.exchange_dir.isEmpty()) return fail(QStringLiteral("--exchange-dir fehlt"));
    // `isDir` is false for a missing path too, so this check covers both cases.
    if (!QFileInfo(a.exchange_dir).isDir())
        return fail(QStringLiteral("Den Austauschordner %1 gibt es nicht").arg(a.exchange_dir));
    if (!a.password_file.isEmpty() && a.user.isEmpty())
        return fail(QStringLiteral("--password-file verlangt --user"));
    return a;
}

// Returns the password, or fails with `error` when the file cannot be opened or its first line is
// empty; `warning` is set only for a file that group or others can read.
std::optional<QString> read_password(const QString& file, QString* error, QString* warning) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Die Passwortdatei %1 kann nicht gelesen werden").arg(file);
        return std::nullopt;
    }
    struct stat st {};
    // The mode is taken from the already opened handle, so it belongs to the file actually read;
    // if `fstat` fails, no warning is given and the password is still used.
    if (::fstat(f.handle(), &st) == 0 && (st.st_mode & (S_IRGRP | S_IROTH)))
        *warning = QStringLiteral("Warnung: die Passwortdatei %1 ist für andere lesbar (chmod 600 empfohlen)").arg(file);
    // Only a bounded first line is read, and trailing CR and LF are stripped so that files with
    // CRLF line ends work.
    QString password = QString::fromUtf8(f.readLine(4096));
    while (password.endsWith('\n') || password.endsWith('\r')) password.chop(1);
    if (password.isEmpty()) {
        *error = QStringLiteral("Die Passwortdatei %1 ist leer").arg(file);
        return std::nullopt;
    }
    return password;
}

}  // namespace navlo::bridge
