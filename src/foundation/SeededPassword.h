#pragma once
// The built-in administrator's first password comes from the station settings
// (AppSet.INI FirstRun/AdminPassword), so whoever wrote them, or read the demo script,
// knows it. The station keeps the value stored for it, FirstRun/SeededPasswordHash,
// until it is changed: a login whose operator still has exactly that stored value must
// set a new password before it is let in.
#include <QString>

class cIniFile;

namespace SeededPassword {

// Marks the stored value of the password just seeded; an empty value clears the mark.
void Remember(cIniFile& ini, const QString& stored);
// True when the operator's stored password is the seeded one (read without writing).
bool IsSeeded(cIniFile& ini, const QString& stored);
void Forget(cIniFile& ini);

}  // namespace SeededPassword
