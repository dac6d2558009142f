#pragma once
// The splash window: product name, logo, version, maker and telephone from the OEM
// information file, the caption of the current start-up step and a progress bar. It
// carries the operator control `Work`, the OEM reader and the backup list, and stays
// loaded (hidden) from the start-up to the exit; every rights check of the program
// asks its chkAuth.
#include "BkFile.h"
#include "OperatorSession.h"
#include "TavrelControl.h"

#include <QRect>
#include <QSize>
#include <QWidget>

class OEMInfo;
class QFrame;
class QLabel;
class QProgressBar;

class frmSplash : public QWidget, public OperatorSession {
  Q_OBJECT
 public:
  explicit frmSplash(QWidget* parent = nullptr);
  ~frmSplash() override;

  // The window's load; raises when the operator library cannot be loaded.
  void Load(const QString& tavrelLibrary);
  // Unload: makes the backup that is due at the end of a run (errors ignored).
  void Unload();

  QString GetStrValue(const QString& key);
  void ResizeImage();
  // Where the logo goes in its box: 1300 twips wide from 120; a wider picture is
  // scaled down with its aspect kept. Twips in, twips out.
  static QRect LogoPlacement(const QSize& picture);
  void RegisterRights();
  // The rights check: everything for the built-in administrator, the operator's
  // groups for everybody else, and never rights 1, 12, 13, 14, 17, 18 or 19 while the
  // system-unlock switch is off.
  bool chkAuth(int authId) override;
  QString WorkerName() override { return Work.WorkerName(); }
  QString LoginName() override { return Work.LoginName(); }
  bool Login() override { return Work.Login(); }
  void EditPassWord() override { Work.EditPassWord(); }
  void WorkersManage() override { Work.WorkersManage(); }

  static QString LangText(int n);
  void SetStep(const QString& caption);

  // False for an end before anything was opened: no backup then.
  bool BackupOnUnload = true;
  TavrelControl Work;
  BkFile BkFile1;
  OEMInfo* OEMInfo1;
  QLabel* lblOpt;
  QLabel* lblProductName;
  QLabel* lblVersion;
  QLabel* lblAuthName;
  QLabel* lblTel;
  QLabel* picLogo;
  QLabel* imgLogo;
  QFrame* Frame1;
  QProgressBar* pgBar;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void SetIniFiles();
  void ShowOemInfo();
  void SetBackupFiles();
  bool unloaded_ = false;
};
