// The command line of funkbruecke:
//   funkbruecke --broker HOST[:PORT] --lesson NAME --exchange-dir DIR
//               [--user U --password-file F] [--tls-ca FILE]
// Values follow their switch ("--lesson 7a") or an equals sign
// ("--lesson=7a"). The password itself is never taken from the command line,
// and no error message repeats a value that might be one.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace navlo::bridge {

struct BridgeArgs {
    QString host;
    int port = 0;            // 1883, or 8883 with TLS, when not given
    QString lesson;          // one topic level: letters, digits, '_' and '-'
    QString exchange_dir;
    QString user;
    QString password_file;
    QString tls_ca;
};

// Parses `args` (without the program name); on failure says why in German.
std::optional<BridgeArgs> parse_bridge_args(const QStringList& args, QString* error);

bool is_valid_lesson(const QString& lesson);

// The password: the first line of `file`. A file that other accounts may
// read is used but earns a warning (`warning`).
std::optional<QString> read_password(const QString& file, QString* error, QString* warning);

inline const char* const kUsage =
    "Aufruf: funkbruecke --broker HOST[:PORT] --lesson NAME --exchange-dir ORDNER\n"
    "                   [--user NAME --password-file DATEI] [--tls-ca DATEI]";

}  // namespace navlo::bridge
