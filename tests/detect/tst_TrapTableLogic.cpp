// The trap-receiver table walk: fill order, growth, texts, and where it stops (also
// at an agent that does not go past the OID asked for).
#include "DetectKit.h"
#include "DetectorHub.h"
#include "FakeTransponder.h"
#include "TrapTableLogic.h"

using namespace detectkit;
using namespace sondrel;

namespace {

class TrapTable : public Tool {
 protected:
  void SetUp() override {
    Tool::SetUp();
    port = fake::FreePort();
    dev = std::make_unique<fake::Transponder>("127.0.0.2", port, "0211223344A1", 17409, "alpha");
    ASSERT_TRUE(dev->Bound());
    hub.InitManager();
    trs.IpAddress = "127.0.0.2";
    trs.IpPort = port;
    trs.IpGroup = 17409;
    trs.TrapEntryOid = FamilyOids(17409).TrapEntry;
    // An object after the table, where a walk leaves it.
    dev->Set("1.3.6.1.4.1.17409.1.90.8.1.0", 2, "0");
  }
  quint16 port = 0;
  std::unique_ptr<fake::Transponder> dev;
  DetectorHub hub;
  cTrsInfo trs;
};

}  // namespace

TEST_F(TrapTable, RowsFillColumnByColumnThenTheWalkEnds) {
  dev->AddTrapRow(trs.TrapEntryOid, 1, "10.0.0.1", "public", 1);
  dev->AddTrapRow(trs.TrapEntryOid, 2, "10.0.0.2", "private", 2);
  TrapTableLogic logic(hub);
  std::vector<std::pair<int, int>> order;
  QObject::connect(&logic, &TrapTableLogic::CurrentCellChanged, [&](int r, int c) { order.push_back({r, c}); });
  logic.ShowTrapTable(trs, "T1");
  EXPECT_EQ(logic.Icon(), "Go");
  EXPECT_EQ(logic.RowCount(), 2);  // the header row and one empty row
  ASSERT_TRUE(WaitUntil([&] { return logic.Icon() == "OK"; }));
  const std::vector<std::pair<int, int>> want = {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}};
  EXPECT_EQ(order, want);
  EXPECT_EQ(logic.RowCount(), 3);
  EXPECT_EQ(logic.Cell(0, 0), "Trap");
  EXPECT_EQ(logic.Cell(0, 3), "Enable");
  EXPECT_EQ(logic.Cell(1, 0), "No.1");
  EXPECT_EQ(logic.Cell(1, 1), "10.0.0.1");
  EXPECT_EQ(logic.Cell(1, 2), StringToHex("public"));
  EXPECT_EQ(logic.Cell(1, 3), "Enable");
  EXPECT_EQ(logic.Cell(2, 3), "Disable");
  // Every GetNext went to the device's own port.
  EXPECT_EQ(dev->Requests.size(), 7u);
}

TEST_F(TrapTable, ARowIndexOfFiveGrowsTheGrid) {
  dev->AddTrapRow(trs.TrapEntryOid, 5, "10.0.0.5", "public", 1);
  TrapTableLogic logic(hub);
  logic.ShowTrapTable(trs, "T1");
  ASSERT_TRUE(WaitUntil([&] { return logic.Icon() == "OK"; }));
  EXPECT_EQ(logic.RowCount(), 6);
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(logic.Cell(r, 1), "") << r;
  EXPECT_EQ(logic.Cell(5, 0), "No.5");
  EXPECT_EQ(logic.Cell(5, 1), "10.0.0.5");
}

TEST_F(TrapTable, ADeviceWithoutTheTableEndsAtOnceAnErrorOrSilenceKeepsGo) {
  TrapTableLogic logic(hub);
  logic.ShowTrapTable(trs, "T1");  // the next object is outside the table
  ASSERT_TRUE(WaitUntil([&] { return logic.Icon() == "OK"; }));
  EXPECT_EQ(logic.RowCount(), 2);
  // The end of the device's MIB (an error answer) or silence leave "Go".
  dev->Remove("1.3.6.1.4.1.17409.1.90.8.1.0");
  TrapTableLogic atEnd(hub);
  atEnd.ShowTrapTable(trs, "T1");
  ASSERT_TRUE(WaitUntil([&] { return dev->Requests.size() == 2; }));
  Pause(100);
  EXPECT_EQ(atEnd.Icon(), "Go");
  dev->Silent = true;
  TrapTableLogic quiet(hub);
  quiet.ShowTrapTable(trs, "T1");
  Pause(300);
  EXPECT_EQ(quiet.Icon(), "Go");
}

