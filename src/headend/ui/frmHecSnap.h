#pragma once
// The HEC monitoring centre: asks a head-end controller who it is, walks its ENTITY-MIB
// logical-entity table, shows the entities as a tree with check boxes (a tick passes to
// every descendant) and adds the ticked controllers (HEC and HECH) as head-ends at the
// controller's address, port 12345 + their logical index. It owns the one window
// transport besides the engine's, bound to port 11162, and handles its events itself.
#include "EntLogicTable.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <memory>

class Manager;
class QLabel;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class cSnmpMessage;

class frmHecSnap : public QDialog {
  Q_OBJECT
 public:
  explicit frmHecSnap(QWidget* parent = nullptr);
  ~frmHecSnap() override;

  static constexpr qint32 kLocalPort = 11162;

  // Queries the controller at "ip" or "ip:port"; the caller then shows the window.
  void DetectHecSnap(const QString& RemoteIP);

  QTreeWidget* tvEnt;
  QLabel* imgDown;  // the transport's state picture; its "Tag" property is "" or "Down"
  QStatusBar* sbp1;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

  // The window's own transport and the walked rows, for whoever watches them.
  Manager& Transport() { return *Manager_; }
  const EntMessages& Rows() const { return *rows_; }
  // The node of a logical index (the controller's is 0); nullptr when none.
  QTreeWidgetItem* FindEntityNode(qint32 LogicIndex) const;
  // The key of the picture imgDown shows: "Go", "Go2", "OK" or "TimeOut".
  QString DownPicture() const { return downPicture_; }
  // True once the walk has ended (completed, failed or timed out).
  bool WalkEnded() const { return walkEnded_; }

 private:
  void SetupHecSnapManager();
  void SendLocalDetect(cEntMessage& target);
  void SendEntLogicTableQuery(const QString& address, const cSnmpMessage* previous);
  void send(const QString& address, qint32 pdu, const QString& tag, const cSnmpMessage& vars);
  void Manager_Response(const cSnmpMessage& msg);
  void Manager_TimeOut();
  void Manager_Error(qint32 ErrNumber, const QString& ErrDescription);
  void OnLocalDetectReply(const cSnmpMessage& msg);
  void OnEntLogicTableReply(const cSnmpMessage& msg);
  void completeWalk();
  void BuildEntityTree();
  QTreeWidgetItem* AddEntityNode(qint32 LogicIndex, QTreeWidgetItem* parent);
  void drawNode(QTreeWidgetItem* node, const cEntMessage& row);
  void tvEnt_NodeCheck(QTreeWidgetItem* node);
  void CheckChildNodes(QTreeWidgetItem* node, Qt::CheckState state);
  void cmdOK_Click();
  void showDown(const QString& key);

  std::unique_ptr<Manager> Manager_;
  std::unique_ptr<EntMessages> rows_;
  cEntMessage root_;
  QString asked_;  // the first OID of the last GetNext, which the answer must pass
  QString downPicture_;
  bool walkEnded_ = false;
};
