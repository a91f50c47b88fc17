// Where the trainers keep their files, and looking files up by name.
#pragma once

#include <QByteArray>
#include <QString>

namespace navlo {

// True when `path` names an existing directory.
bool directory_exists(const QString& path);

// The per-user settings folder ($XDG_CONFIG_HOME/Navlo/, default
// ~/.config/Navlo/), created when missing; ends with '/'.
QString settings_folder();

// The folder of the running program, where its sounds, pictures and help
// pages lie; ends with '/'.
QString program_folder();

// `relative` ("Hilfe/GANNET/Inhalt.htm", "beep7.wav") below `base`, each
// part matched without regard to case. Empty when nothing matches.
QString find_file_nocase(const QString& base, const QString& relative);

// Replaces the content of `path` with `bytes` through a temporary file and a
// rename, so a crash or a full disk never leaves half a file. False, with the
// old file untouched and `error` (when given) saying why, when anything failed.
bool replace_file(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The computer's network name, "DEFAULT" when it cannot be read.
QString computer_name();

}  // namespace navlo
