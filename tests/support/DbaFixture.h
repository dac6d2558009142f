#pragma once
// A network database made by the upgrade, opened on gADO's shared connection, for the
// writer tests on each engine.
#include "DbConnection.h"
#include "QVADO2.h"
#include "TestSupport.h"
#include "modDbUpgrade.h"

#include <QSqlDatabase>
#include <QTemporaryDir>

class NetworkDb : public ::testing::TestWithParam<std::string> {
 protected:
  // Qt's database registry must outlive the shared connection: it is made before gADO
  // (which a derived fixture's members may already reach).
  NetworkDb() { QSqlDatabase::contains(QString()); }
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    source_ = testsupport::NewSource(GetParam(), dir_);
    conn().Open(source_, true);
    UpgradeDatabase(conn(), AdminSeed{});
  }
  void TearDown() override { conn().Close(); }
  static DbConnection& conn() { return gADO().Connection(); }
  QVariant one(const QString& sql, const QVariantList& params = {}) {
    const DbRows r = conn().Select(sql, params);
    return r.Rows.isEmpty() ? QVariant() : r.Rows[0][0];
  }
  int count(const QString& sqlFromWhere, const QVariantList& params = {}) {
    return one("SELECT COUNT(*) FROM " + sqlFromWhere, params).toInt();
  }

  QTemporaryDir dir_;
  DbSource source_;
};
