// The OID catalogue: the two trees, the roles that differ beyond the root, and the
// lookup by role that leaves the shared catalogue alone.
#include "cOidMib.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

class OidMibTest : public ::testing::Test {
 protected:
  void TearDown() override { gOidMib().MIBType = 0; }
};

TEST_F(OidMibTest, MibTypeOneSelectsScteAndEveryOtherValueNscrtv) {
  cOidMib fresh;
  EXPECT_EQ(fresh.MIBType, 0);
  EXPECT_EQ(fresh.NeStatus(), "1.3.6.1.4.1.17409.1.3.1.6");
  fresh.MIBType = 1;
  EXPECT_EQ(fresh.NeStatus(), "1.3.6.1.4.1.5591.1.3.1.6");
  for (int other : {7, 2, -1, 0}) {
    fresh.MIBType = other;
    EXPECT_EQ(fresh.NeStatus(), "1.3.6.1.4.1.17409.1.3.1.6") << other;
  }
}

TEST_F(OidMibTest, TreesDifferBeyondTheRoot) {
  struct Case {
    QString (cOidMib::*role)() const;
    const char* scte;
    const char* nscrtv;
  };
  const Case cases[] = {
      {&cOidMib::MacAddress, "1.3.6.1.4.1.5591.1.3.2.7", "1.3.6.1.4.1.17409.1.3.2.1.1.1"},
      {&cOidMib::analogAlarmDeadband, "1.3.6.1.4.1.5591.1.1.1.1.9", "1.3.6.1.4.1.17409.1.1.1.1.8"},
      {&cOidMib::discreteParameterOID, "1.3.6.1.4.1.5591.1.1.3.1.1", "1.3.6.1.4.1.17409.1.1.2.1.1"},
      {&cOidMib::discreteAlarmValue, "1.3.6.1.4.1.5591.1.1.3.1.2", "1.3.6.1.4.1.17409.1.1.2.1.2"},
      {&cOidMib::discreteAlarmEnable, "1.3.6.1.4.1.5591.1.1.3.1.3", "1.3.6.1.4.1.17409.1.1.2.1.3"},
      {&cOidMib::discreteAlarmState, "1.3.6.1.4.1.5591.1.1.3.1.4", "1.3.6.1.4.1.17409.1.1.2.1.4"},
      {&cOidMib::currentAlarmAlarmState, "1.3.6.1.4.1.5591.1.1.2.1.2", "1.3.6.1.4.1.17409.1.1.3.1.2"},
      {&cOidMib::analogAlarmLOLO, "1.3.6.1.4.1.5591.1.1.1.1.7", "1.3.6.1.4.1.17409.1.1.1.1.7"},
      {&cOidMib::MibRootOID, "1.3.6.1.4.1.5591", "1.3.6.1.4.1.17409"},
      {&cOidMib::LinkDown, "1.3.6.1.6.3.1.1.5.3.0", "1.3.6.1.6.3.1.1.5.3.0"},
      {&cOidMib::fnDownPower, "1.3.6.1.4.1.17409.1.10.5.1.2", "1.3.6.1.4.1.17409.1.10.5.1.2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ((cOidMib(1).*c.role)(), c.scte);
    EXPECT_EQ((cOidMib(2).*c.role)(), c.nscrtv);
  }
}

TEST_F(OidMibTest, RolesThatShareAnOid) {
  cOidMib scte(1);
  EXPECT_EQ(scte.insidePlantIdent(), scte.heModelIdent());
  EXPECT_EQ(scte.MibRootOID(), scte.ScteRoot());
  EXPECT_EQ(cOidMib().MibRootOID(), cOidMib().NscrtvRoot());
}

TEST_F(OidMibTest, AskingByRoleAndTreeLeavesTheSharedCatalogueAlone) {
  gOidMib().MIBType = 1;
  EXPECT_EQ(cOidMib::Oid(cOidMib::rNeStatus, 2), "1.3.6.1.4.1.17409.1.3.1.6");
  EXPECT_EQ(gOidMib().MIBType, 1);
  EXPECT_EQ(gOidMib().NeStatus(), "1.3.6.1.4.1.5591.1.3.1.6");
  EXPECT_EQ(gOidMib().Oid(cOidMib::rNeStatus), gOidMib().NeStatus());
  // A value stays until the next assignment.
  gOidMib().MIBType = 7;
  EXPECT_EQ(gOidMib().NeStatus(), "1.3.6.1.4.1.17409.1.3.1.6");
}

TEST_F(OidMibTest, EveryRoleIsNamedOnceAndIsADottedOid) {
  const auto& roles = cOidMib::Roles();
  ASSERT_EQ(roles.size(), static_cast<size_t>(cOidMib::kRoleCount));
  EXPECT_EQ(roles.size(), 87u);
  QSet<QString> names;
  const QRegularExpression dotted("^1(\\.\\d+)+$");
  for (const auto& r : roles) {
    EXPECT_FALSE(names.contains(r.Name)) << r.Name;
    names.insert(r.Name);
    EXPECT_TRUE(dotted.match(r.ScteHms).hasMatch()) << r.Name;
    EXPECT_TRUE(dotted.match(r.Nscrtv).hasMatch()) << r.Name;
  }
  EXPECT_STREQ(roles.front().Name, "MibRootOID");
  EXPECT_STREQ(roles.back().Name, "sdcCameraTiltControl");
}

}  // namespace
