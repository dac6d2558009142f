#pragma once
// The station folder holds the communities, the operators' password hashes and the
// whole network: only its owner may read what the programs keep there. Everything the
// process creates is owner-only by its file-mode mask (files 0600, folders 0700); a file
// or folder an earlier version left open to others is tightened, with one line in
// ErrFile.txt for each.
#include <QString>
#include <QStringList>

namespace PrivateFiles {

// Owner-only modes for every file and folder the process creates from now on (the
// mask 077). The programs call it first thing in main().
void UseOwnerOnlyModes();

// Takes group and other access away from the file or folder when it has any, and writes
// one line for it in ErrFile.txt. A folder is left as it is (and the line says so) when
// it is shared (sticky), not the caller's own, or holds the running program. False when
// the path stays open to others.
bool Tighten(const QString& path);
// Tighten for the folder, every folder below it and every file in them.
bool TightenTree(const QString& folder);

// A file or folder the program has just made whole (a backup copy): owner-only, whatever
// the mask. False when the mode could not be set.
bool MakeOwnerOnly(const QString& path);

}  // namespace PrivateFiles
