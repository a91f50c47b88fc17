#include "ini_file.h"

#include "basetools.h"
#include "cp1252.h"
#include "files.h"
#include "trace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QStringDecoder>

#include <optional>
#include <vector>

namespace navlo {

namespace {

QByteArray trimmed_blanks(const QByteArray& b) {
    qsizetype from = 0, to = b.size();
    while (from < to && (b[from] == ' ' || b[from] == '\t')) ++from;
    while (to > from && (b[to - 1] == ' ' || b[to - 1] == '\t')) --to;
    return b.mid(from, to - from);
}

bool same_name(const QByteArray& stored, const QString& wanted) {
    return decode_utf8_or_cp1252(stored).compare(wanted, Qt::CaseInsensitive) == 0;
}

// Whether the bytes look like UTF-16 text that came without a byte-order
// mark: ASCII characters with a zero byte beside each.
bool looks_like_utf16(const QByteArray& d, bool little_endian) {
    if (d.size() < 4 || d.size() % 2 != 0) return false;
    const int zero = little_endian ? 1 : 0;
    return d[zero] == 0 && d[zero + 2] == 0 && d[1 - zero] != 0 && d[3 - zero] != 0;
}

// False when a surrogate stands without its partner (a broken character).
bool whole_characters(const QString& s) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ++i;
        else if (s[i].isSurrogate()) return false;
    }
    return true;
}

}  // namespace

// The file as lines, each kept byte for byte unless it is changed, so
// comments, lines without '=', duplicate keys and foreign encodings survive
// every save.
struct IniFile::Impl {
    enum class Kind { Section, Key, Other };
    struct Line {
        QByteArray text;
        Kind kind = Kind::Other;
        QByteArray name;   // section name, or key name
        QByteArray value;  // raw value of a key line
    };
    std::vector<Line> lines;
    QByteArray eol = "\n";
    bool complete = true;   // false: the file could not be read or converted in full

    static Line parse(QByteArray text) {
        Line l;
        l.text = std::move(text);
        const QByteArray t = trimmed_blanks(l.text);
        if (t.startsWith('[')) {
            const qsizetype close = t.indexOf(']');
            if (close > 0) {
                l.kind = Kind::Section;
                l.name = trimmed_blanks(t.mid(1, close - 1));
            }
            return l;
        }
        if (t.startsWith(';') || t.startsWith('#')) return l;
        const qsizetype eq = t.indexOf('=');
        if (eq > 0) {
            l.kind = Kind::Key;
            l.name = trimmed_blanks(t.left(eq));
            l.value = trimmed_blanks(t.mid(eq + 1));
        }
        return l;
    }

    void load(QByteArray data) {
        if (data.startsWith("\xEF\xBB\xBF")) {
            data.remove(0, 3);
        } else {
            std::optional<QStringDecoder> utf16;
            if (data.startsWith("\xFF\xFE") || looks_like_utf16(data, true))
                utf16.emplace(QStringConverter::Utf16LE);
            else if (data.startsWith("\xFE\xFF") || looks_like_utf16(data, false))
                utf16.emplace(QStringConverter::Utf16BE);
            if (utf16) {
                const bool bom = data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF");
                const QByteArray body = bom ? data.mid(2) : data;
                const QString text = utf16->decode(body);
                if (utf16->hasError() || body.size() % 2 != 0 || !whole_characters(text)) complete = false;
                data = text.toUtf8();
            }
        }
        // A NUL ends a line, never the file.
        data.replace('\0', '\n');
        if (data.contains("\r\n")) eol = "\r\n";
        QList<QByteArray> parts = data.split('\n');
        if (!parts.isEmpty() && parts.last().isEmpty()) parts.removeLast();
        for (QByteArray& part : parts) {
            if (part.endsWith('\r')) part.chop(1);
            lines.push_back(parse(std::move(part)));
        }
    }

