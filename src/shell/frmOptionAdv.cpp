#include "frmOptionAdv.h"

#include "DialogButtons.h"
#include "DialogHooks.h"
#include "ModFunction.h"
#include "StationMarker.h"
#include "TranslateForm.h"
#include "cStationOptions.h"
#include "modlanguage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

VELTRIM_LANG_SECTION("frmOptionAdv")

namespace {

const char* const kCaptions[] = {
    "AddNew Special Trsansponder", "Show Reports", "AddNew Ip Transponder", "Show GIS Map",
    "Show Remote Monitoring Center", "Show Language Option", "Show Property Full Seting",
    "Show HeRemoteDebug", "System UnLock", "AddNew Hec", "Cmts Option",
};

bool isMarker(int index) { return index == 14 || index == 18; }

}  // namespace

frmOptionAdv::frmOptionAdv(cStationOptions& options, QWidget* parent) : QDialog(parent), options_(options) {
  setObjectName(QStringLiteral("frmOptionAdv"));
  setWindowTitle(QStringLiteral("高级设置"));
  auto* top = new QVBoxLayout(this);
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  SSTab1->tabBar()->setUsesScrollButtons(false);  // every page's tab in sight
  top->addWidget(SSTab1);
  auto* page = new QWidget(SSTab1);
  auto* boxes = new QVBoxLayout(page);
  SSTab1->addTab(page, QStringLiteral("界面权限"));
  for (int i = cAdvancedValues::kFirst; i <= cAdvancedValues::kLast; ++i) {
    auto* box = new QCheckBox(QLatin1String(kCaptions[i - cAdvancedValues::kFirst]), page);
    box->setObjectName(QStringLiteral("chkInfo"));
    box->setProperty("Index", i);
    box->setChecked(true);
    boxes->addWidget(box);
    chkInfo[i] = box;
    connect(box, &QCheckBox::clicked, this, [this, i] { chkInfo_Click(i); });
  }
  boxes->addStretch();

  const DialogButtons closing = DialogButtons::OkCancelApply(this, top);
  cmdOK = closing.cmdOK;
  cmdCancel = closing.cmdCancel;
  cmdApply = closing.cmdApply;
  connect(cmdOK, &QPushButton::clicked, this, &frmOptionAdv::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmOptionAdv::reject);
  connect(cmdApply, &QPushButton::clicked, this, &frmOptionAdv::cmdApply_Click);

  TranslateForm(this);
  LoadAdvOptions();
  cmdApply->setEnabled(false);
}

void frmOptionAdv::LoadAdvOptions() {
  values_ = options_.LoadAdvanced();
  for (auto& [index, box] : chkInfo) box->setChecked(values_.Box(index).On);
}

void frmOptionAdv::chkInfo_Click(int index) {
  cAdvancedBox& box = values_.Box(index);
  const bool on = chkInfo[index]->isChecked();
  if (isMarker(index) && on) {
    // The marker is asked for when the switch goes on; only its hash is kept.
    const std::optional<QString> text = AskMarker(index, !options_.HasMarker(index));
    const StationMarker::EntryResult entry = text ? options_.EnterMarker(index, *text) : StationMarker::EntryResult{};
    if (entry.Result == StationMarker::Entry::Refused) {
      chkInfo[index]->setChecked(false);
      if (text) MsgBoxEx(LangText(3), MsgBoxStyle::kExclamation, QString());
      return;
    }
    box.SwitchValue = entry.SwitchValue;
    box.NewReference = entry.NewReference;
  }
  box.Unreadable = false;
  box.On = on;
  cmdApply->setEnabled(true);
}

void frmOptionAdv::SaveAdvOptions() { options_.SaveAdvanced(values_); }

void frmOptionAdv::cmdApply_Click() {
  SaveAdvOptions();
  cmdApply->setEnabled(false);
}

void frmOptionAdv::cmdOK_Click() {
  cmdApply_Click();
  accept();
}

std::optional<QString> frmOptionAdv::AskMarker(int index, bool defining) {
  bool ok = false;
  // LangText numbers: 1-2
  const QString text = QInputDialog::getText(this, chkInfo[index]->text(), LangText(defining ? 2 : 1),
                                             QLineEdit::Password, QString(), &ok);
  if (!ok) return std::nullopt;
  return text;
}
