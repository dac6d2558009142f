#include "EntLogicTable.h"

#include "cSnmpMessage.h"
#include "modOid.h"
#include "modPublicFunction.h"

#include <QHash>
#include <QSet>

std::shared_ptr<cEntMessage> EntMessages::Add(const cEntMessage& myEnt) {
  auto held = std::make_shared<cEntMessage>(myEnt);
  items_.InsertOrRaise(QString::number(myEnt.LogicIndex), held, QStringLiteral("EntMessages.Add"));
  return held;
}

namespace EntLogicTable {

namespace {

constexpr qint32 kOctetString = 4;
const QString kSysNameOid = QStringLiteral("1.3.6.1.2.1.1.5.0");
const QString kSysLocationOid = QStringLiteral("1.3.6.1.2.1.1.6.0");

QString column(int n) { return QLatin1String(kEntry) + QLatin1Char('.') + QString::number(n); }

QString textOf(const cSnmpVariable& v) { return v.Syntax == kOctetString ? HexToString(v.Value) : v.Value; }

bool isNumber(const QString& text) {
  bool ok = false;
  text.toInt(&ok);
  return ok;
}

}  // namespace

QString LocalDetectTag(const cEntMessage& target) {
  return QLatin1String(kLocalDetect) + QLatin1Char(':') + QString::number(target.DetectTimes) + QLatin1Char(':') +
         QString::number(target.EntType);
}

QString EntLogicTableTag(const cEntMessage& target) {
  return QLatin1String(kEntLogicTableDetect) + QLatin1Char(':') + QString::number(target.LogicIndex);
}

qint32 EntTypeFromOid(const QString& value) {
  if (value == QLatin1String("1.3.6.1.2.1.1.5")) return kSysName;
  if (value == QLatin1String("1.3.6.1.2.1.2")) return kInterfaces;
  if (value == QLatin1String("1.3.6.1.4.1.17409.1.88")) return kHec;
  if (value == QLatin1String("1.3.6.1.4.1.17409.1.89")) return kHech;
  return kOther;
}

std::optional<cEntMessage> ParseLocalDetectReply(const cSnmpMessage& msg) {
  if (!msg.Tag.startsWith(QLatin1String(kLocalDetect))) return std::nullopt;
  const QStringList parts = msg.Tag.split(QLatin1Char(':'));
  if (parts.size() != 3 || !isNumber(parts[1]) || !isNumber(parts[2])) return std::nullopt;
  cEntMessage record;
  record.DetectTimes = static_cast<qint16>(parts[1].toInt());
  record.EntType = parts[2].toInt();
  if (record.EntType == kInterfaces) {
    for (const auto& v : *msg.Variables) {
      // HexToString of a value that is no hex text is empty, as for any other string.
      if (v->OID == kSysNameOid) record.Description = HexToString(v->Value);
      else if (v->OID == kSysLocationOid) record.SerialNo = HexToString(v->Value);
    }
  }
  record.Address = msg.RemoteIP + QLatin1Char(':') + QString::number(msg.RemotePort);
  return record;
}

cEntMessage ParseEntLogicRow(const cSnmpMessage& msg) {
  cEntMessage row;
  row.EntAgentIndex = 0;
  if (msg.Variables->Count() == 0) return row;  // EntType 0: nothing to go on from
  row.LogicIndex = GetOidLastIndex(msg.Variables->Item(1)->OID);
  for (const auto& v : *msg.Variables) {
    const QString parent = v->OID.contains(QLatin1Char('.')) ? GetOidParent(v->OID) : QString();
    if (parent == column(2)) {
      row.Description = textOf(*v);
    } else if (parent == column(3)) {
      row.EntType = EntTypeFromOid(v->Value);
    } else if (parent == column(4)) {
      row.SerialNo = textOf(*v);
    } else if (parent == column(5)) {
      row.Address = textOf(*v);
    } else if (parent == column(6)) {
      row.ParentID = GetOidLastIndex(v->Value);
    } else {
      row.EntType = kEndOfTable;
    }
  }
  return row;
}

qint32 EntityPort(qint32 LogicIndex) {
  // Logical indexes start at 1: 0 is the controller's own, or an index that did not read.
  if (LogicIndex < 1) return 0;
  const qint64 port = qint64(kEntityBasePort) + LogicIndex;
  return port > kLastPort ? 0 : static_cast<qint32>(port);
}

std::vector<EntityPlace> PlaceEntityRows(const EntMessages& rows) {
  const auto all = rows.Snapshot();
  QHash<qint32, qint32> parentOf;
  for (const auto& r : all) parentOf.insert(r->LogicIndex, r->ParentID);
  // On a loop: following the parents from the row comes back to it.
  const auto onLoop = [&](qint32 index) {
    QSet<qint32> seen;
    qint32 at = index;
    while (parentOf.contains(at) && !seen.contains(at)) {
      seen.insert(at);
      at = parentOf.value(at);
      if (at == index) return true;
    }
    return false;
  };
  QHash<qint32, qint32> placedUnder;
  for (const auto& r : all) {
    if (r->LogicIndex == 0) continue;  // the controller's own node, drawn already
    const bool parentIsNode = parentOf.contains(r->ParentID) || r->ParentID == 0;
    placedUnder.insert(r->LogicIndex, !parentIsNode || onLoop(r->LogicIndex) ? -1 : r->ParentID);
  }
  // Parents before children: a row is written once its parent is (the controller and
  // the top level are there from the start). No loop is left, so every row comes out.
  std::vector<EntityPlace> out;
  QSet<qint32> written{0};
  std::vector<qint32> pending;
  for (const auto& r : all)
    if (placedUnder.contains(r->LogicIndex)) pending.push_back(r->LogicIndex);
  while (!pending.empty()) {
    std::vector<qint32> later;
    for (qint32 index : pending) {
      const qint32 under = placedUnder.value(index);
      if (under == -1 || written.contains(under)) {
        out.push_back({index, under});
        written.insert(index);
      } else {
        later.push_back(index);
      }
    }
    if (later.size() == pending.size()) break;  // cannot happen: no loop is left
    pending.swap(later);
  }
  return out;
}

}  // namespace EntLogicTable
