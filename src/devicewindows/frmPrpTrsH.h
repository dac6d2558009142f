#pragma once
// The property window of a device that reports physical entities (an HMS device whose
// modules are rows of the ENTITY-MIB physical table): the property window with a tree
// of the entities below the model picture. The root entity's page shows the
// device-level variables; any other entity's page shows the variables whose instance
// index names it. Each node's icon shows the entity's class and its worst current
// alarm, the root's the device's state. The window is not released when it closes:
// the next opening fills it again in place.
#include "frmPrpTrs.h"

class QTreeWidget;
class QTreeWidgetItem;

class frmPrpTrsH : public frmPrpTrs {
  Q_OBJECT

 public:
  explicit frmPrpTrsH(SnmpEngine& engine, QWidget* parent = nullptr);

  // False without a message for a device without entities.
  bool ShowTrs(const TrsPtr& myTrs) override;

  static constexpr int kDesignHeight = 7200;
  QTreeWidget* tvPhy = nullptr;

  // The entity the pages show; 0 before the first selection.
  qint32 SelectedEntity() const { return selected_; }
  QTreeWidgetItem* RootNode() const { return root_; }
  // The node "P" & n, nullptr when there is none.
  QTreeWidgetItem* FindPhysicalNode(qint32 n) const;
  static qint32 PhyIndexOf(const QTreeWidgetItem* node);
  // The node's mark: 0 no alarm, 1 minor, 2 major; and its image key.
  static int MarkOf(const QTreeWidgetItem* node);
  static QString ImageOf(const QTreeWidgetItem* node);

  // Selecting a node (click, any mouse button, keyboard).
  void NodeClick(QTreeWidgetItem* node);
  // Whether a live value of the index belongs to the shown page.
  bool IsShownIndex(const QString& index) const;
  void RefreshStateMarks();

  // The image key of an entity class (a module by its vendor type).
  static QString PhyClassName(qint16 phyClass, const QString& vendorType);
  // A node's mark after one more alarm state: the worst wins.
  static int MergeState(int mark, qint32 state);

  void OnUpDateEvalue(const TrsPtr& trs, const QString& oid, const QString& index, const QString& value) override;
  void OnUpDatePrpValue(const TrsPtr& trs, qint32 kind, const QString& oid, const QString& index,
                        const QString& value) override;
  void OnUpDateTrsState(const TrsPtr& trs) override;
  void OnConfigChanged(const TrsPtr& trs) override;

 protected:
  void applyHeights() override;
  void afterPoll() override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void loadPhysicalTree();
  void insertByPosition(QTreeWidgetItem* parent, QTreeWidgetItem* node);
  QTreeWidgetItem* firstRootNode() const;
  void setNodeImage(QTreeWidgetItem* node, const QString& key);
  void loadDeviceVariables();
  void showEntity(qint32 n);
  void clearEntityControls();
  void loadEntityVariables(qint32 n);
  void loadEntityAlarmStates(qint32 n);
  void loadEntityDiscreteAlarmStates(qint32 n);
  bool namesEntity(const QString& index, qint32 n) const;
  void addScalarVariable(const QString& oid, const QString& index, const QString& value);
  void addTableVariable(const QString& oid, const QString& index, const QString& value);
  void markNodeState(const QString& oid, const QString& index, qint32 state);
  QTreeWidgetItem* nodeOfIndex(const QString& index) const;

  qint32 selected_ = 0;
  QTreeWidgetItem* root_ = nullptr;
  QList<QTreeWidgetItem*> added_;  // the nodes in the order they were added
};
