#pragma once
// Remote debugging of one head-end controller (HEC): its transponder table walked into
// a list, the unicast and carrier tests with their marks and ratios, reset, delete,
// registration broadcast, reboot, a transponder's level, its entry edited or added,
// printing, the controller's debug information, the sound switch and the automatic
// refresh every second. Only the controller's own answers reach the list; a walk runs
// until its table ends, an answer fails, the test numbers that follow it arrive, or
// the controller is reported unreachable.
#include <QDialog>
#include <QMetaObject>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class SnmpEngine;
class cSnmpMessage;
class cTrsInfo;

class frmHecDebug : public QDialog {
  Q_OBJECT

 public:
  explicit frmHecDebug(SnmpEngine& engine, QWidget* parent = nullptr);
  ~frmHecDebug() override;

  // Names the window after the controller, forgets the test numbers and walks its
  // table; the caller then shows the window modally.
  void NewDebug(const QString& HEIP, const QString& HecName);

  const QString& HEIP() const { return heip_; }
  bool SoundOn() const;
  // A walk is running (the Refresh button is disabled meanwhile).
  bool Walking() const { return walking_; }
  qint32 UnicastNumber() const { return unicast_; }
  qint32 CarrierNumber() const { return carrier_; }

  // The row of table index n ("R" & n), nullptr when none; the cell of a column key
  // ("C3", "Function", ...), empty when the list has no such column.
  QTreeWidgetItem* Row(qint32 index) const;
  QString Cell(const QTreeWidgetItem* item, const QString& key) const;
  int ColumnOf(const QString& key) const;
  // The table indexes listed, in the list's order.
  std::vector<qint32> RowIndexes() const;

  // The speaker pictures: image 1 sound on, image 2 off.
  static QPixmap SpeakerPicture(int image);

  QTreeWidget* lvTrs = nullptr;
  QToolBar* tbMain = nullptr;
  QAction* btnTrsAddnew = nullptr;
  QAction* btnRefresh = nullptr;
  QAction* btnRegister = nullptr;
  QAction* btnReboot = nullptr;
  QAction* btnSpeaker = nullptr;
  QAction* btnPrint = nullptr;
  QCheckBox* chkAutoUpdate = nullptr;
  QPushButton* cmdMacInfo = nullptr;
  QPushButton* cmdCancel = nullptr;
  QLabel* imgSpeaker = nullptr;
  QTimer tmrRefreshList;
  QMenu* mnuTrs = nullptr;
  QAction* mnuTrsAddNew = nullptr;
  QAction* mnuTrsP = nullptr;
  QAction* mnuTrsZ = nullptr;
  QAction* mnuTrsLevelSetting = nullptr;
  QAction* mnuTrsReset = nullptr;
  QAction* mnuTrsDelete = nullptr;
  QAction* mnuTrsProperty = nullptr;

 public slots:
  void RefreshList();
  void OpenNewTransponder();
  void OpenProperties();
  void ToggleUnicastTest();
  void ToggleCarrierTest();
  void LevelSetting();
  void ResetTransponder();
  void DeleteDebugTransponder();
  void RegisterBroadcast();
  void RebootHec();
  void PrintList();
  void OpenMacInfo();
  void imgSpeaker_Click();
  void done(int result) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetupColumns();
  void addColumn(const QString& key, const QString& caption, const QString& tag);
  void onResponse(const cSnmpMessage& message);
  void onListFail(const std::shared_ptr<cTrsInfo>& he);
  void StartListWalk();
  void QueryTestNumbers();
  void ApplyTestNumbers(const cSnmpMessage& message);
  void MarkTestRow(qint32 m, const QString& kind);
  void UpdateRatios(qint32 index);
  void fillList(const cSnmpMessage& message);
  void setCell(QTreeWidgetItem* item, const QString& key, const QString& text);
  void setWalking(bool walking);
  qint32 SelectedNumber() const;
  void sendTest(const char* oid, qint32 number);
  void sendSet(const char* oid, const QString& value);
  void keyUp(int key, int shift);
  void mousePress(QMouseEvent* event);
  void mouseRelease(QMouseEvent* event);
  void doubleClick(QMouseEvent* event);
  void layOut();
  void unload();

  SnmpEngine& engine_;
  QString heip_;
  qint32 unicast_ = -1, carrier_ = -1;
  int keyCode_ = 0, shift_ = 0;
  QTreeWidgetItem* pressed_ = nullptr;
  bool walking_ = false;
  QString walkFirstOid_;  // the first variable of the walk's last step
  bool unloaded_ = false;
  std::vector<QMetaObject::Connection> subscriptions_;
};
