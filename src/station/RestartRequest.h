#pragma once
// The restart request that an exiting instance leaves for the next one: the login
// name of the operator to log in again without the login dialog. It lives in a file
// of the station folder that only its owner may read or write, holds a random
// one-time token beside the name, is taken (read and removed) by every start, and is
// honoured only when the file is the owner's, private, recent and names the
// operator the command line asks for.
#include <QDateTime>
#include <QString>

class RestartRequest {
 public:
  explicit RestartRequest(const QString& stationFolder);

  // How long a request waits for the restart that it was made for.
  static constexpr int kValidSeconds = 600;

  // Written by the exiting instance; false when it could not be stored.
  bool Store(const QString& loginName);
  // Read and removed. The login name, or "" when there is no valid request.
  QString Take(const QDateTime& now = QDateTime::currentDateTimeUtc());
  QString FilePath() const;

 private:
  QString folder_;
};

// True when the command line asks for the restart login of `loginName`: "Login:",
// the name, and nothing more or "|" and the program title. Letter case counts; the
// name may itself hold ":" or "|".
bool IsRestartLogin(const QString& commandLine, const QString& loginName);
