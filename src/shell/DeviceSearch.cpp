#include "DeviceSearch.h"

#include "cDeviceIcons.h"
#include "cDeviceList.h"
#include "cDeviceTree.h"
#include "cDirInfo.h"
#include "cHEInfos.h"
#include "cTrsInfo.h"
#include "modlanguage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

VELTRIM_LANG_SECTION("frmMain")
// LangText numbers: 25-32

namespace {

// The head-end node that holds the node (itself included); nullptr below none.
std::shared_ptr<cDirInfo> FindHeDirIncludeMe(std::shared_ptr<cDirInfo> dir) {
  QSet<qint32> met;
  for (; dir && !met.contains(dir->DirID); dir = dir->ParentDir()) {
    if (dir->IsHe()) return dir;
    met.insert(dir->DirID);
  }
  return nullptr;
}

}  // namespace

const DeviceSearch::StateChoice* DeviceSearch::StateChoiceOf(int item) {
  static const StateChoice kChoices[] = {
      {true, false, 0, false},  // every state
      {false, true, 0, true},   // settled, on line, no alarm
      {false, true, 4, true},   // settled, on line, minor alarm
      {false, true, 2, true},   // settled, on line, major alarm
      {false, false, 0, false}, // off line
      {false, true, 0, false},  // on line, registration not settled
  };
  return item >= 0 && item < 6 ? &kChoices[item] : nullptr;
}

DeviceSearch::DeviceSearch(cDeviceTree& tree, cDeviceList& list, QTabWidget& tabRight, QWidget* parent)
    : QFrame(parent), tree_(tree), list_(list), tabRight_(tabRight) {
  setObjectName(QStringLiteral("fraQuery"));
  auto* column = new QVBoxLayout(this);
  fraSerch = new QGroupBox(QStringLiteral("搜索条件"), this);
  fraSerch->setObjectName(QStringLiteral("fraSerch"));
  auto* grid = new QGridLayout(fraSerch);
  const char* const captions[] = {"搜索对象", "应答器MAC", "应答器状态", "应答器描述"};
  for (int i = 0; i < 4; ++i) {
    lblSerch[i] = new QLabel(QString::fromUtf8(captions[i]), fraSerch);
    lblSerch[i]->setObjectName(QStringLiteral("lblSerch"));
    lblSerch[i]->setProperty("Index", i);
    lblSerch[i]->setWordWrap(true);
  }
  cboSerch = new QComboBox(fraSerch);
  cboSerch->setObjectName(QStringLiteral("cboSerch"));
  txtSerch0 = new QLineEdit(fraSerch);
  txtSerch0->setObjectName(QStringLiteral("txtSerch"));
  txtSerch0->setProperty("Index", 0);
  cboUseState = new QComboBox(fraSerch);
  cboUseState->setObjectName(QStringLiteral("cboUseState"));
  txtSerch1 = new QLineEdit(fraSerch);
  txtSerch1->setObjectName(QStringLiteral("txtSerch"));
  txtSerch1->setProperty("Index", 1);
  QWidget* fields[] = {cboSerch, txtSerch0, cboUseState, txtSerch1};
  for (int i = 0; i < 4; ++i) {
    grid->addWidget(lblSerch[i], 2 * i, 0);
    grid->addWidget(fields[i], 2 * i + 1, 0);
  }
  column->addWidget(fraSerch);
  cboHE = new QComboBox(this);
  cboHE->setObjectName(QStringLiteral("cboHE"));
  cboHE->setIconSize(QSize(16, 16));
  column->addWidget(cboHE);
  // One above the other: the left pane is narrow.
  auto* buttons = new QVBoxLayout;
  cmdSerch = new QPushButton(QStringLiteral("立即搜索"), this);
  cmdSerch->setObjectName(QStringLiteral("cmdSerch"));
  cmdStop = new QPushButton(QStringLiteral("停止搜索"), this);
  cmdStop->setObjectName(QStringLiteral("cmdStop"));
  buttons->addWidget(cmdSerch);
  buttons->addWidget(cmdStop);
  column->addLayout(buttons);
  column->addStretch(1);
  connect(cmdSerch, &QPushButton::clicked, this, &DeviceSearch::cmdSerch_Click);
  connect(cmdStop, &QPushButton::clicked, this, &DeviceSearch::cmdStop_Click);
  // Enter in either text box runs the search.
  for (QLineEdit* box : {txtSerch0, txtSerch1}) connect(box, &QLineEdit::returnPressed, this, &DeviceSearch::cmdSerch_Click);
  cmdStop->setEnabled(false);
}

void DeviceSearch::InitQueryFrame() {
  cmdSerch->setEnabled(true);
  cmdStop->setEnabled(false);
  txtSerch0->clear();
  txtSerch1->clear();

  cboHE->clear();
  cboHE->addItem(gDeviceIcons().Icon16(QStringLiteral("Root")), LangText(25), QStringLiteral("Root"));
  for (const auto& he : gHEInfos().Snapshot()) {
    const auto trs = he->ToTrsInfo();
    const auto dir = he->DirInfo();
    cboHE->addItem(dir ? gDeviceIcons().Icon16(dir->GetDirIconName()) : QIcon(),
                   QLatin1Char('[') + (trs ? trs->IpAddress() : QString()) + QStringLiteral("] ") +
                       (trs ? trs->LogicID : QString()),
                   he->HEIP);
  }
  cboHE->setCurrentIndex(0);
  if (const auto he = FindHeDirIncludeMe(GetDirByNodeKey(KeyOf(tree_.Tree()->currentItem())))) {
    const int at = cboHE->findData(he->DirName, Qt::UserRole, Qt::MatchFixedString);
    if (at >= 0) cboHE->setCurrentIndex(at);
  }

  cboSerch->clear();
  cboSerch->addItem(LangText(32));
  cboSerch->addItem(QStringLiteral("HE"));
  cboSerch->setCurrentIndex(0);
  cboUseState->clear();
  for (int n = 26; n <= 31; ++n) cboUseState->addItem(LangText(n));
  cboUseState->setCurrentIndex(0);
}

void DeviceSearch::cmdSerch_Click() {
  tabRight_.setCurrentIndex(0);
  cmdSerch->setEnabled(false);
  cmdStop->setEnabled(true);
  try {
    const auto scope = GetDirByNodeKey(KeyOf(tree_.Tree()->currentItem()));
    const bool heOnly = cboSerch->currentIndex() != 0;
    if (const StateChoice* s = StateChoiceOf(cboUseState->currentIndex()))
      list_.SearchTransponders(txtSerch0->text(), txtSerch1->text(), scope, s->AllStates, heOnly, s->StateFilter,
                               s->StateValue, s->StateMatch);
  } catch (...) {
    // A failing search leaves what it listed; the buttons come back all the same.
  }
  cmdSerch->setEnabled(true);
  cmdStop->setEnabled(false);
}

void DeviceSearch::cmdStop_Click() { cmdStop->setEnabled(false); }
