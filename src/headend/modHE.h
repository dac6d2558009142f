#pragma once
// The common-information objects of a head-end kind: the eleven scalars every head-end
// publishes (identity, version, up time, the settings of its segment) and, on a
// controller, the three of its RF channel tester. Each call builds the table of the
// kind asked for, so no caller reads a table another caller has rebuilt.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

constexpr qint32 kHeTypeHec = 10;   // head-end controller, objects under .88
constexpr qint32 kHeTypeHech = 11;  // equipment-room proxy, objects under .89

namespace HeOid {
// Positions in HeOidTable, by what the station stores from them.
enum : int {
  kSysName = 0,
  kSerialNo,
  kVersion,
  kUpTime,
  kLocalAddress,
  kLocalMask,
  kDefaultGateway,
  kSegment,
  kHEMask,
  kTrapIP,
  kVerName,
  kCount
};
// Positions in HeRfOidTable.
enum : int { kRfAddress = 0, kRfPort, kRfCommunity, kRfCount };
}  // namespace HeOid

struct HeOidTables {
  std::array<QString, HeOid::kCount> HeOidTable;  // object OIDs, without instance
  QStringList HeRfOidTable;                       // empty for a proxy
};

// The enterprise root of a head-end kind: .88 for the controller (10), .89 for any other.
QString HeMibRoot(qint32 heType);
HeOidTables InitHeOidTable(qint32 heType);
