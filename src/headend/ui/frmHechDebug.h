#pragma once
// Remote debugging of one equipment-room device proxy (HECH): its device-type table
// read first into the type list, then its device table walked into the list with each
// row shown by its type's name; device entries edited or added, a device deleted or
// detected again, the proxy rebooted, the list printed, the debug information of the
// selected device. A device whose type has no row keeps its number and the walk goes
// on; the Set answers of the commands never end a walk.
#include "HeDebugBase.h"

#include <memory>

class frmHechDvcType;

class frmHechDebug : public HeDebugBase {
  Q_OBJECT

 public:
  explicit frmHechDebug(SnmpEngine& engine, QWidget* parent = nullptr);
  ~frmHechDebug() override;

  // Names the window after the proxy and reads its type table; its device table is
  // walked once that has ended. The caller then shows the window modally.
  void NewDebug(const QString& HEIP, const QString& HecName);

  // The proxy's type list, which lives as long as this window.
  frmHechDvcType& DvcType() const { return *dvcType_; }
  // The type table is being read (its walk comes before the device walk).
  bool ReadingTypes() const { return typeWalk_; }

  QAction* mnuTrsRemoteDetect = nullptr;

 public slots:
  void OpenNewTransponder() override;
  void OpenProperties() override;
  void RemoteDetect();
  void OpenMacInfo() override;
  void ShowTypeList();
  void done(int result) override;

 protected:
  qint32 heType() const override { return 11; }
  QString rebootOid() const override;
  QString deleteOid() const override;
  QString deleteQuestion(const QTreeWidgetItem* item) const override;
  QString rebootQuestion() const override;
  QString rebootTitle() const override;
  QString reportName() const override { return QStringLiteral("frmHechDebug.HecDebug"); }
  void addColumns() override;
  void StartListWalk() override;
  void onAnswer(const cSnmpMessage& message, qint16 oidClass) override;
  void otherKey(int key, int shift) override;
  std::vector<QAction*> rowActions() const override;

 private:
  // The type table's three columns: walked (index -1) or one row read.
  void RequestTypeRows(qint32 index);
  void endTypeWalk();
  void DecorateRow(qint32 index);
  bool noTypes();

  std::unique_ptr<frmHechDvcType> dvcType_;
  bool typeWalk_ = false;
};
