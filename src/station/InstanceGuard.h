#pragma once
// One running instance per station folder: a lock file in the folder, and a local
// socket on which the running instance hears a later start asking it to come to the
// front.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <memory>

class InstanceGuard : public QObject {
  Q_OBJECT
 public:
  explicit InstanceGuard(const QString& stationFolder, QObject* parent = nullptr);
  ~InstanceGuard() override;

  // True when this process is the station's one instance (it then listens).
  bool Acquire();
  // Asks the running instance to restore and raise its main window; true when the
  // request was delivered.
  bool AskFirstToRaise(int timeoutMs = 1000);

  QString LockPath() const;
  QString ServerName() const;

 signals:
  void RaiseRequested();

 private:
  QString folder_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer server_;
};
