#pragma once
// INI files with the profile-file rules the station's settings rely on: section and
// key names compare without regard to case, the first write creates a missing file
// or section, a write replaces the key's line in place, and the file keeps the order
// it was written in. New files are UTF-8; a file that is not valid UTF-8 is read as
// the ANSI code page and written back in it, with the line ends it had, and every
// line a write does not change keeps its bytes.
#include <QString>

namespace IniStore {

// The key's value, blanks at both ends removed and one pair of enclosing quotes
// dropped, cut to bufferSize - 1 bytes of the ANSI code page. "" when the file,
// the section or the key is missing.
QString GetProfileString(const QString& file, const QString& section, const QString& key,
                         int bufferSize);

// Writes key=value into the section; false when the file cannot be written. A CR or
// LF in the section, the key or the value is written as a blank, so one write is
// always one line.
bool WriteProfileString(const QString& file, const QString& section, const QString& key,
                        const QString& value);

}  // namespace IniStore
