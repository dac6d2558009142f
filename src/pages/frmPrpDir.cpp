#include "frmPrpDir.h"

#include "InputRule.h"
#include "ModFunction.h"
#include "RaisedError.h"
#include "StationRights.h"
#include "TranslateForm.h"
#include "cDba.h"
#include "cDirInfo.h"
#include "cDirInfos.h"
#include "cTrsInfo.h"
#include "modDbUpgrade.h"
#include "modlanguage.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>

VELTRIM_LANG_SECTION("frmPrpDir")

frmPrpDir::frmPrpDir(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPrpDir"));
  setWindowTitle(QStringLiteral("Area Properties"));
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  auto* page = new QWidget;
  SSTab1->addTab(page, QStringLiteral("Area"));

  fraName = new QGroupBox(QStringLiteral("Name"), page);
  fraName->setObjectName(QStringLiteral("fraName"));
  txtPrp = new QLineEdit(fraName);
  txtPrp->setObjectName(QStringLiteral("txtPrp"));
  txtPrp->setProperty("Index", 0);
  txtPrp->setMinimumWidth(240);
  picHE = new QLabel(fraName);
  picHE->setObjectName(QStringLiteral("picHE"));
  picHE->setFixedSize(24, 24);
  picHE->setAlignment(Qt::AlignCenter);
  auto* name = new QHBoxLayout(fraName);
  name->addWidget(txtPrp, 1);
  name->addWidget(picHE);

  fraCount = new QGroupBox(QStringLiteral("Transponders"), page);
  fraCount->setObjectName(QStringLiteral("fraCount"));
  auto* counts = new QGridLayout(fraCount);
  const char* captions[] = {"Total:", "Online:", "Normal:", "Alarm:", "Offline:", "Invalid:"};
  for (int i = 0; i < 6; ++i) {
    lblTrs[i] = new QLabel(QString::fromLatin1(captions[i]), fraCount);
    lblTrs[i]->setObjectName(QStringLiteral("lblTrs"));
    lblTrs[i]->setProperty("Index", i);
    lblNumber[i] = new QLabel(QStringLiteral("0"), fraCount);
    lblNumber[i]->setObjectName(QStringLiteral("lblNumber"));
    lblNumber[i]->setProperty("Index", i);
    lblNumber[i]->setMinimumWidth(60);
    // Two columns of three: total, online, normal; alarmed, offline, invalid.
    const int row = i % 3, col = (i / 3) * 2;
    counts->addWidget(lblTrs[i], row, col);
    counts->addWidget(lblNumber[i], row, col + 1);
  }
  counts->setColumnStretch(1, 1);
  counts->setColumnStretch(3, 1);
  auto* inner = new QVBoxLayout(page);
  inner->addWidget(fraName);
  inner->addWidget(fraCount);
  inner->addStretch(1);

  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdApply = new QPushButton(QStringLiteral("Apply"), this);
  cmdApply->setObjectName(QStringLiteral("cmdApply"));
  for (QPushButton* b : {cmdOK, cmdCancel, cmdApply}) b->setAutoDefault(false);
  cmdOK->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdApply);
  auto* all = new QVBoxLayout(this);
  all->addWidget(SSTab1);
  all->addLayout(buttons);
  all->setSizeConstraint(QLayout::SetFixedSize);

  connect(cmdOK, &QPushButton::clicked, this, &frmPrpDir::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdApply, &QPushButton::clicked, this, &frmPrpDir::cmdApply_Click);
  connect(txtPrp, &QLineEdit::textChanged, this, [this] { cmdApply->setEnabled(true); });
  // A name is stored in its directory row: not empty, no longer than the column.
  InputRule::Text(txtPrp, [this] { return fraName->title().remove(QLatin1Char('&')); },
                  ColumnWidth(QStringLiteral("DirInfo"), QStringLiteral("DirName")), true);
  txtPrp->installEventFilter(this);
  TranslateForm(this);
  for (QLabel* l : lblNumber) l->setText(QStringLiteral("0"));
}

void frmPrpDir::Open(const std::shared_ptr<cDirInfo>& myDir, QWidget* owner, const QPixmap& icon, FaceUpdate update) {
  auto* w = new frmPrpDir(owner);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->SetFaceUpdate(std::move(update));
  w->ShowDir(myDir, icon);
  w->exec();
}

void frmPrpDir::ShowDir(const std::shared_ptr<cDirInfo>& myDir, const QPixmap& icon) {
  dir_ = myDir;
  if (!dir_) return;
  const QString kind = dir_->DirType == cDirInfo::kRoot         ? LangText(1)
                       : dir_->DirType == cDirInfo::kSubHeadEnd ? LangText(2)
                                                                : LangText(3);
  SSTab1->setTabText(0, kind);
  txtPrp->setText(dir_->DirName);
  txtPrp->setReadOnly(!StationRights::Holds(StationRights::kNames));
  setWindowTitle(kind + QStringLiteral("-[") + dir_->DirName + QLatin1Char(']'));
  picHE->setPixmap(icon);
  const Counters c = CountDevices(*dir_);
  for (int i = 0; i < 6; ++i) lblNumber[i]->setText(QString::number(c[static_cast<size_t>(i)]));
  cmdApply->setEnabled(false);
}

frmPrpDir::Counters frmPrpDir::CountDevices(const cDirInfo& node) {
  Counters c{};
  QHash<qint32, QVector<std::shared_ptr<cDirInfo>>> children;
  for (const auto& d : gDirInfos())
    if (d && d->DirID != d->ParentID) children[d->ParentID].push_back(d);
  // Depth first; a cycle in the stored parents is walked once.
  QSet<qint32> seen{node.DirID};
  QVector<qint32> todo{node.DirID};
  while (!todo.isEmpty()) {
    const qint32 id = todo.takeLast();
    for (const auto& child : children.value(id)) {
      if (seen.contains(child->DirID)) continue;
      seen.insert(child->DirID);
      todo.push_back(child->DirID);
      if (child->DirType < cDirInfo::kSmartHeadEnd || child->DirType > cDirInfo::kProxyTransponder) continue;
      const auto trs = child->IncludedTrs();
      if (!trs || trs->IsHe()) continue;
      ++c[0];
      if (trs->DownFlag != 0) ++c[5];
      else if (!trs->isOnline) ++c[4];
      else {
        ++c[1];
        if (trs->NeStatus == 0) ++c[2];
        else if (trs->NeStatus == 2 || trs->NeStatus == 4) ++c[3];
      }
    }
  }
  return c;
}

bool frmPrpDir::eventFilter(QObject* watched, QEvent* event) {
  // Typing into the locked name says which right or switch would open it.
  if (watched == txtPrp && txtPrp->isReadOnly() && event->type() == QEvent::KeyPress &&
      !static_cast<QKeyEvent*>(event)->text().isEmpty())
    StationRights::Refuse(StationRights::kNames);
  return QDialog::eventFilter(watched, event);
}

void frmPrpDir::save() {
  if (!dir_) return;
  dir_->DirName = InputRule::Of(txtPrp)->Checked();
  gDba().DirSave(*dir_);
  if (update_) update_(*dir_);
}

void frmPrpDir::cmdApply_Click() {
  try {
    save();
    cmdApply->setEnabled(false);
  } catch (const RaisedError& e) {
    MsgBoxEx(e.Description, 48, QString());
  }
}

void frmPrpDir::cmdOK_Click() {
  try {
    save();
  } catch (const RaisedError& e) {
    // The name stays in the dialog, so nothing typed is lost.
    MsgBoxEx(e.Description, 48, QString());
    return;
  }
  accept();
}
