// The device rows the windows and the engine read, on SQLite and PostgreSQL: each
// device's own rows only, in the order they were stored, and what a registration's
// clean-up leaves behind.
#include "DeviceStore.h"

#include "ModelFixture.h"
#include "cDba.h"

namespace {

using modeltest::ModelDb;
using DeviceStore::AlarmTable;

class DeviceRows : public ModelDb {
 protected:
  void variable(const QString& trs, const QString& oid, const QString& index, const QString& value) {
    conn().Execute("INSERT INTO TrsVariable (TrsIndex, OID, \"Index\", EValue, ReceiveTime) VALUES (?, ?, ?, ?, ?)",
                   {trs, oid, index, value, QStringLiteral("2026-01-02 03:04:05")});
  }
  static QStringList column(const DbRows& rows, int c) {
    QStringList out;
    for (const auto& r : rows.Rows) out << r[c].toString();
    return out;
  }
  int count(const QString& table, const QString& trs) {
    return one(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TrsIndex = ?").arg(table), {trs}).toInt();
  }
  cDba dba_{conn()};
};

TEST_P(DeviceRows, VariablesOfOneDeviceInTheirStoredOrder) {
  // Stored out of OID order, with a second device holding the same parameters.
  variable("10.0.0.1", "1.3.6.1.9", "0", "b");
  variable("10.0.0.2", "1.3.6.1.9", "0", "other");
  variable("10.0.0.1", "1.3.6.1.2", "3", "a");
  variable("10.0.0.1", "1.3.6.1.2", "1", "c");

  EXPECT_EQ(column(DeviceStore::Variables("10.0.0.1"), 2), (QStringList{"b", "a", "c"}));
  EXPECT_EQ(column(DeviceStore::InstanceVariables("10.0.0.1"), 2), (QStringList{"a", "c"}));
  EXPECT_EQ(column(DeviceStore::VariablesWithTimes("10.0.0.1"), 1), (QStringList{"1", "3", "0"}));
  EXPECT_EQ(column(DeviceStore::VariableKeys("10.0.0.1"), 0), (QStringList{"1.3.6.1.2", "1.3.6.1.2", "1.3.6.1.9"}));
  EXPECT_EQ(column(DeviceStore::VariableOfEveryDevice("1.3.6.1.9", "0"), 0), (QStringList{"10.0.0.1", "10.0.0.2"}));
  EXPECT_EQ(column(DeviceStore::VariableValue("10.0.0.2", "1.3.6.1.9"), 0), (QStringList{"other"}));

  struct Case {
    QString Index, Value;
    bool Holds;
  } cases[] = {{"3", "a", true}, {"3", "c", false}, {"0", "a", false}};
  for (const Case& c : cases)
    EXPECT_EQ(DeviceStore::VariableHolds("10.0.0.1", "1.3.6.1.2", c.Index, c.Value), c.Holds)
        << c.Index.toStdString() << " " << c.Value.toStdString();

  DeviceStore::DeleteVariable("10.0.0.1", "1.3.6.1.9");
  EXPECT_EQ(column(DeviceStore::Variables("10.0.0.1"), 2), (QStringList{"a", "c"}));
  EXPECT_EQ(column(DeviceStore::Variables("10.0.0.2"), 2), (QStringList{"other"}));
}

TEST_P(DeviceRows, AlarmPropertiesAndTheValuesBesideThem) {
  dba_.PropertySaveNew("10.0.0.1", "1.3.6.1.5", "0");
  dba_.PropertySave("10.0.0.1", "1.3.6.1.5", "0", "40", "AlarmHIHI", true);
  dba_.PropertySave("10.0.0.1", "1.3.6.1.5", "0", "5", "CrtAlarmState", true);
  dba_.PropertySaveNew("10.0.0.1", "1.3.6.1.6", "0");  // no value stored for it
  dba_.PropertyDstSaveNew("10.0.0.1", "1.3.6.1.7", "0", 2);
  dba_.PropertyDstSaveNew("10.0.0.1", "1.3.6.1.7", "0", 1);
  dba_.PropertyDstSave("10.0.0.1", "1.3.6.1.7", "0", 2, 3, "CrtAlarmState");
  dba_.PropertySaveNew("10.0.0.2", "1.3.6.1.5", "0");
  variable("10.0.0.1", "1.3.6.1.7", "0", "2");
  variable("10.0.0.1", "1.3.6.1.5", "0", "31");

  EXPECT_EQ(column(DeviceStore::AlarmStates(AlarmTable::Analog, "10.0.0.1"), 0), (QStringList{"1.3.6.1.5", "1.3.6.1.6"}));
  EXPECT_EQ(column(DeviceStore::CurrentStates(AlarmTable::Discrete, "10.0.0.1"), 0).size(), 2);
  EXPECT_EQ(column(DeviceStore::AnalogRow("10.0.0.1", "1.3.6.1.5", "0"), 0), (QStringList{"40"}));
  EXPECT_EQ(column(DeviceStore::AnalogRow("10.0.0.1", "1.3.6.1.5", "0"), 6), (QStringList{"5"}));
  EXPECT_EQ(column(DeviceStore::DiscreteRows("10.0.0.1", "1.3.6.1.7", "0"), 0).size(), 2);

  // Only parameters with a value; the discrete rows by their alarm value.
  const DbRows analog = DeviceStore::AnalogRowsWithValues("10.0.0.1");
  EXPECT_EQ(column(analog, 0), (QStringList{"1.3.6.1.5"}));
  EXPECT_EQ(column(analog, 7), (QStringList{"31"}));
  const DbRows discrete = DeviceStore::DiscreteRowsWithValues("10.0.0.1");
  EXPECT_EQ(column(discrete, 2), (QStringList{"1", "2"}));
  EXPECT_EQ(column(discrete, 3).last(), "3");
}

TEST_P(DeviceRows, EntitiesAndWhatARegistrationLeaves) {
  dba_.EntityPhySaveNew("10.0.0.1", 4, "receiver");
  dba_.EntityPhySaveNew("10.0.0.2", 5, "amplifier");
  EXPECT_TRUE(DeviceStore::HasEntity("10.0.0.1", 4));
  EXPECT_FALSE(DeviceStore::HasEntity("10.0.0.1", 5));
  EXPECT_EQ(column(DeviceStore::Entities("10.0.0.1"), 3), (QStringList{"receiver"}));
  EXPECT_EQ(column(DeviceStore::EveryEntity(), 1), (QStringList{"receiver", "amplifier"}));
  dba_.EntityPhySave("10.0.0.1", 4, "7", "PhyPos", true);
  EXPECT_EQ(column(DeviceStore::EntityPosition("10.0.0.1", 4), 0), (QStringList{"7"}));
  EXPECT_TRUE(DeviceStore::EntityPosition("10.0.0.2", 4).Rows.isEmpty());

  variable("10.0.0.1", "1.3.6.1.5", "0", "31");
  dba_.PropertySaveNew("10.0.0.1", "1.3.6.1.5", "0");
  dba_.PropertyDstSaveNew("10.0.0.1", "1.3.6.1.7", "0", 2);
  dba_.LogVariableSaveNew("10.0.0.1", "1.3.6.1.5", "0", 31);
  dba_.LogVariableSaveNew("10.0.0.1", "1.3.6.1.5", "0", 32);
  const qint32 id = dba_.LogTrapSaveNew("10.0.0.1", "1.3.6.1.5", "0", "31", 2, "high");
  dba_.CrtAlarmSaveNew("10.0.0.1", "1.3.6.1.5", "0", "31", 2, "high", id);
  EXPECT_EQ(column(DeviceStore::NewestSamples("10.0.0.1", "1.3.6.1.5", "0", 1), 0), (QStringList{"32"}));

  DeviceStore::DeleteLearntRows("10.0.0.1");
  for (const char* table : {"EntityPhy", "TrsVariable", "TrsProperty", "TrsPropertyDst"})
    EXPECT_EQ(count(table, "10.0.0.1"), 0) << table;
  for (const char* table : {"LogVariable", "LogTrap", "CrtAlarm"}) EXPECT_GT(count(table, "10.0.0.1"), 0) << table;
  EXPECT_EQ(count("EntityPhy", "10.0.0.2"), 1);
}

VELTRIM_INSTANTIATE_ENGINES(DeviceRows);

}  // namespace
