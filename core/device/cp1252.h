// Windows code page 1252, the 8-bit character set of every stored text.
#pragma once

#include <QByteArray>
#include <QString>

namespace navlo {

QString cp1252_to_qstring(const char* bytes, qsizetype n);
inline QString cp1252_to_qstring(const QByteArray& b) { return cp1252_to_qstring(b.constData(), b.size()); }
// Characters outside the code page become '?'.
QByteArray qstring_to_cp1252(const QString& s);

// Valid UTF-8 is taken as UTF-8, anything else as code page 1252
// (texts copied from the old Windows programs keep working).
QString decode_utf8_or_cp1252(const QByteArray& bytes);

}  // namespace navlo
