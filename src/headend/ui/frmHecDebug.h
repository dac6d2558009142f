#pragma once
// Remote debugging of one head-end controller (HEC): its transponder table walked into
// a list, the unicast and carrier tests with their marks and ratios, reset, delete,
// registration broadcast, reboot, a transponder's level, its entry edited or added,
// printing, the controller's debug information, the sound switch and the automatic
// refresh every second. Besides the walk's own ends, the test numbers read after the
// walk end it.
#include "HeDebugBase.h"

class frmHecDebug : public HeDebugBase {
  Q_OBJECT

 public:
  explicit frmHecDebug(SnmpEngine& engine, QWidget* parent = nullptr);

  // Names the window after the controller, forgets the test numbers and walks its
  // table; the caller then shows the window modally.
  void NewDebug(const QString& HEIP, const QString& HecName);

  qint32 UnicastNumber() const { return unicast_; }
  qint32 CarrierNumber() const { return carrier_; }

  QAction* btnRegister = nullptr;
  QAction* mnuTrsP = nullptr;
  QAction* mnuTrsZ = nullptr;
  QAction* mnuTrsLevelSetting = nullptr;
  QAction* mnuTrsReset = nullptr;

 public slots:
  void OpenNewTransponder() override;
  void OpenProperties() override;
  void ToggleUnicastTest();
  void ToggleCarrierTest();
  void LevelSetting();
  void ResetTransponder();
  void RegisterBroadcast();
  void OpenMacInfo() override;

 protected:
  qint32 heType() const override { return 10; }
  QString rebootOid() const override;
  QString deleteOid() const override;
  QString deleteQuestion(const QTreeWidgetItem* item) const override;
  QString rebootQuestion() const override;
  QString rebootTitle() const override;
  QString reportName() const override { return QStringLiteral("frmHecDebug.HecDebug"); }
  void addColumns() override;
  void StartListWalk() override;
  void onAnswer(const cSnmpMessage& message, qint16 oidClass) override;
  void otherKey(int key, int shift) override;
  void pressed(QTreeWidgetItem* item) override;
  std::vector<QAction*> rowActions() const override;

 private:
  void QueryTestNumbers();
  void ApplyTestNumbers(const cSnmpMessage& message);
  void MarkTestRow(qint32 m, const QString& kind);
  void UpdateRatios(qint32 index);
  void sendTest(const char* oid, qint32 number);

  qint32 unicast_ = -1, carrier_ = -1;
};