TEST_F(TrapTable, AnswersOfOtherDevicesAndRowsOutOfRangeAreNotTheTables) {
  TrapTableLogic logic(hub);
  hub.Transport().SetManualTick(true);
  logic.ShowTrapTable(trs, "T1");
  cTrsInfo other = trs;
  other.IpAddress = "127.0.0.3";
  const QString column = trs.TrapEntryOid + ".2";
  emit hub.UpdateEvalue(other, column, "1", "10.0.0.1", "10.0.0.1", 0, 0);
  EXPECT_EQ(logic.Cell(1, 1), "");
  emit hub.UpdateEvalue(trs, column, "40000", "10.0.0.1", "10.0.0.1", 0, 0);
  EXPECT_EQ(logic.RowCount(), 2);
  EXPECT_EQ(logic.Icon(), "OK");
}

TEST_F(TrapTable, AnAnswerThatDoesNotGoPastTheOidAskedForStopsTheWalk) {
  dev->AddTrapRow(trs.TrapEntryOid, 1, "10.0.0.1", "public", 1);
  dev->AddTrapRow(trs.TrapEntryOid, 2, "10.0.0.2", "private", 2);
  const QString address = trs.TrapEntryOid + ".2.";
  struct Case {
    const char* name;
    QString asked, answered;  // the GetNext the agent answers wrongly, and with what
    size_t requests;          // the walk's requests, the wrong answer's included
  } cases[] = {
      {"echoed", address + "1", address + "1", 2},
      {"going back", address + "2", address + "1", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dev->Requests.clear();
    dev->NextOf.clear();
    dev->NextOf.insert(c.asked, c.answered);
    QStringList status;
    const auto said =
        QObject::connect(&hub, &DetectorHub::StatusMessage, [&](const QString& t) { status << t; });
    TrapTableLogic logic(hub);
    logic.ShowTrapTable(trs, "T1");
    ASSERT_TRUE(WaitUntil([&] { return !status.filter("does not go past").isEmpty(); }));
    Pause(300);
    EXPECT_EQ(dev->Requests.size(), c.requests);
    EXPECT_EQ(logic.Icon(), "Go");  // the walk did not leave the table
    EXPECT_EQ(logic.Cell(1, 1), "10.0.0.1");
    EXPECT_TRUE(status.contains("Trap table: the answer " + c.answered + " does not go past " + c.asked +
                                ", the walk stopped"))
        << status.join(" | ").toStdString();
    QObject::disconnect(said);
  }
}

TEST_F(TrapTable, TheSettingDialogsReadGoesOnFromItsOwnCell) {
  // A read of a cell before the walk's last step is no step of the walk, so not an
  // answer going back: the walk goes on from it and refreshes the cells behind it.
  dev->AddTrapRow(trs.TrapEntryOid, 1, "10.0.0.1", "public", 1);
  TrapTableLogic logic(hub);
  logic.ShowTrapTable(trs, "T1");
  ASSERT_TRUE(WaitUntil([&] { return logic.Icon() == "OK"; }));
  const size_t walked = dev->Requests.size();
  dev->Set(trs.TrapEntryOid + ".4.1", 2, "2");
  SnmpGet(hub.Transport(), trs.IpAddress, trs.IpPort, trs.TrapEntryOid + ".2.1", "T1");
  // The read, then the cells behind it: ".3.1", ".4.1" and the object after the table.
  ASSERT_TRUE(WaitUntil([&] { return dev->Requests.size() == walked + 4; }));
  ASSERT_TRUE(WaitUntil([&] { return logic.Cell(1, 3) == "Disable"; }));
}
