#pragma once
// The station folder: where the program's INI files, databases, logs and picture
// folders live (the "program folder" of the station).
#include <QString>
#include <QStringList>

namespace StationFolder {

// The folder named by --home DIR, else VELTRIM_HOME, else the executable's folder.
QString Resolve(const QStringList& arguments);
// Resolves and remembers the folder from the program's arguments.
void Init(const QStringList& arguments);
// The station folder, without a trailing separator.
QString AppPath();
void SetAppPath(const QString& path);
// A file below the station folder; "\" in the relative name is taken as a separator.
QString FilePath(const QString& relative);

}  // namespace StationFolder
