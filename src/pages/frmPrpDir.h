#pragma once
// The properties of a node of the device tree that is not a device (the root, a
// head-end node or an area): its name, which an operator with right 14 may change
// (not empty, no longer than its column), and how many transponders lie beneath it in
// which state.
#include <QDialog>
#include <QPixmap>
#include <array>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class cDirInfo;

class frmPrpDir : public QDialog {
  Q_OBJECT

 public:
  // Redraws the node's tree item and map icon after a save. Unset: nothing redrawn.
  using FaceUpdate = std::function<void(const cDirInfo&)>;

  explicit frmPrpDir(QWidget* parent = nullptr);

  // Opens the dialog on the node, modally over owner, and releases it when closed;
  // icon is the node's tree picture.
  static void Open(const std::shared_ptr<cDirInfo>& myDir, QWidget* owner, const QPixmap& icon, FaceUpdate update);

  // Fills the dialog from the node and counts the transponders beneath it.
  void ShowDir(const std::shared_ptr<cDirInfo>& myDir, const QPixmap& icon = QPixmap());
  void SetFaceUpdate(FaceUpdate update) { update_ = std::move(update); }

  // The counters: 0 total, 1 online, 2 normal, 3 alarmed, 4 offline, 5 marked down.
  // Every device node below the node (at any depth, through the model's parent
  // links; the node itself and head-ends' own devices not counted) whose device is
  // in the model counts once: marked down in 5, else offline in 4, else online in 1
  // and, by its alarm summary, in 2 or 3. So 0 = 1 + 4 + 5.
  using Counters = std::array<int, 6>;
  static Counters CountDevices(const cDirInfo& node);

  QTabWidget* SSTab1 = nullptr;
  QGroupBox* fraName = nullptr;
  QGroupBox* fraCount = nullptr;
  QLineEdit* txtPrp = nullptr;  // element 0
  QLabel* picHE = nullptr;
  QLabel* lblTrs[6] = {};
  QLabel* lblNumber[6] = {};
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdApply = nullptr;

 public slots:
  void cmdApply_Click();
  void cmdOK_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void save();

  std::shared_ptr<cDirInfo> dir_;
  FaceUpdate update_;
};
