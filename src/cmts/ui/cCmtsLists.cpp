#include "cCmtsLists.h"

#include "DeviceListView.h"
#include "RaisedError.h"
#include "UiUnits.h"
#include "cCmInfo.h"
#include "cCmtsChannel.h"
#include "cDeviceIcons.h"
#include "cDirInfo.h"
#include "cRsCmts.h"
#include "cRsDir.h"
#include "cTrsInfo.h"
#include "modListView.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {

struct Column {
  const char* text;
  const char* key;
  int twips;
};
// The headers are fixed texts of the system.
const Column kChannelColumns[] = {{"插槽", "ChannelName", 1000},
                                  {"下行发(dBmV)", "DownChannelPower", 1500},
                                  {"上行收信噪(dB)", "SignalNoise", 1500},
                                  {"Cm在线/总", "CmCountAll", 1000}};
const Column kCmColumns[] = {{"名称", "CmIndex", 1800},
                             {"MacAddress", "MacAddress", 1500},
                             {"Ip", "IpAddress", 1800},
                             {"在线", "Online", 800},
                             {"下行收(dBmV)", "DownChannelRxPower", 1500},
                             {"下行收信噪(dB)", "DownChannelRxSq", 1500},
                             {"上行发(dBmV)", "UpChannelTxPower", 1500},
                             {"上行收(dBmV)", "UpChannelRxPower", 1500},
                             {"上行收信噪(dB)", "UpChannelRxSq", 1500}};
constexpr int kColumnKeyRole = Qt::UserRole + 1;
// The node a layout was drawn for, on the header's first column.
constexpr int kLayoutNodeRole = Qt::UserRole + 2;

QString channelKey(const cCmtsChannel& ch) { return QLatin1Char('C') + QString::number(ch.IfIndex); }

// The DirID of the tree's selected node; -1 when none is selected.
qint32 selectedDirId(DeviceListView& m) {
  const auto dir = m.SelectedTreeDir();
  return dir ? dir->DirID : -1;
}

}  // namespace

cCmtsLists::cCmtsLists(cRsCmts& rs) : rs_(rs) { rs_.SetRows(this); }

cCmtsLists::~cCmtsLists() { rs_.SetRows(nullptr); }

bool cCmtsLists::ShowDirContent(const cDirInfo& dir) {
  if (dir.DirType == cDirInfo::kCmtsChannel) {
    ShowCmList(dir);
    return true;
  }
  if (const auto trs = dir.IncludedTrs(); trs && trs->TypeID == cRsDir::kTypeCmts) {
    ShowCmtsChannelList(*trs);
    return true;
  }
  return false;
}

void cCmtsLists::SetListLayout(const QString& name, qint32 dirId) {
  DeviceListView* m = gDeviceListView();
  if (!m) return;
  // The device list forgets its rows and columns (and a picked row of them).
  m->SetListColumns(name);
  const Column* columns = nullptr;
  int count = 0;
  if (name == QLatin1String("CmtsChannel")) {
    columns = kChannelColumns;
    count = int(std::size(kChannelColumns));
  } else if (name == QLatin1String("Cm")) {
    columns = kCmColumns;
    count = int(std::size(kCmColumns));
  } else {
    return;
  }
  QTreeWidget* lv = m->ListControl();
  lv->setColumnCount(count);
  QTreeWidgetItem* header = lv->headerItem();
  for (int c = 0; c < count; ++c) {
    const QString text = QString::fromUtf8(columns[c].text);
    header->setText(c, text);
    header->setData(c, kColumnKeyRole, QLatin1String(columns[c].key));
    header->setData(c, kColumnTagRole, QVariant());
    // The widths suit the headers; a header still shows whole in a larger font.
    const int fit = lv->header()->fontMetrics().horizontalAdvance(text) + 16;
    lv->header()->resizeSection(c, std::max(UiUnits::TwipsToPixels(columns[c].twips), fit));
  }
  header->setData(0, kLayoutNodeRole, dirId);
  // The address column sorts octet by octet.
  if (name == QLatin1String("Cm")) header->setData(2, kColumnTagRole, QStringLiteral("IP"));
}

bool cCmtsLists::Shows(const QString& name, qint32 dirId) const {
  DeviceListView* m = gDeviceListView();
  if (!m || m->ListControl()->columnCount() == 0) return false;
  const QTreeWidgetItem* header = m->ListControl()->headerItem();
  const char* first = name == QLatin1String("CmtsChannel") ? kChannelColumns[0].key : kCmColumns[0].key;
  return header->data(0, kColumnKeyRole).toString() == QLatin1String(first) &&
         header->data(0, kLayoutNodeRole).toInt() == dirId;
}

