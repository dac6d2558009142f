#pragma once
// The bulk alarm-threshold editor: one preset of HIHI, HI, LO, LOLO and dead band per
// kind of parameter (its property key: model text, module, OID and index part), the
// parameters of all devices as a tree whose leaves count the devices that differ from
// their key's preset and those that agree, Save of the selected preset and Send of it
// to every device whose values differ, each converted with that device's own scale.
// Before Save and before Send the preset is checked for every device of its key, with
// that device's enable bits, by the rules of the analog-alarm page; what was sent is
// read back, and each device's outcome is listed.
#include "PropertyRows.h"
#include "cPrpInfo.h"

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class SnmpEngine;
class cSnmpMessage;
class cTrsInfo;
using TrsPtr = std::shared_ptr<cTrsInfo>;

// The picture key of a device in the trees: "HE" for a head-end whose directory node is
// of kind 5, else its type's icon; then ",0".
QString GetTrsBaseIconName(const cTrsInfo& myTrs);

class frmPrpAlarmMdf : public QDialog {
  Q_OBJECT

 public:
  // icons: the main window's 16-pixel pictures by key; none draws the style's own.
  explicit frmPrpAlarmMdf(SnmpEngine& engine, std::function<QIcon(const QString&)> icons = {},
                          QWidget* parent = nullptr);
  ~frmPrpAlarmMdf() override;

  // Reads the presets and builds the tree.
  void Load();

  // The module part of a key: ZEVK6020 or ZEMA3900 when the model text holds it after
  // its first character, else the module's description.
  static QString ModuleName(const QString& modelText, const QString& description);
  static QString ClassIconKey(qint32 phyClass, const QString& typeOid);

  QTreeWidgetItem* FindNode(const QString& key) const;
  // The preset shown, nullptr before a leaf was chosen.
  const cPrpInfo* Selected() const { return selected_.get(); }
  void NodeClick(QTreeWidgetItem* node);

  QTabWidget* SSTab1;
  QTreeWidget* tvTrs;
  QGroupBox* frmSelect;
  std::array<QLabel*, 8> Label1{};
  std::array<QLineEdit*, 8> txtInfo{};
  QPushButton* cmdSave;
  QPushButton* cmdSend;
  QPushButton* cmdInitTrsVerName;
  QPushButton* cmdRefalsh;
  QPushButton* cmdCancel;
  // The devices of the last Send: device, what became of the preset there.
  QTreeWidget* lvResult;
  QProgressBar* pb;
  QLabel* stBar;

 public slots:
  void cmdSave_Click();
  void cmdSend_Click();
  void cmdInitTrsVerName_Click();
  void cmdRefalsh_Click();
  void cmdCancel_Click();

 protected:
  void done(int result) override;

 private:
  // One device row of the last Send: the columns set, then read back.
  struct Delivery {
    QString TrsIndex, Oid, RowIndex;  // the device, the parameter, its alarm-property row
    std::array<QString, 5> Sent;   // raw value set by column (HIHI .. dead band), "" not set
    QSet<int> Confirming, Reading;  // columns still to be confirmed, still to be read back
    QStringList Differences;
    QTreeWidgetItem* Line = nullptr;
  };

  void clearEditor();
  void buildTree();
  QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& key, const QString& text, const QString& icon);
  void addModuleNode(const QString& trsIndex, const QString& descr, qint32 phyClass, const QString& typeOid);
  void addParameterNode(const PropertyRow& row);
  QString parentNodeKey(const QString& model, const PropertyRow& row) const;
  QString propertyKey(const cTrsInfo& trs, const PropertyRow& row) const;
  void addParameterLeaf(const QString& parentKey, const QString& key, const PropertyRow& row, const cTrsInfo& trs);
  void updateLeaf(QTreeWidgetItem* leaf, const QString& key, const PropertyRow& row, const cTrsInfo& trs);
  void showPropertyByKey(const QString& key);
  // The preset's raw value as this device carries it: through the display units, so
  // that a device with its own scale gets the same threshold.
  QString deviceRaw(const QString& oid, qint32 presetRaw, const cTrsInfo& trs) const;
  // The device rows whose property key is the preset's.
  std::vector<std::pair<TrsPtr, PropertyRow>> rowsOfPreset(const cPrpInfo& preset) const;
  // What the device would be sent (by column; "" where it already holds the value or its
  // scale cannot carry it) and why it must not be: the threshold rule it would break
  // with its enable bits, "" when none.
  QString checkForDevice(const cPrpInfo& preset, const cTrsInfo& trs, const PropertyRow& row,
                         std::array<QString, 5>* wanted, bool* unconvertible) const;
  std::array<QString, 5> thresholdCaptions() const;
  void setVerNamesFromOid(const QString& oid);
  void showSendResults();
  QTreeWidgetItem* addResultLine(const QString& device, const QString& result);
  Delivery* deliveryOf(const TrsPtr& trs, const QString& variable, int* column);
  void onReported(const TrsPtr& trs, qint32 kind, const QString& oid, const QString& index, const QString& value);
  void onFailed(const TrsPtr& trs, const QString& variable, const QString& result);
  // The device's line once nothing of it is awaited any more.
  void finish(Delivery& d);

  SnmpEngine& engine_;
  std::function<QIcon(const QString&)> icons_;
  QHash<QString, QTreeWidgetItem*> nodes_;
  std::shared_ptr<cPrpInfo> selected_;
  bool filling_ = false;
  // The devices of the last Send, and the outcome of its sets.
  std::vector<Delivery> deliveries_;
  int sent_ = 0, devices_ = 0, confirmed_ = 0, failed_ = 0;
};
