#include "cDeviceList.h"

#include <algorithm>

#include "RaisedError.h"
#include "cCrtInfo.h"
#include "cDeviceIcons.h"
#include "cDeviceTree.h"
#include "cDirInfo.h"
#include "cHeInfo.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "cTrsType.h"
#include "UiUnits.h"
#include "modListView.h"
#include "modlanguage.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

VELTRIM_LANG_SECTION("modFrmMain")
// LangText numbers: 7, 8, 10, 13, 14

void cDeviceList::SetListColumns(const QString& kind) {
  rows_.clear();
  lv_->clear();
  lv_->setColumnCount(0);
  if (kind != QLatin1String("Trs")) return;
  struct Column {
    const char* key;
    int text;  // 0: the fixed caption "IP"
    int twips;
  };
  static const Column kColumns[] = {{"IP", 0, 1700},   {"Mac", 13, 1600},     {"Type", 14, 1500},
                                    {"Online", 7, 600}, {"SysName", 8, 3000}, {"SerialNo", 10, 2600}};
  lv_->setColumnCount(6);
  auto* header = lv_->headerItem();
  for (int c = 0; c < 6; ++c) {
    const QString caption = kColumns[c].text ? LangText(kColumns[c].text) : QStringLiteral("IP");
    header->setText(c, caption);
    header->setData(c, Qt::UserRole + 1, QLatin1String(kColumns[c].key));
    // The stored widths suit the Chinese captions; a longer caption still shows whole.
    const int fit = lv_->header()->fontMetrics().horizontalAdvance(caption) + 16;
    lv_->header()->resizeSection(c, std::max(UiUnits::TwipsToPixels(kColumns[c].twips), fit));
  }
  header->setData(0, kColumnTagRole, QStringLiteral("IP"));
}

int cDeviceList::RowCount() const { return lv_->topLevelItemCount(); }

void cDeviceList::ShowDirTransponders(const QTreeWidgetItem* node) {
  SetListColumns(QStringLiteral("Trs"));
  if (!node) return;
  for (int i = 0; i < node->childCount(); ++i) {
    const auto dir = cDeviceTree::GetDirByNodeKey(cDeviceTree::KeyOf(node->child(i)));
    if (!dir) continue;
    if (const auto trs = dir->IncludedTrs()) Add1Item2lvTrs(*trs);
  }
  label_->setText(cDeviceTree::FullPath(node) + LangText(2) + QString::number(RowCount()));
}

void cDeviceList::SearchTransponders(const QString& keyText, const QString& nameText,
                                     const std::shared_ptr<cDirInfo>& dir, bool allStates, bool heOnly,
                                     bool stateFilter, qint32 stateValue, bool stateMatch) {
  SetListColumns(QStringLiteral("Trs"));
  if (!keyText.isEmpty()) {
    if (const auto trs = gTrsInfos().Item(keyText); trs && trs->TrsIndex == keyText) Add1Item2lvTrs(*trs);
  } else {
    const QString name = nameText.toUpper();
    for (const auto& trs : gTrsInfos()) {
      if (!name.isEmpty() && !trs->SysName.toUpper().contains(name)) continue;
      bool pass;
      if (allStates)
        pass = true;
      else if (stateFilter && stateMatch)
        pass = trs->DownFlag == 0 && trs->isOnline && trs->NeStatus == stateValue;
      else if (stateFilter)
        pass = trs->isOnline && trs->DownFlag != 0;
      else
        pass = !trs->isOnline;
      if (pass) AddTrsListItem(trs, dir, heOnly);
    }
  }
  label_->setText(LangText(1) + QString::number(RowCount()));
}

void cDeviceList::AddTrsListItem(const std::shared_ptr<cTrsInfo>& trs, const std::shared_ptr<cDirInfo>& dir,
                                 bool heOnly) {
  if (!dir || !trs) return;
  const auto own = trs->DirInfo();
  if (own && dir->IsInChildTrs(*own) && trs->IsHe() == heOnly) Add1Item2lvTrs(*trs);
}

void cDeviceList::Add1Item2lvTrs(const cTrsInfo& trs) {
  const QString key = cDeviceTree::NodeKey(trs.DirID);
  if (rows_.contains(key))
    throw RaisedError(kErrDuplicateKey, QStringLiteral("lvTrs"),
                      QStringLiteral("Key is not unique in collection: ") + key);
  auto* row = new QTreeWidgetItem(lv_);
  row->setData(0, kListItemKeyRole, key);
  rows_.insert(key, row);
  ReflashlvItem(trs);
}

void cDeviceList::ReflashlvItem(const cTrsInfo& trs) {
  QTreeWidgetItem* row = Row(cDeviceTree::NodeKey(trs.DirID));
  if (!row) return;
  const QStringList texts = RowTexts(trs);
  for (int c = 0; c < texts.size(); ++c) row->setText(c, texts[c]);
  if (const auto dir = trs.DirInfo()) row->setIcon(0, gDeviceIcons().Icon16(dir->GetDirIconName()));
}

bool cDeviceList::IsInLvTrs(const cTrsInfo& trs) const { return rows_.contains(cDeviceTree::NodeKey(trs.DirID)); }

void cDeviceList::RemoveRow(const QString& key) {
  if (QTreeWidgetItem* row = rows_.take(key)) {
    if (gCrtInfo().objDrag == DragObject(row)) gCrtInfo().objDrag = std::monostate{};
    delete row;
  }
}

QStringList cDeviceList::RowTexts(const cTrsInfo& trs) {
  const auto type = trs.TypeInfo();
  QString serial = trs.SerialNo;
  if (trs.IsHe())
    if (const auto he = trs.ToHEInfo()) serial = QLatin1Char('[') + he->Version + QLatin1Char(']') + trs.SerialNo;
  return {trs.IpAddress(),
          trs.MacAddress,
          type ? type->TypeName() : QString(),
          trs.isOnline ? QStringLiteral("√") : QStringLiteral("×"),
          trs.SysName,
          serial};
}
