#include "BenchNetwork.h"

#include "DbConnection.h"
#include "RaisedError.h"
#include "modDbUpgrade.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

namespace {

// One statement prepared once and run for every row.
class Inserter {
 public:
  Inserter(DbConnection& conn, const QString& sql) : q_(conn.Database()) {
    if (!q_.prepare(sql)) fail();
  }
  void Run(const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i) q_.bindValue(i, values[i]);
    if (!q_.exec()) fail();
  }

 private:
  [[noreturn]] void fail() { throw RaisedError(kErrProvider, QStringLiteral("BenchNetwork"), q_.lastError().text()); }
  QSqlQuery q_;
};

QString heip(int h) { return QStringLiteral("10.%1.%2.1").arg(h / 200).arg(h % 200); }
QString mac(int n) { return QStringLiteral("0X0011%1").arg(n, 8, 16, QLatin1Char('0')).toUpper(); }

}  // namespace

QString BenchHeadEnd(int h) { return heip(h); }

void GenerateBenchNetwork(const QString& folder, const BenchNetworkSize& size) {
  const QString path = QDir(folder).filePath(QStringLiteral("Veltrim.db"));
  QFile::remove(path);
  DbConnection conn;
  DbSource source;
  source.FilePath = path;
  conn.Open(source, true);
  FillBenchNetwork(conn, size);
  conn.Close();
}

void FillBenchNetwork(DbConnection& conn, const BenchNetworkSize& size) {
  UpgradeDatabase(conn, AdminSeed{});
  conn.BeginTrans();

  // Directory: 1 root, sub-head-ends below it, areas below those; then one node per
  // head-end below an area, and one per transponder below its head-end's node.
  Inserter dir(conn, QStringLiteral("INSERT INTO DirInfo (DirID, DirName, ParentID, CoordX, CoordY, Map, DirType) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?)"));
  const int subHeadEnds = std::max(1, size.Directories / 30);
  for (int id = 1; id <= size.Directories; ++id) {
    const int parent = id == 1 ? 0 : id <= 1 + subHeadEnds ? 1 : 2 + (id % subHeadEnds);
    const int kind = id == 1 ? 2 : id <= 1 + subHeadEnds ? 3 : 1;
    dir.Run({id, QStringLiteral("Area %1").arg(id), parent, 240.0 * (id % 40), 180.0 * (id % 30),
             kind == 1 ? QString() : QStringLiteral("map%1.png").arg(id), kind});
  }

  Inserter he(conn, QStringLiteral("INSERT INTO HEInfo (HEIP, Segment, HEMask, Version, LocalMask, DefaultGateway, "
                                   "TrapIP, RfChannelDvcIp, RfChannelDvcPort, RfChannelDvcCommunity) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  Inserter trs(conn, QStringLiteral("INSERT INTO TrsInfo (TrsIndex, HEIP, LogicID, SysName, MIBType, TypeID, "
                                    "UseState, VerName, SerialNo, LastOID, DownFlag, DirID, Remark, MacAddress, "
                                    "IPAddress, CommunityRead, CommunityWrite, LocalAddress, TrsIdInHe, "
                                    "IsUseSysName, MainFactory, Comport) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  QStringList keys;
  int nextDir = size.Directories + 1;
  std::vector<int> heNode(static_cast<size_t>(size.HeadEnds));
  for (int h = 0; h < size.HeadEnds; ++h) {
    const QString key = heip(h);
    he.Run({key, QStringLiteral("172.%1.%2.0").arg(16 + h / 256).arg(h % 256), QStringLiteral("255.255.255.0"),
            QStringLiteral("HEC 2.1"), QStringLiteral("255.255.255.0"), QStringLiteral("10.0.0.254"),
            QStringLiteral("10.0.0.100"), QStringLiteral("172.%1.%2.9").arg(16 + h / 256).arg(h % 256), 161,
            QStringLiteral("public")});
    heNode[static_cast<size_t>(h)] = nextDir;
    dir.Run({nextDir, key, 2 + subHeadEnds + (h % std::max(1, size.Directories - 1 - subHeadEnds)), 100.0, 100.0,
             QString(), 4});
    trs.Run({key, QString(), QStringLiteral("HE%1").arg(h), QStringLiteral("Head-end %1").arg(h), 2, 10, 1,
             QStringLiteral("HEC"), QStringLiteral("SN-HE-%1").arg(h), QString(), 0, nextDir, QString(),
             QStringLiteral("0011AA%1").arg(h, 6, 16, QLatin1Char('0')).toUpper(), key, QStringLiteral("public"),
             QStringLiteral("private"), key, 0, 1, QStringLiteral("Maker"), 0});
    keys << key;
    ++nextDir;
  }
  const int transponders = size.Devices - size.HeadEnds;
  for (int n = 0; n < transponders; ++n) {
    const int h = n % std::max(1, size.HeadEnds);
    const QString key = mac(n);
    dir.Run({nextDir, key, heNode[static_cast<size_t>(h)], 20.0 * (n % 50), 20.0 * (n % 37), QString(), 6});
    trs.Run({key, heip(h), QStringLiteral("L%1").arg(n), QStringLiteral("Node %1").arg(n), 2, 2 + n % 8,
             (n % 5 == 0) ? 4 : 1, QStringLiteral("FN-8000"), QStringLiteral("SN%1").arg(n),
             QStringLiteral("1.3.6.1.4.1.17409.1.3.3.2.2.1.5"), n % 97 == 0 ? 1 : 0, nextDir,
             QStringLiteral("pole %1").arg(n), key.mid(2),
             QStringLiteral("172.%1.%2.%3").arg(16 + h / 256).arg(h % 256).arg(10 + n / size.HeadEnds % 240),
             QStringLiteral("public"), QStringLiteral("private"), QStringLiteral("0.0.0.0"), n / size.HeadEnds + 1,
             1, QStringLiteral("Maker"), 0});
    keys << key;
    ++nextDir;
  }

  Inserter var(conn, QStringLiteral("INSERT INTO TrsVariable (TrsIndex, OID, \"Index\", EValue, ReceiveTime) "
                                    "VALUES (?, ?, ?, ?, ?)"));
  for (int v = 0; v < size.Variables && !keys.isEmpty(); ++v) {
    var.Run({keys[v % keys.size()], QStringLiteral("1.3.6.1.4.1.17409.1.3.3.2.2.1.%1").arg(v / keys.size() % 40 + 1),
             QStringLiteral("%1").arg(v / keys.size() / 40), QString::number(v % 1000 - 300),
             QStringLiteral("2026-12-01 08:00:00")});
  }
  conn.CommitTrans();
}
