#pragma once
// The detector's main window: Begin starts a detection pass, the list shows every
// transponder that reported, EditIP opens a device's IP property window.
#include "DetectorHub.h"

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace sondrel {

class frmMain : public QDialog {
  Q_OBJECT

 public:
  explicit frmMain(const QString& version, QWidget* parent = nullptr);

  DetectorHub& Hub() { return hub_; }

  // Asks for the community pair (default given); "" for Cancel. Replaceable in tests.
  std::function<QString(const QString& current)> AskCommunity;
  // Opens the property window of a row, modally. Replaceable in tests.
  std::function<void(const cTrsInfo& trs, const QString& key)> OpenDevice;

  QPushButton* cmdBegin;
  QPushButton* cmdResetAll;
  QPushButton* cmdClearList;
  QPushButton* cmdEdit;
  QPushButton* cmdCancel;
  QTreeWidget* lvTrs;
  QStatusBar* sbMain;
  QLabel* panelMsg;
  QLabel* panelCommunity;
  QProgressBar* pbMain;

 public slots:
  void cmdBegin_Click();
  void cmdResetAll_Click();
  void cmdClearList_Click();
  void cmdEdit_Click();
  void CommunityPanel_Click();
  // Escape does nothing here: the window's only way out is Exit or its close box.
  void reject() override {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void addRow(const DeviceRow& row);
  void updateRow(const DeviceRow& row);
  void showCommunity();
  void openDeviceWindow(const cTrsInfo& trs, const QString& key);

  DetectorHub hub_;
};

}  // namespace sondrel
