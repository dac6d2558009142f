// What the HEC monitoring centre reads of a controller: the identity answer, the rows of
// the logical-entity table (types 1 to 5, the end of the table), the ports of the
// entities' agents, and where each row's node goes, a row whose parents loop included.
#include "EntLogicTable.h"
#include "RaisedError.h"
#include "cSnmpMessage.h"
#include "modPublicFunction.h"

#include <gtest/gtest.h>

using namespace EntLogicTable;

namespace {

cSnmpMessage reply(const QString& tag, std::initializer_list<std::tuple<QString, qint32, QString>> vars) {
  cSnmpMessage m;
  m.RemoteIP = "10.1.1.1";
  m.RemotePort = 12345;
  m.Tag = tag;
  for (const auto& [oid, syntax, value] : vars) m.Variables->Add(MakeSnmpVariable(oid, syntax, value));
  return m;
}

QString col(int n, qint32 index) { return QStringLiteral("1.3.6.1.2.1.47.1.2.1.1.%1.%2").arg(n).arg(index); }

cSnmpMessage row(qint32 index, const QString& type, qint32 parent, const QString& descr = "E") {
  return reply("EntLogicTableDetect:0", {{col(2, index), 4, StringToHex(descr)},
                                         {col(3, index), 6, type},
                                         {col(4, index), 4, StringToHex("public")},
                                         {col(5, index), 4, StringToHex("10.1.1.1")},
                                         {col(6, index), 6, QStringLiteral("1.3.6.1.2.1.47.1.2.1.1.%1").arg(parent)}});
}

TEST(EntLogicTable, TypesFromTheWholeTypeText) {
  const std::pair<const char*, qint32> cases[] = {
      {"1.3.6.1.2.1.1.5", 1},          {"1.3.6.1.2.1.2", 2},           {"1.3.6.1.4.1.17409.1.88", 3},
      {"1.3.6.1.4.1.17409.1.89", 4},   {"1.3.6.1.4.1.17409.1.88.1", 5}, {"1.3.6.1.2.1.1.5.0", 5},
      {"", 5},
  };
  for (const auto& [value, code] : cases) EXPECT_EQ(EntTypeFromOid(value), code) << value;
}

TEST(EntLogicTable, IdentityReplyNeedsItsTag) {
  const auto identity = [](const QString& tag) {
    return ParseLocalDetectReply(reply(tag, {{"1.3.6.1.2.1.1.5.0", 4, StringToHex("Centre")},
                                             {"1.3.6.1.2.1.1.6.0", 4, StringToHex("Room 4")},
                                             {"1.3.6.1.2.1.1.1.0", 4, StringToHex("ignored")}}));
  };
  const auto r = identity("LocalDetect:0:2");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Description, "Centre");
  EXPECT_EQ(r->SerialNo, "Room 4");
  EXPECT_EQ(r->Address, "10.1.1.1:12345");
  EXPECT_EQ(r->EntType, 2);
  EXPECT_EQ(r->DetectTimes, 0);
  // Another type reads no names.
  EXPECT_EQ(identity("LocalDetect:3:5")->Description, "");
  EXPECT_EQ(identity("LocalDetect:3:5")->DetectTimes, 3);
  for (const char* bad : {"LocalDetect", "LocalDetect:0", "LocalDetect:0:2:1", "LocalDetect:x:2", "EntLogicTableDetect:0"})
    EXPECT_FALSE(identity(bad)) << bad;
  EXPECT_EQ(LocalDetectTag(cEntMessage{0, 0, -1, "", "", "", 2, 0}), "LocalDetect:0:2");
}

