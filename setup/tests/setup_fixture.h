// Shared pieces of the setup tests: a private home with its own XDG folders,
// payload in memory, a command runner that records instead of running, and
// desktop-file-validate.
#pragma once

#include "engine/command_runner.h"
#include "engine/installation.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <map>
#include <utility>
#include <vector>

namespace navlo::setup::testing {

// HOME, XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_CACHE_HOME point into a
// temporary folder while the object lives.
class TemporaryHome {
public:
    // Saves each variable's value and whether it was set at all, so the destructor can tell unset
    // from set to empty.
    TemporaryHome() {
        for (const char* name : kVariables)
            saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        qputenv("HOME", dir_.path().toUtf8());
        qputenv("XDG_DATA_HOME", (dir_.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (dir_.path() + "/config").toUtf8());
        qputenv("XDG_CACHE_HOME", (dir_.path() + "/cache").toUtf8());
    }
    // Restores every variable to what it was before, unsetting those that were not set.
    ~TemporaryHome() {
        for (const Saved& s : saved_) {
            if (s.was_set) qputenv(s.name, s.value);
            else qunsetenv(s.name);
        }
    }
    // The default gives the folder with a trailing slash; path("data/Navlo/") gives that folder
    // below the temporary home.
    QString path(const QString& below = {}) const { return dir_.path() + '/' + below; }

private:
    static constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"};
    // The temporary folder and everything below it is deleted when dir_ is destroyed, after the
    // destructor body has restored the variables.
    QTemporaryDir dir_;
    struct Saved {
        const char* name;
        bool was_set;
        QByteArray value;
    };
    std::vector<Saved> saved_;
};

class MapPayload final : public Payload {
public:
    std::map<int, QByteArray> files;
    // A number missing from the map gives nullopt.
    std::optional<QByteArray> file(int number) const override {
        const auto it = files.find(number);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
};

class RecordingRunner final : public CommandRunner {
public:
    std::vector<std::pair<QString, QStringList>> calls;
    // Stores each program with its arguments and always reports success; the third argument is
    // never written.
    bool run(const QString& program, const QStringList& arguments, QString*) override {
        calls.emplace_back(program, arguments);
        return true;
    }
};

inline QByteArray read_all(const QString& path) {
    QFile f(path);
    // A missing or unreadable file gives empty bytes, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool write_all(const QString& path, const QByteArray& bytes) {
    // Parent folders are made first; false when the file cannot be opened or fewer bytes are
    // written than given.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Every file below `folder`, relative to it, sorted.
inline QStringList files_below(const QString& folder) {
    QStringList out;
    // Files only, hidden ones included, in all sub folders; folders themselves are not listed.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

// The validator's complaints; empty when the file passes.
inline QString desktop_file_problems(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("desktop-file-validate"), {path});
    // Also returns this text when the validator cannot be started at all.
    if (!p.waitForFinished(20000)) return QStringLiteral("desktop-file-validate did not run");
    const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
    // Passes only with exit code 0 and no output at all; otherwise the output is returned with the
    // exit code appended.
    return p.exitCode() == 0 && out.isEmpty() ? QString() : out + " (exit " + QString::number(p.exitCode()) + ")";
}

}  // namespace navlo::setup::testing
