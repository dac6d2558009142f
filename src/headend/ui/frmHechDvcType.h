#pragma once
// The device types a proxy knows, read by its debugging window: a double click or the
// Space key switches the type under the pointer on or off at the proxy, whose answer
// makes the debugging window read that type's row again. The operator's close only
// hides it; it goes with its debugging window.
#include "HechDebugRules.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class SnmpEngine;

class frmHechDvcType : public QDialog {
  Q_OBJECT

 public:
  explicit frmHechDvcType(SnmpEngine& engine, QWidget* parent = nullptr);
  ~frmHechDvcType() override;

  // The proxy's key ("address:port").
  QString HEIP;

  // The list as data: index, type number, name, enabled mark.
  HechDebug::DvcTypeList Types() const;
  bool Empty() const;

  QTreeWidget* lvDvc = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* cmdCancel = nullptr;

 public slots:
  // Switches the remembered type (the item clicked or under the pointer last).
  void SwitchType();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  SnmpEngine& engine_;
  QTreeWidgetItem* remembered_ = nullptr;
};