TEST(EntLogicTable, RowsOfEachTypeAndTheEndOfTheTable) {
  const cEntMessage hec = ParseEntLogicRow(row(1, "1.3.6.1.4.1.17409.1.88", 0, "HEC A"));
  EXPECT_EQ(hec.LogicIndex, 1);
  EXPECT_EQ(hec.EntType, 3);
  EXPECT_EQ(hec.Description, "HEC A");
  EXPECT_EQ(hec.SerialNo, "public");
  EXPECT_EQ(hec.Address, "10.1.1.1");
  EXPECT_EQ(hec.ParentID, 0);
  EXPECT_EQ(hec.EntAgentIndex, 0);
  for (const auto& [type, code] : std::vector<std::pair<QString, qint32>>{
           {"1.3.6.1.2.1.1.5", 1}, {"1.3.6.1.2.1.2", 2}, {"1.3.6.1.4.1.17409.1.89", 4}, {"1.3.6.1.4.1.9", 5}})
    EXPECT_EQ(ParseEntLogicRow(row(7, type, 1)).EntType, code) << type.toStdString();
  // A description that is no string is taken as it came.
  EXPECT_EQ(ParseEntLogicRow(reply("", {{col(2, 4), 2, "17"}})).Description, "17");
  // The columns exhausted: each has walked into the next, and the last beyond them.
  const cEntMessage end = ParseEntLogicRow(reply("", {{col(3, 1), 6, "1.3.6.1.4.1.17409.1.88"},
                                                      {col(4, 1), 4, StringToHex("public")},
                                                      {col(5, 1), 4, StringToHex("10.1.1.1")},
                                                      {col(6, 1), 6, "1.3.6.1.2.1.47.1.2.1.1.0"},
                                                      {"1.3.6.1.2.1.47.1.3.1.1.1", 2, "1"}}));
  EXPECT_EQ(end.EntType, 0);
  // An empty table: every column's GetNext lies beyond the table.
  EXPECT_EQ(ParseEntLogicRow(reply("", {{"1.3.6.1.2.1.47.1.3.1.1.1", 2, "1"}, {"1.3.6.1.2.1.47.1.3.1.1.1", 2, "1"}})).EntType, 0);
  EXPECT_EQ(ParseEntLogicRow(reply("", {})).EntType, 0);
}

TEST(EntLogicTable, PortsPastTheLastOneCannotBeReached) {
  EXPECT_EQ(EntityPort(1), 12346);
  EXPECT_EQ(EntityPort(20422), 32767);
  EXPECT_EQ(EntityPort(20423), 32768);
  EXPECT_EQ(EntityPort(53190), 65535);
  EXPECT_EQ(EntityPort(53191), 0);
  EXPECT_EQ(EntityPort(2147483647), 0);
  EXPECT_EQ(EntityPort(0), 0);
  EXPECT_EQ(EntityPort(-5), 0);
}

TEST(EntLogicTable, ADuplicateIndexRaises) {
  EntMessages rows;
  rows.Add(ParseEntLogicRow(row(1, "1.3.6.1.4.1.17409.1.88", 0)));
  EXPECT_THROW(rows.Add(ParseEntLogicRow(row(1, "1.3.6.1.4.1.17409.1.89", 0))), RaisedError);
  EXPECT_EQ(rows.Count(), 1);
  EXPECT_EQ(rows.Item(1)->EntType, 3);
  EXPECT_FALSE(rows.Item(2));
  rows.Remove(2);
  rows.Remove(1);
  EXPECT_EQ(rows.Count(), 0);
}

TEST(EntLogicTable, PlacesUnderParentsAndLoopsAtTheTop) {
  struct Row {
    qint32 index, parent;
  };
  struct Case {
    const char* name;
    std::vector<Row> rows;
    std::vector<std::pair<qint32, qint32>> placed;  // index, parent node (-1 top), in order
  } cases[] = {
      {"under the controller and a parent listed later", {{2, 3}, {3, 0}, {4, 0}}, {{3, 0}, {4, 0}, {2, 3}}},
      {"a parent that names nothing", {{5, 77}}, {{5, -1}}},
      {"its own parent", {{6, 6}, {7, 6}}, {{6, -1}, {7, 6}}},
      {"a cycle, and a row hanging off it", {{8, 9}, {9, 10}, {10, 8}, {11, 9}}, {{8, -1}, {9, -1}, {10, -1}, {11, 9}}},
      {"a deep chain", {{14, 13}, {13, 12}, {12, 0}}, {{12, 0}, {13, 12}, {14, 13}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EntMessages rows;
    for (const Row& r : c.rows) {
      cEntMessage m;
      m.LogicIndex = r.index;
      m.ParentID = r.parent;
      m.EntType = 3;
      rows.Add(m);
    }
    std::vector<std::pair<qint32, qint32>> got;
    for (const EntityPlace& p : PlaceEntityRows(rows)) got.emplace_back(p.LogicIndex, p.Parent);
    EXPECT_EQ(got, c.placed);
  }
}

}  // namespace
