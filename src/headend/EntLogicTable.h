#pragma once
// What the HEC monitoring centre reads of a head-end controller that stands for several
// logical devices: its identity (sysName, sysLocation) and the rows of its ENTITY-MIB
// logical-entity table, each logical entity n answering on the controller's address at
// port 12345 + n; and where each row's node goes in the tree the window draws.
#include "KeyedCollection.h"

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

class cSnmpMessage;

// One logical entity.
struct cEntMessage {
  qint16 EntAgentIndex = 0;  // the agent the row came from; always 0
  qint32 LogicIndex = 0;     // entLogicalIndex; 0 for the controller itself
  qint32 ParentID = -1;      // the parent entity's logical index; -1 for the controller
  QString Description;       // the name shown in the tree
  QString Address;           // "ip" or "ip:port"
  QString SerialNo;          // the controller's location, or a row's entLogicalCommunity
  qint32 EntType = 0;        // EntTypeFromOid; 0 marks a reply that left the table
  qint16 DetectTimes = 0;    // carried in the identity request's tag
};

// The walked rows keyed by the text of their LogicIndex, in the order added.
class EntMessages {
 public:
  // Adds the row; a logical index already held raises the duplicate-key error.
  std::shared_ptr<cEntMessage> Add(const cEntMessage& myEnt);
  std::shared_ptr<cEntMessage> Item(qint32 LogicIndex) const { return items_.Item(QString::number(LogicIndex)); }
  qint32 Count() const { return items_.Count(); }
  // A missing index is ignored.
  void Remove(qint32 LogicIndex) { items_.Remove(QString::number(LogicIndex)); }
  std::vector<std::shared_ptr<cEntMessage>> Snapshot() const { return items_.Snapshot(); }

 private:
  KeyedCollection<cEntMessage> items_;
};

namespace EntLogicTable {

// Entity type codes.
constexpr qint32 kEndOfTable = 0, kSysName = 1, kInterfaces = 2, kHec = 3, kHech = 4, kOther = 5;
// Logical entity n answers at kEntityBasePort + n; a port past kLastPort cannot be
// reached, so such an entity is listed but cannot be added.
constexpr qint32 kEntityBasePort = 12345;
constexpr qint32 kLastPort = 65535;
// The entLogicalTable entry; columns 2 to 6 are walked.
inline constexpr char kEntry[] = "1.3.6.1.2.1.47.1.2.1.1";
constexpr int kFirstColumn = 2, kLastColumn = 6;

// The request tags: "LocalDetect:<DetectTimes>:<EntType>" and "EntLogicTableDetect:<LogicIndex>".
inline constexpr char kLocalDetect[] = "LocalDetect";
inline constexpr char kEntLogicTableDetect[] = "EntLogicTableDetect";
QString LocalDetectTag(const cEntMessage& target);
QString EntLogicTableTag(const cEntMessage& target);

// The type code of an entLogicalType value, the whole text compared.
qint32 EntTypeFromOid(const QString& value);
// The controller's identity from the answer to the identity request; nothing when the
// tag is not the identity request's. Address is the sender's "ip:port".
std::optional<cEntMessage> ParseLocalDetectReply(const cSnmpMessage& msg);
// One row from a GetNext answer of the five columns; EntType 0 when a variable lies
// outside them (the walk has left the table).
cEntMessage ParseEntLogicRow(const cSnmpMessage& msg);
// The port of the entity's own agent; 0 when it would pass 65535, or for an index
// below 1 (the controller's own, or one that did not read as a 32-bit number).
qint32 EntityPort(qint32 LogicIndex);

// Where a row's node goes: under the node of Parent (-1: the top level), in an order
// that places every parent before its children.
struct EntityPlace {
  qint32 LogicIndex = 0;
  qint32 Parent = -1;
};
// The rows placed: under the node of their ParentID when that names a row, or the
// controller (index 0, whose node is drawn first); else at the top level. A row whose
// parent chain comes back to itself (its own parent, or a cycle) goes to the top level,
// so that no node is ever its own ancestor.
std::vector<EntityPlace> PlaceEntityRows(const EntMessages& rows);

}  // namespace EntLogicTable
