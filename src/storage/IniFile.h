#pragma once
// Windows-style INI files: "[Section]" lines, then "key=value" lines, Windows-1252 text.
// Reads and writes the way the Windows profile-string functions do, so that files written by either
// side stay readable by the other, and never disturbs a byte it was not asked to change.
//
// Reading: a missing or unreadable file, section or key gives an empty text. Section and key names are
// compared without regard to case and to surrounding blanks; the value is trimmed and one pair of
// enclosing double quotes is removed. Of duplicate sections or keys the first one counts.
// Lines starting with ";" are comments; a line that is neither a section nor a key is kept as it is.
//
// Writing: the first occurrence of the key in the first matching section is replaced; a missing key is
// added at the end of its section, a missing section at the end of the file, a missing file is created.
// Every other line keeps its bytes and line end; the lines written end with CR LF. The whole file is
// replaced atomically (temporary file + rename), so a failure leaves the old file as it was.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

QString readIniString(const QString& path, const QString& section, const QString& key);

// The values of several keys of one section, in the order of keys, with a single read of the file.
QStringList readIniStrings(const QString& path, const QString& section, const QStringList& keys);

// The same lookup on a file's content already in memory; readIniStrings reads the file and calls this.
QStringList readIniStringsFromBytes(const QByteArray& content, const QString& section, const QStringList& keys);

// key, value
using IniEntries = QList<QPair<QString, QString>>;

// False when the file cannot be read or written, or when a name cannot be written unambiguously:
// empty after trimming, a line break, "]" in a section name, "=" in a key name, a key starting with
// ";" or "[", or a character Windows-1252 cannot hold. Values are written as given; a value holding a
// line break is refused. Characters of a value that Windows-1252 cannot hold become "?".
bool writeIniString(const QString& path, const QString& section, const QString& key, const QString& value);

// Writes several keys of one section with a single rewrite of the file; new keys are added in the given
// order. Nothing is written when any entry is refused.
bool writeIniStrings(const QString& path, const QString& section, const IniEntries& entries);

// The content writeIniStrings would write over a file that holds `content`; nothing when an entry is refused.
std::optional<QByteArray> iniWithStrings(const QByteArray& content, const QString& section, const IniEntries& entries);
