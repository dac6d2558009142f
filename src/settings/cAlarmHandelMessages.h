#pragma once
// The ready-made alarm-handling texts of this station, in AppSet.INI: the count in
// SysOption/AlarmHandelMessageCount, the texts as Message1 ... Message<count> of section
// AlarmHandelMessage. The main window's combo box offers them and their editor keeps
// them; both read and write them here.
#include <QStringList>
#include <optional>

class cIniFile;

class cAlarmHandelMessages {
 public:
  // The non-empty texts numbered 1 to the count, in their order; keys numbered above
  // the count are not read. Every key read is written back with its default when it is
  // missing ("0" for the count). Nothing when the count is no number or does not fit
  // 16 bits: the caller keeps what it shows.
  static std::optional<QStringList> Load(cIniFile& ini);
  static std::optional<QStringList> Load();

  // Writes the count and entry n as Message<n>, in order; keys above the count stay as
  // they are and are never read. False when the file could not be written.
  static bool Save(const QStringList& messages, cIniFile& ini);
  static bool Save(const QStringList& messages);
};
