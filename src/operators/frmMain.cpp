#include "frmMain.h"

#include "LogOperateRelay.h"
#include "MyResizer.h"
#include "SplitterPanes.h"
#include "SystemMessageBox.h"
#include "UiUnits.h"
#include "TranslateForm.h"
#include "frmAddGroup.h"
#include "frmAddWorker.h"
#include "frmGroup.h"
#include "frmWorker.h"
#include "frmSetPWD.h"
#include "modBasic.h"
#include "modMain.h"
#include "modlanguage.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace TavrelLib {

VELTRIM_LANG_SECTION("frmMain")
// LangText numbers: 7-10, 25-27, 30-35

namespace {

const QString kRoot = QStringLiteral("WGManage");
const QString kWorkers = QStringLiteral("Workers");
const QString kGroup = QStringLiteral("Group");
constexpr int kTwips = 15;  // twips per pixel
constexpr int kNameLimit = 20;

QIcon icon(const QString& key) {
  QStyle* st = QApplication::style();
  if (key == QLatin1String("Group") || key == QLatin1String("CLSDFOLD")) return st->standardIcon(QStyle::SP_DirIcon);
  if (key == QLatin1String("OPENFOLD")) return st->standardIcon(QStyle::SP_DirOpenIcon);
  if (key == QLatin1String("Pause")) return st->standardIcon(QStyle::SP_BrowserStop);
  if (key == QLatin1String("Delete")) return st->standardIcon(QStyle::SP_TrashIcon);
  if (key == QLatin1String("Attribute")) return st->standardIcon(QStyle::SP_FileDialogDetailedView);
  if (key == QLatin1String("View")) return st->standardIcon(QStyle::SP_FileDialogListView);
  if (key == QLatin1String("WorkersManage")) return st->standardIcon(QStyle::SP_ComputerIcon);
  return st->standardIcon(QStyle::SP_FileIcon);
}

QTreeWidgetItem* addRow(QTreeWidget* list, const QString& key, const QString& text, const QString& iconKey) {
  auto* item = new QTreeWidgetItem(list, QStringList{text});
  item->setData(0, Qt::UserRole, key);
  item->setIcon(0, icon(iconKey));
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  return item;
}

}  // namespace

