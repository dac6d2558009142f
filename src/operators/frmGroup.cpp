#include "frmGroup.h"

#include "GroupStore.h"
#include "MembershipStore.h"
#include "MyResizer.h"
#include "PropertyDialogButtons.h"
#include "SplitterPanes.h"
#include "UiUnits.h"
#include "TranslateForm.h"
#include "cAuths.h"
#include "frmMain.h"
#include "frmSelWorker.h"
#include "modBasic.h"
#include "modMain.h"
#include "modlanguage.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace TavrelLib {

VELTRIM_LANG_SECTION("frmGroup")

namespace {
const QString kWindow = QStringLiteral("frmGroup");
constexpr int kDescriptionBytes = 50;

QIcon folder(bool open) {
  return QApplication::style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirIcon);
}

int keyNumber(const QString& key) { return key.mid(3).toInt(); }
}  // namespace

frmGroup::frmGroup(QWidget* parent) : QDialog(parent) {
  setObjectName(kWindow);
  setWindowTitle(QStringLiteral("操作组属性"));
  const PropertyDialogTabs tabs = BuildPropertyTabs(this, QStringLiteral("权限"));
  SSTab1 = tabs.SSTab1;
  QWidget* page0 = tabs.page0;
  QWidget* page1 = tabs.page1;

  lblGroupName = new QLabel(QStringLiteral("GroupName"), page0);
  lblGroupName->setObjectName(QStringLiteral("lblGroupName"));
  const char* caps[2] = {"描述(&D)：", "成员(&M)："};
  for (int i = 0; i < 2; ++i) {
    lblCap[i] = new QLabel(QString::fromUtf8(caps[i]), page0);
    lblCap[i]->setObjectName(QStringLiteral("lblCap"));
    lblCap[i]->setProperty("Index", i);
  }
  txt = new QLineEdit(page0);
  txt->setObjectName(QStringLiteral("txt"));
  txt->setMaxLength(kDescriptionBytes);
  const MembershipList members = BuildMembershipList(page0, QStringLiteral("添加(&A)..."), QStringLiteral("删除(&R)"));
  lvw = members.lvw;
  cmdAddnew = members.cmdAddnew;
  cmdRemove = members.cmdRemove;
  // Alt and the underlined letter move to the box the caption names.
  lblCap[0]->setBuddy(txt);
  lblCap[1]->setBuddy(lvw);
  auto* g0 = new QGridLayout(page0);
  g0->addWidget(lblGroupName, 0, 0, 1, 2);
  g0->addWidget(lblCap[0], 1, 0);
  g0->addWidget(txt, 1, 1);
  g0->addWidget(lblCap[1], 2, 0, 1, 2);
  g0->addWidget(lvw, 3, 0, 1, 2);
  g0->addLayout(members.buttons, 4, 0, 1, 2);

  Resizer1 = new MyResizer(page1, ResizerVariant::Tavrel());
  Resizer1->setObjectName(QStringLiteral("Resizer1"));
  tvwAuth = new QTreeWidget(Resizer1);
  tvwAuth->setObjectName(QStringLiteral("tvwAuth"));
  tvwAuth->setHeaderHidden(true);
  lvwAuth = new QTreeWidget(Resizer1);
  lvwAuth->setObjectName(QStringLiteral("lvwAuth"));
  lvwAuth->setRootIsDecorated(false);
  auto* g1 = new QVBoxLayout(page1);
  g1->addWidget(Resizer1);

  const PropertyDialogButtons face = BuildPropertyDialog(this, SSTab1, {cmdAddnew, cmdRemove});
  cmdOK = face.cmdOK;
  cmdCancel = face.cmdCancel;
  cmdApply = face.cmdApply;

  connect(txt, &QLineEdit::textChanged, this, [this] { cmdApply->setEnabled(true); });
  connect(cmdRemove, &QPushButton::clicked, this, &frmGroup::cmdRemove_Click);
  connect(cmdAddnew, &QPushButton::clicked, this, &frmGroup::cmdAddnew_Click);
  connect(lvwAuth, &QTreeWidget::itemChanged, this, [this] {
    if (!filling_) cmdApply->setEnabled(true);
  });
  connect(tvwAuth, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
    try {
      NodeClick(node);
    } catch (...) {
      ShowAndLogCurrentError(kWindow, QStringLiteral("SSTab1_Click"));
    }
  });
  // The rights tree always stays open.
  connect(tvwAuth, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* node) { node->setExpanded(true); });
  connect(SSTab1, &QTabWidget::currentChanged, this, &frmGroup::tabChanged);
  connect(cmdOK, &QPushButton::clicked, this, &frmGroup::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdApply, &QPushButton::clicked, this, [this] {
    try {
      SavePage(SSTab1->currentIndex());
    } catch (...) {
      ShowAndLogCurrentError(kWindow, QStringLiteral("SSTab1_Click"));
    }
  });

  try {
    load();
  } catch (...) {
    ShowAndLogCurrentError(kWindow, QStringLiteral("Form_Load"));
  }
}

