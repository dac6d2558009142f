#pragma once
// Compaction of the network database at exit.
#include <QString>

// Closes gADO's connection (it stays closed: the program ends afterwards). SQLite:
// compacts the file the connection was opened on (the station folder's Veltrim.db when
// it never was) with VACUUM INTO a copy in the folder "PackDB" beside it, checks the copy against the live file, and puts it in the file's place
// with an atomic rename. The write-ahead log is folded into the file first; while
// another connection has the file open, or holds a write lock, nothing is done.
// PostgreSQL: nothing to do. Failures are not reported, and the live file is
// replaced only by a checked copy. True when the file was replaced.
bool PackDatabase();

// The work folder and the compacted copy of the station folder's database.
QString PackDbFolder();
QString TempDbName();