frmMain::frmMain(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("操作员管理"));
  resize(640, 420);

  cbr = new QWidget(this);
  cbr->setObjectName(QStringLiteral("cbr"));
  tbr1 = new QToolBar(cbr);
  tbr1->setObjectName(QStringLiteral("tbr1"));
  tbr1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  tbr2 = new QToolBar(cbr);
  tbr2->setObjectName(QStringLiteral("tbr2"));
  auto* bands = new QHBoxLayout(cbr);
  bands->setContentsMargins(0, 0, 0, 0);
  bands->addWidget(tbr1);
  bands->addWidget(tbr2);
  bands->addStretch();

  Resizer1 = new MyResizer(this, ResizerVariant::Tavrel());
  Resizer1->setObjectName(QStringLiteral("Resizer1"));
  tvw = new QTreeWidget(Resizer1);
  tvw->setObjectName(QStringLiteral("tvw"));
  tvw->setHeaderHidden(true);
  lvw = new QTreeWidget(Resizer1);
  lvw->setObjectName(QStringLiteral("lvw"));
  lvw->setRootIsDecorated(false);
  lvw->setEditTriggers(QAbstractItemView::EditKeyPressed);

  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setAutoDefault(false);
  cmdCancel->move(-3000 / kTwips, 0);  // out of sight: Escape presses it
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

  mnuLvw = new QMenu(QStringLiteral("lvw的右键下拉菜单"), this);
  mnuLvw->setObjectName(QStringLiteral("mnuLvw"));
  mnuView = new QMenu(QStringLiteral("查看菜单"), this);
  mnuView->setObjectName(QStringLiteral("mnuView"));
  const char* views[2] = {"列表(&L)", "详细信息(&D)"};
  for (int i = 0; i < 2; ++i) {
    mnuViewSUB[i] = mnuView->addAction(QString::fromUtf8(views[i]));
    mnuViewSUB[i]->setObjectName(QStringLiteral("mnuViewSUB"));
    mnuViewSUB[i]->setProperty("Index", i);
    mnuViewSUB[i]->setCheckable(true);
    connect(mnuViewSUB[i], &QAction::triggered, this, [this, i] {
      lvw->setHeaderHidden(i == 0);
      for (int c = 1; c < lvw->columnCount(); ++c) lvw->setColumnHidden(c, i == 0);
      mnuViewSUB[i]->setChecked(true);
      mnuViewSUB[1 - i]->setChecked(false);
    });
  }
  mnuViewSUB[1]->setChecked(true);
  connect(mnuLvw, &QMenu::triggered, this, [this](QAction* a) {
    runGuarded(QStringLiteral("mnuLvwSUB_Click"), [&] { RunMenuCommand(a->text()); });
  });

  connect(tvw, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
    runGuarded(QStringLiteral("tvw_NodeClick"), [&] { NodeClick(node->data(0, Qt::UserRole).toString()); });
  });
  connect(tvw, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) {
    if (node->data(0, Qt::UserRole).toString() == kRoot)
      runGuarded(QStringLiteral("tvw_Collapse"), [&] { NodeClick(kRoot); });
  });
  connect(lvw, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    runGuarded(QStringLiteral("lvw_ItemClick"), [&] { ItemClick(item); });
  });
  // The right button selects the row under the pointer and, on the operators or the
  // groups node, asks for the command menu.
  lvw->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(lvw, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    runGuarded(QStringLiteral("lvw_Click"), [&] {
      QTreeWidgetItem* item = lvw->itemAt(pos);
      popupPending_ = CurrentNode == kWorkers || CurrentNode == kGroup;
      if (item) ItemClick(item);
      else lvw->clearSelection();
      ListClick();
    });
  });
  // A left click on empty list space selects nothing: the list-click rule then turns
  // the row commands off.
  lvw->viewport()->installEventFilter(this);
  connect(lvw, &QTreeWidget::itemDoubleClicked, this,
          [this] { runGuarded(QStringLiteral("lvw_DblClick"), [&] { ShowProperties(); }); });
  connect(lvw, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
    if (filling_ || column != 0) return;
    const QString oldText = item->data(0, Qt::UserRole + 2).toString();
    const QString newText = item->text(0);
    if (newText == oldText) return;
    lvw->setCurrentItem(item);
    filling_ = true;
    item->setText(0, oldText);  // the check below compares with the row's old text
    filling_ = false;
    bool accepted = false;
    runGuarded(QStringLiteral("lvw_AfterLabelEdit"), [&] { accepted = AfterLabelEdit(newText); });
    if (accepted) {
      filling_ = true;
      item->setText(0, newText);
      item->setData(0, Qt::UserRole + 2, newText);
      filling_ = false;
    }
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(cbr);
  layout->addWidget(Resizer1, 1);
}

void frmMain::RaiseLogOperate(const QString& LogType, const QString& myMessage) {
  gLogOperateRelay().RaiseLogOperate(LogType, myMessage);
}

void frmMain::runGuarded(const QString& handler, const std::function<void()>& body) {
  try {
    body();
  } catch (...) {
    ShowAndLogCurrentError(objectName(), handler);
  }
}

QAction* frmMain::tbr1Button(const QString& key) const {
  for (QAction* a : tbr1->actions())
    if (a->data().toString() == key) return a;
  return nullptr;
}

QAction* frmMain::tbr2Button(const QString& key) const {
  for (QAction* a : tbr2->actions())
    if (a->data().toString() == key) return a;
  return nullptr;
}

