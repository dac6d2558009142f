#include "DeviceBehaviour.h"

#include "DeviceWindows.h"
#include "Guarded.h"
#include "HeadEndWindows.h"
#include "ModFunction.h"
#include "RaisedError.h"
#include "RegistrationSteps.h"
#include "cDeviceIcons.h"
#include "cDeviceList.h"
#include "cDeviceTree.h"
#include "cDirInfo.h"
#include "cStationOptions.h"
#include "cTrsInfo.h"
#include "cTrsType.h"
#include "frmTrsView.h"
#include "modlanguage.h"

#include <QApplication>
#include <QTreeWidgetItem>

VELTRIM_LANG_SECTION("modFrmMain")

namespace {

constexpr qint32 kTypeCamera = 43;


// The busy pointer while a window is prepared, restored however that ends.
class BusyPointer {
 public:
  BusyPointer() { QApplication::setOverrideCursor(Qt::BusyCursor); }
  ~BusyPointer() { Release(); }
  void Release() {
    if (on_) QApplication::restoreOverrideCursor();
    on_ = false;
  }

 private:
  bool on_ = true;
};

}  // namespace

DeviceBehaviour::DeviceBehaviour(cDeviceTree& tree, cDeviceList& list, QWidget* owner)
    : tree_(tree), list_(list), owner_(owner) {}

void DeviceBehaviour::UpdateFace(cTrsInfo& trs) {
  Quietly([&] {
    QTreeWidgetItem* node = tree_.GetNodeByDirId(trs.DirID);
    if (!node) return;
    const cStationOptions& o = gStationOptions();
    const QString text = TrsNodeText(trs, o.ShowTrsMacAddress(), o.ShowTrsIPAddress(), o.ShowHEIPAddress());
    const bool moved = node->text(0) != text;
    node->setText(0, text);
    Quietly([&] {
      if (const auto dir = trs.DirInfo()) node->setIcon(0, gDeviceIcons().Icon16(dir->GetDirIconName()));
    });
    // Only a new text can change the siblings' order.
    if (moved && node->parent()) node->parent()->sortChildren(0, Qt::AscendingOrder);
  });
  if (MapShown && MapShown()) {
    Quietly([&] {
      if (RedrawOnMap) RedrawOnMap(trs);
    });
    return;
  }
  Quietly([&] { list_.ReflashlvItem(trs); });
}

void DeviceBehaviour::RegPause(cTrsInfo& trs) {
  if (trs.DownFlag != cTrsInfo::kRegistered) trs.DownFlag = cTrsInfo::kRegPaused;
}

void DeviceBehaviour::Rereg(cTrsInfo& trs) {
  RegistrationSteps* steps = StationContext::Current().Get<RegistrationSteps>();
  if (!steps)
    throw RaisedError(kErrInvalidArgument, QStringLiteral("cTrsInfo.Rereg"),
                      QStringLiteral("No registration walk is running"));
  steps->Rereg(trs);
}

DeviceBehaviour::PropertyWindow DeviceBehaviour::ChoosePropertyWindow(const cTrsInfo& trs) {
  if (trs.IsHe()) return PropertyWindow::HeadEnd;
  if (trs.IsUseEntity()) return PropertyWindow::Hms;
  const auto type = trs.TypeInfo();
  if (type && type->TypeID == kTypeCamera) return PropertyWindow::Camera;
  return PropertyWindow::Standard;
}

bool DeviceBehaviour::ShowProperty(cTrsInfo& trs) {
  BusyPointer busy;
  if (trs.DownFlag != cTrsInfo::kRegistered) return false;
  const PropertyWindow window = ChoosePropertyWindow(trs);
  if (window == PropertyWindow::HeadEnd)
    if (HeadEndWindows* he = gHeadEndWindows()) {
      busy.Release();
      return he->ShowHE(trs, owner_);
    }
  DeviceWindows* windows = gDeviceWindows();
  if (windows && window != PropertyWindow::HeadEnd) {
    const auto kind = window == PropertyWindow::Hms      ? DeviceWindows::PropertyKind::Hms
                      : window == PropertyWindow::Camera ? DeviceWindows::PropertyKind::Camera
                                                         : DeviceWindows::PropertyKind::Standard;
    // The window prepares itself under the busy pointer and shows its own.
    return windows->ShowTrs(kind, trs, owner_);
  }
  // No window of that kind is installed: the record's read-only view stands in and
  // says so.
  ShowStatusMessage(LangText(60) + trs.TrsIndex, true);
  frmTrsView view(trs, owner_);
  busy.Release();
  view.exec();
  return true;
}
