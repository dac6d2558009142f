#pragma once
// The two station markers of the advanced settings: the system-unlock switch and the
// remote monitoring centre. A marker is a secret the maintenance staff enter; the
// station keeps only its salted hash (the reference key), and a switch is on when its
// key holds exactly that reference. So no marker text lives in the program, and a
// marker typed into the key by hand (any case) switches nothing on.
#include <QString>

class cIniFile;

namespace StationMarker {

struct Keys {
  QString Switch;     // SysOption key read by the switch's readers
  QString Reference;  // SysOption key holding the marker's salted hash
};
const Keys& SystemUnLock();  // SystemUnLockInfo / SystemUnLockMarker
const Keys& RemoteCenter();  // RemoteCenterPwd / RemoteCenterMarker

// True when the switch value is the reference hash (compared in constant time).
bool Holds(const QString& switchValue, const QString& reference);
// Reads both keys of AppSet.INI (section SysOption, empty when missing).
bool IsOn(cIniFile& ini, const Keys& keys);
// The rule the rights check uses at login and after the advanced settings apply.
bool IsSystemUnlocked(cIniFile& ini);

enum class Entry {
  Accepted,  // the text is the station's marker
  Defined,   // the station had no marker: the text becomes it
  Refused,   // wrong marker, or an empty text
};
struct EntryResult {
  Entry Result = Entry::Refused;
  // On success: the value to store under the switch key, and the reference to store
  // when it changes (a first marker, one an administrator wrote in clear text, or a
  // hash in an earlier version's form).
  QString SwitchValue;
  QString NewReference;
};
// Checks an entered marker against the stored reference; writes nothing.
EntryResult Enter(const QString& reference, const QString& text);
// After an entry checked against `reference` outside the advanced settings: stores the
// entry's new reference, if any, and moves a switch that held the old one along.
void KeepNewReference(cIniFile& ini, const Keys& keys, const QString& reference, const EntryResult& entry);

}  // namespace StationMarker