void cCmtsLists::ShowCmtsChannelList(const cTrsInfo& myTrs) {
  SetListLayout(QStringLiteral("CmtsChannel"), myTrs.DirID);
  for (const auto& ch : myTrs.CmtsChannelCol.Snapshot()) UpdateChannelRow(*ch);
}

void cCmtsLists::ShowCmList(const cDirInfo& myDir) {
  SetListLayout(QStringLiteral("Cm"), myDir.DirID);
  const auto parent = myDir.ParentDir();
  const auto trs = parent ? parent->IncludedTrs() : nullptr;
  if (!trs) return;
  const auto ch = trs->CmtsChannelCol.Item(myDir.DirName);
  if (!ch) return;
  for (const auto& cm : ch->CmCol.Snapshot()) UpdateCmRow(*cm);
}

void cCmtsLists::UpdateChannelRow(const cCmtsChannel& ch) {
  // Only channel pairs have a row.
  if (ch.ChannelIdUp < 0 || ch.ChannelIdDown < 0) return;
  DeviceListView* m = gDeviceListView();
  const auto trs = ch.TrsInfo();
  if (!m || !trs || selectedDirId(*m) != trs->DirID || !Shows(QStringLiteral("CmtsChannel"), trs->DirID)) return;
  QTreeWidgetItem* row = m->Row(channelKey(ch));
  if (!row) {
    try {
      row = m->AddRow(channelKey(ch));
    } catch (const RaisedError&) {
      return;
    }
  }
  FillChannelRow(row, ch);
}

void cCmtsLists::FillChannelRow(QTreeWidgetItem* row, const cCmtsChannel& ch) {
  row->setText(0, ch.GetChannelName());
  row->setIcon(0, gDeviceIcons().Icon16(QStringLiteral("Model,0")));
  row->setText(1, cRsCmts::FormatTenthValue(ch.DownChannelPower));
  row->setText(2, cRsCmts::FormatTenthValue(ch.SignalNoise));
  row->setText(3, QString::number(ch.CmCountOnline) + QLatin1Char('/') + QString::number(ch.GetCmCountAll()));
}

void cCmtsLists::UpdateCmRow(const cCmInfo& cm) {
  DeviceListView* m = gDeviceListView();
  const auto ch = cm.CmtsChannel();
  const auto trs = ch ? ch->TrsInfo() : nullptr;
  if (!m || !trs) return;
  // The selected node must be the directory of the modem's channel.
  const auto dir = m->SelectedTreeDir();
  if (!dir || dir->DirType != cDirInfo::kCmtsChannel || dir->ParentID != trs->DirID) return;
  const auto parent = dir->ParentDir();
  if (!parent || !parent->IncludedTrs()) return;
  bool ok = false;
  if (dir->DirName.trimmed().toInt(&ok) != ch->IfIndex || !ok) return;
  if (!Shows(QStringLiteral("Cm"), dir->DirID)) return;
  QTreeWidgetItem* row = m->Row(cm.MacAddress);
  if (!row) {
    try {
      row = m->AddRow(cm.MacAddress);
    } catch (const RaisedError&) {
      return;
    }
  }
  FillCmRow(row, cm);
}

void cCmtsLists::FillCmRow(QTreeWidgetItem* row, const cCmInfo& cm) {
  row->setText(0, QString::number(cm.CmtsCmStatusIndex));
  row->setIcon(0, gDeviceIcons().Icon16(QStringLiteral("Home")));
  row->setText(1, cm.MacAddress);
  row->setText(2, cm.IpAddress);
  row->setText(3, cm.LinkStatus == cCmInfo::kOnline ? QStringLiteral("√") : QStringLiteral("×"));
  row->setText(4, cRsCmts::FormatTenthValue(cm.DownChannelRxPower));
  row->setText(5, cRsCmts::FormatTenthValue(cm.DownChannelRxSq));
  row->setText(6, cRsCmts::FormatTenthValue(cm.UpChannelTxPower));
  row->setText(7, cRsCmts::FormatTenthValue(cm.UpChannelRxPower));
  row->setText(8, cRsCmts::FormatTenthValue(cm.UpChannelRxSq));
}
