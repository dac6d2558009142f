// The trap-receiver table walk: fill order, growth, texts, and where it stops.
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
  emit hub.UpdateEvalue(other, column, "1", "10.0.0.1", "10.0.0.1", 0);
  EXPECT_EQ(logic.Cell(1, 1), "");
  emit hub.UpdateEvalue(trs, column, "40000", "10.0.0.1", "10.0.0.1", 0);
  EXPECT_EQ(logic.RowCount(), 2);
  EXPECT_EQ(logic.Icon(), "OK");
}
