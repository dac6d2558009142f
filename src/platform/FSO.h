#pragma once
// The file-system object: folder and file checks, creation, deletion and copies,
// raising RaisedError with the scripting runtime's numbers when an operation fails.
#include <QString>

class FSO {
 public:
  // Neither raises for a missing item.
  bool FolderExists(const QString& folderspec) const;
  bool FileExists(const QString& filespec) const;
  // Raises 58 when the folder (or a file of that name) exists, 76 when it cannot be made.
  void CreateFolder(const QString& foldername) const;
  // Read-only files are not forced. Raises 53 when missing, 70 when it cannot be deleted.
  void DeleteFile(const QString& filespec) const;
  // With its contents; read-only files are not forced. Raises 76 when missing, 70 when
  // something in it cannot be deleted.
  void DeleteFolder(const QString& folderspec) const;
  // Replaces an existing destination. Raises 53 when the source is missing, 70 when the
  // copy fails; a failed copy leaves no partial destination behind.
  void CopyFile(const QString& source, const QString& destination) const;
};

// The scripting runtime's error numbers used above.
constexpr int kErrFsoFileAlreadyExists = 58;
constexpr int kErrFsoPermissionDenied = 70;
constexpr int kErrFsoPathNotFound = 76;
