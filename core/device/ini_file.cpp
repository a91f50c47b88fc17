#include "ini_file.h"

#include "basetools.h"
#include "cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <SimpleIni.h>

namespace navlo {

struct IniFile::Impl {
    CSimpleIniA ini{false, false, false};   // bytes pass through; one value per key; no multi-line
    Impl() { ini.SetSpaces(false); }
};

namespace {
std::string key_bytes(const QString& s) { return s.toUtf8().toStdString(); }
}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)), d_(std::make_unique<Impl>()) {
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly)) return;
    QByteArray data = f.readAll();
    if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
    d_->ini.LoadData(data.constData(), std::size_t(data.size()));
}

IniFile::~IniFile() = default;

bool IniFile::has_key(const QString& section, const QString& key) const {
    return d_->ini.GetValue(key_bytes(section).c_str(), key_bytes(key).c_str(), nullptr) != nullptr;
}

QString IniFile::read_string(const QString& section, const QString& key, const QString& def, int max_len) const {
    const char* v = d_->ini.GetValue(key_bytes(section).c_str(), key_bytes(key).c_str(), nullptr);
    QString s = v ? decode_utf8_or_cp1252(QByteArray(v)) : def;
    if (max_len >= 0 && s.size() > max_len) s.truncate(max_len);
    return s;
}

void IniFile::read_int(const QString& section, const QString& key, int& value) const {
    value = parse_int(read_string(section, key, QString::number(value)));
}

void IniFile::read_bool(const QString& section, const QString& key, bool& flag) const {
    const QString v = read_string(section, key, flag ? QStringLiteral("Ja") : QStringLiteral("Nein"));
    flag = !v.isEmpty() && QStringLiteral("JYjy").contains(v[0]);
}

void IniFile::write_string(const QString& section, const QString& key, const QString& value) {
    d_->ini.SetValue(key_bytes(section).c_str(), key_bytes(key).c_str(), value.toUtf8().constData());
}

void IniFile::write_int(const QString& section, const QString& key, int value) {
    write_string(section, key, QString::number(value));
}

void IniFile::write_bool(const QString& section, const QString& key, bool flag) {
    write_string(section, key, flag ? QStringLiteral("Ja") : QStringLiteral("Nein"));
}

void IniFile::remove_key(const QString& section, const QString& key) {
    d_->ini.Delete(key_bytes(section).c_str(), key_bytes(key).c_str(), true);
}

QStringList IniFile::keys(const QString& section) const {
    CSimpleIniA::TNamesDepend names;
    d_->ini.GetAllKeys(key_bytes(section).c_str(), names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList out;
    for (const auto& n : names) out << QString::fromUtf8(n.pItem);
    return out;
}

bool IniFile::save() const {
    std::string text;
    if (d_->ini.Save(text, false) < 0) return false;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // Written to a temporary file and renamed, so a crash never leaves half a settings file.
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(text.data(), qint64(text.size()));
    return f.commit();
}

QString ini_read_string(const QString& path, const QString& section, const QString& key,
                        const QString& def, int max_len) {
    return IniFile(path).read_string(section, key, def, max_len);
}

void ini_write_string(const QString& path, const QString& section, const QString& key, const QString& value) {
    IniFile f(path);
    f.write_string(section, key, value);
    f.save();
}

void ini_read_int(const QString& path, const QString& section, const QString& key, int& value) {
    IniFile(path).read_int(section, key, value);
}

void ini_write_int(const QString& path, const QString& section, const QString& key, int value) {
    IniFile f(path);
    f.write_int(section, key, value);
    f.save();
}

void ini_read_bool(const QString& path, const QString& section, const QString& key, bool& flag) {
    IniFile(path).read_bool(section, key, flag);
}

void ini_write_bool(const QString& path, const QString& section, const QString& key, bool flag) {
    IniFile f(path);
    f.write_bool(section, key, flag);
    f.save();
}

}  // namespace navlo
