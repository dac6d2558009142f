#pragma once
// The backup made at the end of a run: the listed files copied into a dated folder
// under "BackupDB" in the station folder, as AppSet.INI BackUpFile/optBackUp says:
// "0" once a day (only while today's folder does not exist), "1" at every end, "2"
// never. A database is copied with the rows it holds at one moment, its write-ahead
// log included.
#include <QDate>
#include <QString>
#include <QStringList>

class BkFile {
 public:
  void SetSourceFiles(const QStringList& files) { sources_ = files; }
  const QStringList& SourceFiles() const { return sources_; }
  // Makes the backup when it is due; true when files were copied.
  bool QueryBackFile(const QDate& today = QDate::currentDate());
  static QString BackupFolder(const QDate& day);

 private:
  QStringList sources_;
};
