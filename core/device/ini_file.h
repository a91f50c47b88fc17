// INI settings files as the trainers keep them: section and key names
// without regard to case, "key=value" lines, yes/no stored as "Ja"/"Nein".
// Values are written as UTF-8; on reading, bytes that are not valid UTF-8
// are taken as code page 1252. Comments and unknown keys survive an edit.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace navlo {

// One file held in memory: load once, read and change many values, save once.
// Every line the program does not change is written back as it was read:
// comments, lines without '=', duplicate keys (the first one is the one read
// and changed). A UTF-16 file is read converted; a NUL byte ends a line.
class IniFile {
public:
    explicit IniFile(QString path);   // loads the file when it exists
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const QString& path() const { return path_; }
    // False when the file exists but could not be read or converted in full:
    // save() then writes to path() + ".neu" and leaves the file alone.
    bool complete() const;
    bool has_key(const QString& section, const QString& key) const;
    // The value (without quotes around it) cut to `max_len` characters; `def` when the key is missing.
    QString read_string(const QString& section, const QString& key, const QString& def, int max_len = 255) const;
    // `value` is the default; the text read goes through parse_int.
    void read_int(const QString& section, const QString& key, int& value) const;
    // `flag` is the default; true exactly when the value starts with J, Y, j or y.
    void read_bool(const QString& section, const QString& key, bool& flag) const;

    // Line breaks in `value` are written as blanks: a value never makes a second line.
    void write_string(const QString& section, const QString& key, const QString& value);
    void write_int(const QString& section, const QString& key, int value);
    void write_bool(const QString& section, const QString& key, bool flag);
    void remove_key(const QString& section, const QString& key);
    QStringList keys(const QString& section) const;

    bool save() const;   // creates the folder when missing; false on failure

private:
    QString path_;
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Single-value access by path, as the old private-profile functions did it:
// every read loads the file, every write loads, changes and saves it.
QString ini_read_string(const QString& path, const QString& section, const QString& key,
                        const QString& def, int max_len = 255);
void ini_write_string(const QString& path, const QString& section, const QString& key, const QString& value);
void ini_read_int(const QString& path, const QString& section, const QString& key, int& value);
void ini_write_int(const QString& path, const QString& section, const QString& key, int value);
void ini_read_bool(const QString& path, const QString& section, const QString& key, bool& flag);
void ini_write_bool(const QString& path, const QString& section, const QString& key, bool flag);

}  // namespace navlo