void frmGroup::load() {
  TranslateForm(this);
  lvwAuth->setColumnCount(1);
  lvwAuth->setHeaderLabels({LangText(0)});
  lvwAuth->setColumnWidth(0, 4800 / 15);
  auto* root = new QTreeWidgetItem(tvwAuth, QStringList{LangText(2)});
  root->setData(0, Qt::UserRole, QStringLiteral("AuthGroup"));
  root->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_ComputerIcon));
  const cAuths* auths = gLoginState().Auths.get();
  const int groups = auths ? auths->AuthGorupCount : 0;
  for (int n = 1; n <= groups; ++n) {
    auto* node = new QTreeWidgetItem(root, QStringList{GetLanguageText(kWindow, QStringLiteral("GroupID.%1").arg(n))});
    node->setData(0, Qt::UserRole, QStringLiteral("Key%1").arg(n));
    node->setIcon(0, folder(false));
  }
  root->setExpanded(true);
  shownNode_ = root;
  SSTab1->setCurrentIndex(0);
  cmdApply->setEnabled(false);
  // The rights column whole beside the tree, with room for a scroll bar.
  SplitterPanes::Restore(Resizer1, kWindow,
                         UiUnits::TwipsToPixels(4800) + 2 * lvwAuth->frameWidth() +
                             lvwAuth->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
}

void frmGroup::hideEvent(QHideEvent* event) {
  SplitterPanes::Keep(Resizer1, kWindow);
  QDialog::hideEvent(event);
}

void frmGroup::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (loaded_) return;
  try {
    activate();
  } catch (...) {
    ShowAndLogCurrentError(kWindow, QStringLiteral("Form_Active"));
  }
}

void frmGroup::activate() {
  if (groupId_ == 0) groupId_ = Tag.toInt();
  const std::optional<QString> description = GroupDescription(groupId_);
  if (!description) return;
  txt->setText(*description);
  loaded_ = true;
  cmdApply->setEnabled(false);
  listMembers();
}

void frmGroup::listMembers() {
  FillWorkerList(lvw, GroupMembers(groupId_));
  ClearMemberChoice(lvw, cmdRemove);
}

void frmGroup::cmdRemove_Click() {
  try {
    RemoveChosenMember(lvw, cmdRemove, [this](int worker) { RemoveMembership(worker, groupId_); });
  } catch (...) {
    ShowAndLogCurrentError(kWindow, QStringLiteral("cmdWorker"));
  }
}

void frmGroup::cmdAddnew_Click() {
  try {
    frmSelWorker picker(this);
    picker.Load(groupId_);
    picker.exec();
    if (picker.Tag == QLatin1String("Edited")) listMembers();
  } catch (...) {
    ShowAndLogCurrentError(kWindow, QStringLiteral("cmdAddnew"));
  }
}

void frmGroup::NodeClick(QTreeWidgetItem* node) {
  if (!node || node->childCount() > 0) return;
  if (shownNode_ && shownNode_->childCount() == 0) shownNode_->setIcon(0, folder(false));
  node->setIcon(0, folder(true));
  if (shownNode_ && shownNode_->parent()) SavePage(SSTab1->currentIndex());
  shownNode_ = node;
  filling_ = true;
  lvwAuth->clear();
  const int rightGroup = keyNumber(node->data(0, Qt::UserRole).toString());
  const cAuths* auths = gLoginState().Auths.get();
  if (auths) {
    for (int i = 0; i < auths->Count(); ++i) {
      const cAuth* a = auths->ItemAt(i);
      if (a->GroupID != rightGroup) continue;
      auto* item = new QTreeWidgetItem(lvwAuth, QStringList{GetLanguageText(kWindow, QStringLiteral("AuthID.%1").arg(a->AuthID))});
      item->setData(0, Qt::UserRole, QStringLiteral("Key%1").arg(a->AuthID));
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(0, Qt::Unchecked);
    }
    for (int held : GroupRights(groupId_)) {
      const cAuth* a = auths->Find(held);
      if (!a || a->GroupID != rightGroup) continue;  // unregistered rights and other right groups stay out
      for (int i = 0; i < lvwAuth->topLevelItemCount(); ++i)
        if (keyNumber(lvwAuth->topLevelItem(i)->data(0, Qt::UserRole).toString()) == a->AuthID)
          lvwAuth->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
  }
  filling_ = false;
}

bool frmGroup::SavePage(int page) {
  if (!cmdApply->isEnabled()) return true;
  if (page == 0) {
    if (!ValidateTextBox(txt, true, kValidateText, kDescriptionBytes, 0, lblCap[0]->text())) {
      // Back to the description without counting it as leaving the rights page: that
      // would store the rights, raise their event and drop the refused text's Apply.
      shownPage_ = 0;
      SSTab1->setCurrentIndex(0);
      return false;
    }
    SetGroupDescription(groupId_, txt->text());
    Tag = QStringLiteral("Edited");
    cmdApply->setEnabled(false);
    return true;
  }
  // The rights of the right group shown, in one transaction.
  QList<std::pair<int, bool>> rights;
  for (int i = 0; i < lvwAuth->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = lvwAuth->topLevelItem(i);
    rights.append({keyNumber(item->data(0, Qt::UserRole).toString()), item->checkState(0) == Qt::Checked});
  }
  StoreGroupRights(groupId_, rights);
  frmMain::RaiseLogOperate(QStringLiteral("EditUserGroupAuth"), QString());
  cmdApply->setEnabled(false);
  return true;
}

void frmGroup::tabChanged(int page) {
  const int left = shownPage_;
  shownPage_ = page;
  if (left == page) return;
  try {
    if (!SavePage(left)) shownPage_ = 0;
  } catch (...) {
    ShowAndLogCurrentError(kWindow, QStringLiteral("SSTab1_Click"));
  }
}

void frmGroup::cmdOK_Click() {
  try {
    // A refused edit keeps the window open with its message, so the edit is not lost.
    if (!SavePage(SSTab1->currentIndex())) return;
    accept();
  } catch (...) {
    ShowAndLogCurrentError(kWindow, QStringLiteral("cmd"));
  }
}

}  // namespace TavrelLib