    // Index of the first line of `key` in a section named `section` (all
    // sections of that name count as one; the first key of a name wins, as
    // the old programs read it); -1 when missing.
    qsizetype find(const QString& section, const QString& key) const {
        bool inside = false;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            if (l.kind == Kind::Section) inside = same_name(l.name, section);
            else if (inside && l.kind == Kind::Key && same_name(l.name, key)) return qsizetype(i);
        }
        return -1;
    }

    // Where a new key of `section` goes: after the last key of its first
    // occurrence (or after its header); -1 when there is no such section.
    qsizetype insertion_point(const QString& section) const {
        qsizetype at = -1;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            if (l.kind == Kind::Section) {
                if (at >= 0) break;
                if (same_name(l.name, section)) at = qsizetype(i) + 1;
            } else if (at >= 0 && l.kind == Kind::Key) {
                at = qsizetype(i) + 1;
            }
        }
        return at;
    }
};

namespace {

// A value is one line: line breaks (and NULs) pasted into a field become blanks.
QByteArray one_line(const QString& value) {
    QByteArray v = value.toUtf8();
    for (char& c : v)
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    return v;
}

// Quotes around a value are not part of it.
QByteArray unquoted(const QByteArray& v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.mid(1, v.size() - 2);
    return v;
}
}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)), d_(std::make_unique<Impl>()) {
    QFile f(path_);
    if (!f.exists()) return;
    if (!f.open(QIODevice::ReadOnly)) {
        d_->complete = false;
        return;
    }
    const QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError) d_->complete = false;
    d_->load(data);
}

IniFile::~IniFile() = default;

bool IniFile::complete() const { return d_->complete; }

bool IniFile::has_key(const QString& section, const QString& key) const { return d_->find(section, key) >= 0; }

QString IniFile::read_string(const QString& section, const QString& key, const QString& def, int max_len) const {
    const qsizetype i = d_->find(section, key);
    QString s = i >= 0 ? decode_utf8_or_cp1252(unquoted(d_->lines[std::size_t(i)].value)) : def;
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
    auto& lines = d_->lines;
    const qsizetype i = d_->find(section, key);
    if (i >= 0) {
        // The first key of the name is the one read: change it in place, keeping its spelling.
        const QByteArray name = lines[std::size_t(i)].name;
        lines[std::size_t(i)] = Impl::parse(name + '=' + one_line(value));
        return;
    }
    const Impl::Line line = Impl::parse(key.toUtf8() + '=' + one_line(value));
    const qsizetype at = d_->insertion_point(section);
    if (at >= 0) {
        lines.insert(lines.begin() + at, line);
        return;
    }
    if (!lines.empty() && !trimmed_blanks(lines.back().text).isEmpty()) lines.push_back(Impl::parse({}));
    lines.push_back(Impl::parse('[' + section.toUtf8() + ']'));
    lines.push_back(line);
}

void IniFile::write_int(const QString& section, const QString& key, int value) {
    write_string(section, key, QString::number(value));
}

void IniFile::write_bool(const QString& section, const QString& key, bool flag) {
    write_string(section, key, flag ? QStringLiteral("Ja") : QStringLiteral("Nein"));
}

void IniFile::remove_key(const QString& section, const QString& key) {
    for (qsizetype i; (i = d_->find(section, key)) >= 0;) d_->lines.erase(d_->lines.begin() + i);
}

QStringList IniFile::keys(const QString& section) const {
    QStringList out;
    bool inside = false;
    for (const Impl::Line& l : d_->lines) {
        if (l.kind == Impl::Kind::Section) inside = same_name(l.name, section);
        else if (inside && l.kind == Impl::Kind::Key) {
            const QString name = decode_utf8_or_cp1252(l.name);
            if (!out.contains(name, Qt::CaseInsensitive)) out << name;
        }
    }
    return out;
}

bool IniFile::save() const {
    QByteArray text;
    for (const Impl::Line& l : d_->lines) text += l.text + d_->eol;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // A file that was not read in full is never overwritten: what could not
    // be read would be lost for good.
    const QString target = d_->complete ? path_ : path_ + QStringLiteral(".neu");
    if (!d_->complete)
        trace_line(QStringLiteral("Einstellungen nicht vollständig gelesen: %1 bleibt, gespeichert in %2")
                       .arg(path_, target));
    return replace_file(target, text);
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