void frmMain::load() {
  TranslateForm(this);
  tbr1->clear();
  tbr2->clear();
  auto button = [](QToolBar* bar, const QString& key, const QString& caption, const QString& tip) {
    QAction* a = bar->addAction(icon(key), caption);
    a->setData(key);
    if (!tip.isEmpty()) a->setToolTip(tip);
    return a;
  };
  connect(button(tbr1, QStringLiteral("Operate"), LangText(3), QString()), &QAction::triggered, this, [this] {
    runGuarded(QStringLiteral("tbr1_ButtonClick"), [&] {
      BuildListMenu(true);
      mnuLvw->popup(mapToGlobal(QPoint(150 / kTwips, tbr1->height() + 50 / kTwips)));
    });
  });
  connect(button(tbr1, QStringLiteral("View"), LangText(4), QString()), &QAction::triggered, this,
          [this] { mnuView->popup(mapToGlobal(QPoint(1050 / kTwips, tbr1->height() + 50 / kTwips))); });
  connect(button(tbr2, QStringLiteral("Attribute"), QString(), LangText(5)), &QAction::triggered, this,
          [this] { runGuarded(QStringLiteral("tbr2_ButtonClick"), [&] { ShowProperties(); }); });
  connect(button(tbr2, QStringLiteral("Delete"), QString(), LangText(6)), &QAction::triggered, this,
          [this] { runGuarded(QStringLiteral("tbr2_ButtonClick"), [&] { DeleteSelected(); }); });
  menuTexts_.clear();
  for (int n : {25, 26, 27, 30, 31, 32, 33, 34, 35}) menuTexts_ << LangText(n);

  tvw->clear();
  auto* root = new QTreeWidgetItem(tvw, QStringList{LangText(0)});
  root->setData(0, Qt::UserRole, kRoot);
  root->setIcon(0, icon(QStringLiteral("WorkersManage")));
  auto* workers = new QTreeWidgetItem(root, QStringList{LangText(1)});
  workers->setData(0, Qt::UserRole, kWorkers);
  workers->setIcon(0, icon(QStringLiteral("Worker")));
  auto* groups = new QTreeWidgetItem(root, QStringList{LangText(2)});
  groups->setData(0, Qt::UserRole, kGroup);
  groups->setIcon(0, icon(QStringLiteral("Group")));
  root->setExpanded(true);
  MenuMode = 0;
  NodeClick(kRoot);
  // The widest list, the groups' name (as wide as the login names' 2000 twips once
  // they were shown) and 5000 twips of description, fits beside the tree.
  SplitterPanes::Restore(Resizer1, objectName(),
                         qMax(lvw->header()->defaultSectionSize(), UiUnits::TwipsToPixels(2000)) +
                             UiUnits::TwipsToPixels(5000) +
                             2 * lvw->frameWidth() + lvw->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
}

void frmMain::ShowModal() {
  try {
    load();
  } catch (...) {
    ShowAndLogCurrentError(objectName(), QStringLiteral("Form_Load"));
  }
  exec();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lvw->viewport() && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && !lvw->itemAt(mouse->position().toPoint())) {
      lvw->clearSelection();
      runGuarded(QStringLiteral("lvw_Click"), [&] { ListClick(); });
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmMain::hideEvent(QHideEvent* event) {
  SplitterPanes::Keep(Resizer1, objectName());
  QDialog::hideEvent(event);
}

void frmMain::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The opener left the busy pointer on until the window is up.
  if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void frmMain::setTbr2Enabled(bool enabled) {
  for (QAction* a : tbr2->actions()) a->setEnabled(enabled);
}

void frmMain::fillRoot() {
  lvw->setColumnCount(1);
  lvw->setHeaderLabels({LangText(11)});
  addRow(lvw, kWorkers, LangText(1), QStringLiteral("Worker"));
  addRow(lvw, kGroup, LangText(2), QStringLiteral("Group"));
}

void frmMain::fillWorkers() {
  lvw->setColumnCount(2);
  lvw->setHeaderLabels({LangText(12), LangText(13)});
  lvw->setColumnWidth(0, 2000 / kTwips);
  for (const WorkerRecord& w : ListWorkers()) {
    QTreeWidgetItem* item = addRow(lvw, QStringLiteral("Key") + QString::number(w.Id), w.LoginName,
                                   w.Paused ? QStringLiteral("Pause") : QStringLiteral("Worker"));
    item->setText(1, w.WorkerName);
  }
}

void frmMain::fillGroups() {
  lvw->setColumnCount(2);
  lvw->setHeaderLabels({LangText(11), LangText(14)});
  lvw->setColumnWidth(1, 5000 / kTwips);
  for (const GroupRecord& g : ListGroups()) {
    QTreeWidgetItem* item = addRow(lvw, QStringLiteral("Key") + QString::number(g.Id), g.Name, QStringLiteral("Group"));
    item->setText(1, g.Description);
  }
}

void frmMain::NodeClick(const QString& key) {
  filling_ = true;
  lvw->clear();
  try {
    if (key == kRoot) {
      fillRoot();
      setTbr2Enabled(false);
    } else if (key == kWorkers) {
      fillWorkers();
      MenuMode = 1;
    } else if (key == kGroup) {
      fillGroups();
      MenuMode = 3;
    }
  } catch (...) {
    filling_ = false;
    throw;
  }
  for (int i = 0; i < lvw->topLevelItemCount(); ++i)
    lvw->topLevelItem(i)->setData(0, Qt::UserRole + 2, lvw->topLevelItem(i)->text(0));
  if (key != kRoot && lvw->topLevelItemCount() > 0) lvw->setCurrentItem(lvw->topLevelItem(0));
  else lvw->setCurrentItem(nullptr);
  filling_ = false;
  CurrentNode = key;
  for (QTreeWidgetItemIterator it(tvw); *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toString() == key) tvw->setCurrentItem(*it);
}

void frmMain::ItemClick(QTreeWidgetItem* item) {
  if (!item) return;
  lvw->setCurrentItem(item);
  setTbr2Enabled(true);
  const QString key = item->data(0, Qt::UserRole).toString();
  if (key == kWorkers || key == kGroup) {
    tvw->topLevelItem(0)->setExpanded(true);
    NodeClick(key);
  }
  MenuMode = CurrentNode == kWorkers ? 2 : 4;
}

void frmMain::ListClick() {
  if (!selectedRow()) {
    MenuMode = CurrentNode == kWorkers ? 1 : 3;
    setTbr2Enabled(false);
  }
  if (popupPending_) {
    BuildListMenu(false);
    mnuLvw->popup(QCursor::pos());
    popupPending_ = false;
  }
}

QStringList frmMain::BuildListMenu(bool forToolbar) {
  QStringList items;
  items << (MenuMode == 1 ? LangText(25) : MenuMode == 3 ? LangText(26) : LangText(27));
  items << QStringLiteral("-");
  if (MenuMode != 1 && MenuMode != 3) {
    items << LangText(32) << LangText(33);
    if (MenuMode == 2) items << QStringLiteral("-") << LangText(34);
    if (forToolbar) items << QStringLiteral("-");
  }
  if ((MenuMode == 1 || MenuMode == 3) && !forToolbar) items << LangText(30) << LangText(31);
  if (forToolbar) items << LangText(35);
  mnuLvw->clear();
  for (const QString& t : items) {
    if (t == QLatin1String("-")) {
      mnuLvw->addSeparator();
    } else {
      QAction* a = mnuLvw->addAction(t);
      a->setObjectName(QStringLiteral("mnuLvwSUB"));
    }
  }
  return items;
}

void frmMain::RunMenuCommand(const QString& caption) {
  const int n = static_cast<int>(menuTexts_.indexOf(caption));
  switch (n) {
    case 0: openAddDialog(true); break;
    case 1: openAddDialog(false); break;
    case 2: ShowProperties(); break;
    case 3: mnuViewSUB[0]->trigger(); break;
    case 4: mnuViewSUB[1]->trigger(); break;
    case 5: DeleteSelected(); break;
    case 6:
      if (QTreeWidgetItem* row = selectedRow()) lvw->editItem(row, 0);
      break;
    case 7: setPassword(); break;
    case 8: reject(); break;
    default: break;
  }
}

QTreeWidgetItem* frmMain::selectedRow() const {
  QTreeWidgetItem* row = lvw->currentItem();
  return row && row->isSelected() ? row : nullptr;
}

qint32 frmMain::selectedId() const {
  QTreeWidgetItem* row = selectedRow();
  return row ? row->data(0, Qt::UserRole).toString().mid(3).toInt() : 0;
}

void frmMain::openAddDialog(bool worker) {
  QString tag;
  if (worker) {
    frmAddWorker dialog(this);
    dialog.exec();
    tag = dialog.Tag;
  } else {
    frmAddGroup dialog(this);
    dialog.exec();
    tag = dialog.Tag;
  }
  if (tag == QLatin1String("Added")) NodeClick(worker ? kWorkers : kGroup);
}

void frmMain::setPassword() {
  QTreeWidgetItem* row = selectedRow();
  if (!row || CurrentNode != kWorkers) return;
  frmSetPWD dialog(this);
  dialog.ShowMe(selectedId(), row->text(0));
}

void frmMain::ShowProperties() {
  QTreeWidgetItem* row = selectedRow();
  if (!row) return;
  if (CurrentNode == kWorkers) {
    frmWorker dialog(this);
    dialog.Tag = QString::number(selectedId());
    dialog.lblLoginName->setText(row->text(0));
    dialog.setWindowTitle(LangText(20) + QLatin1Char(' ') + row->text(0) + QLatin1Char(' ') + LangText(21));
    dialog.exec();
    if (dialog.Tag == QLatin1String("Edited")) NodeClick(kWorkers);
    return;
  }
  if (CurrentNode != kGroup) return;
  frmGroup dialog(this);
  dialog.Tag = QString::number(selectedId());
  dialog.lblGroupName->setText(row->text(0));
  dialog.setWindowTitle(LangText(22) + QLatin1Char(' ') + row->text(0) + QLatin1Char(' ') + LangText(21));
  dialog.exec();
  if (dialog.Tag == QLatin1String("Edited")) NodeClick(kGroup);
}

void frmMain::DeleteSelected() {
  QTreeWidgetItem* row = selectedRow();
  if (!row || (CurrentNode != kWorkers && CurrentNode != kGroup)) return;
  const qint32 id = selectedId();
  const bool worker = CurrentNode == kWorkers;
  if (worker && id == 1) {
    ShowInfo(LangText(15));
    return;
  }
  const QString question = worker ? LangText(16) + QLatin1Char('\n') + LangText(17)
                                  : LangText(18) + QLatin1Char('\n') + LangText(19);
  if (SystemMessageBox::Show(question, QString(), SystemMessageBox::Icon::Question,
                             SystemMessageBox::Buttons::YesNo) != SystemMessageBox::kYes)
    return;
  // One transaction each, so that a failure leaves no operator or group half deleted.
  if (worker) DeleteWorker(id);
  else DeleteGroup(id);
  delete row;
}

bool frmMain::AfterLabelEdit(const QString& newName) {
  QTreeWidgetItem* row = selectedRow();
  if (!row || (CurrentNode != kWorkers && CurrentNode != kGroup)) return false;
  const bool worker = CurrentNode == kWorkers;
  const QString field = LangText(worker ? 7 : 9);
  if (newName.isEmpty()) {
    ShowInfo(field + LangText(23));
    return false;
  }
  if (newName.size() > kNameLimit) {
    ShowInfo(field + LangText(24) + QString::number(kNameLimit) + QLatin1Char('!'));
    return false;
  }
  const QString oldName = row->text(0);
  if (newName == oldName) return true;
  if (worker ? LoginNameTaken(newName) : GroupNameTaken(newName)) {
    ShowInfo(LangText(worker ? 8 : 10));
    return false;
  }
  if (worker) RenameWorker(oldName, newName);
  else RenameGroup(oldName, newName);
  RaiseLogOperate(worker ? QStringLiteral("RenameUser") : QStringLiteral("RenameUserGroup"),
                  QStringLiteral("[") + oldName + QStringLiteral("] To [") + newName + QLatin1Char(']'));
  return true;
}

}  // namespace TavrelLib
