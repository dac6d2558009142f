// Lays out a station's network database for a running simulated network: the root
// "Network" with an area per family of direct transponders (a CMTS directly below the
// root), each direct device by its address (with its port unless 161), the head-end
// controllers with the transponders behind
// them keyed by their MACs, each node at its own place on the map. Every device waits
// to be registered, so the station's
// walk reads each one's objects on its first start. The schema is laid out by the
// station's own upgrade, which also takes the administrator of [FirstRun]. The database
// is the one the station's AppSet.INI names (DBSource), by default Veltrim.db in the folder.
//   hfcsim_station STATION_FOLDER RUN_JSON
// Refuses a database that already holds devices.
#include "DbConnection.h"
#include "QVADO2.h"
#include "StationContext.h"
#include "StationFolder.h"
#include "cIniFile.h"
#include "PrivateFiles.h"
#include "modDbUpgrade.h"
#include "RaisedError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <algorithm>
#include <cstdio>

namespace {

int fail(const QString& text) {
  std::fprintf(stderr, "hfcsim_station: %s\n", qPrintable(text));
  return 1;
}

// The map's places, in twips of the map picture: the root on top, its areas (and the
// CMTSs) below it, the areas' devices and the head-ends below them, the transponders
// behind a head-end at the bottom, ending under their head-end. Columns are far enough
// apart for an icon and its name; a map without a picture shows all of it at once.
struct Layout {
  static constexpr int kStep = 1800, kLeft = 900;
  static constexpr int kRow[] = {900, 2600, 4300, 6000};
  int next[4] = {kLeft, kLeft, kLeft, kLeft};
  QPoint Take(int row) {
    const QPoint p(next[row], kRow[row]);
    next[row] += kStep;
    return p;
  }
};

QString key(const QJsonObject& dev) {
  const QString address = dev.value("address").toString();
  const int port = dev.value("port").toInt(161);
  return port == 161 ? address : address + QLatin1Char(':') + QString::number(port);
}

}  // namespace

int main(int argc, char** argv) {
  // The database it lays out is the station's: its owner's alone, as the program keeps it.
  PrivateFiles::UseOwnerOnlyModes();
  QCoreApplication app(argc, argv);
  StationContext station;
  const QStringList args = app.arguments();
  if (args.size() != 3) return fail("usage: hfcsim_station STATION_FOLDER RUN_JSON");
  const QString folder = QDir(args[1]).absolutePath();
  QFile runFile(args[2]);
  if (!runFile.open(QIODevice::ReadOnly)) return fail("cannot read " + args[2]);
  const QJsonObject run = QJsonDocument::fromJson(runFile.readAll()).object();
  const QJsonArray devices = run.value("devices").toArray();
  if (devices.isEmpty()) return fail(args[2] + " lists no devices");

  StationFolder::SetAppPath(folder);
  gIniFile().FileName = QDir(folder).filePath("AppSet.INI");
  DbConnection& db = gADO().Connection();
  int next = 10;  // directory numbers of the devices' nodes
  try {
    // The network database the station's AppSet.INI names: its own file, or a
    // PostgreSQL database.
    ConADO settings(db);
    ApplyDbSourceSettings(gIniFile(), settings);
    DbSource src;
    if (settings.Engine == QLatin1String("QPSQL")) {
      src.Engine = settings.Engine;
      src.Host = settings.Host;
      src.Port = settings.Port;
      src.Database = settings.Database;
      src.User = settings.LoginName;
      src.Password = settings.LoginPassword;
    } else {
      src.FilePath = QDir(settings.DBPath).filePath("Veltrim.db");
    }
    db.Open(src, true);
    UpgradeDatabase(db, gIniFile());
    if (db.Select("SELECT COUNT(*) FROM TrsInfo").Rows[0][0].toInt() > 0)
      return fail("the station's database holds devices already");
    const QString read = run.value("readCommunity").toString("public");
    const QString write = run.value("writeCommunity").toString("private");
    auto node = [&](int id, const QString& name, int parent, int type, const QPoint& at) {
      db.Execute("INSERT INTO DirInfo (DirID, DirName, ParentID, DirType, CoordX, CoordY) VALUES (?, ?, ?, ?, ?, ?)",
                 {id, name, parent, type, at.x(), at.y()});
    };
    // A direct device starts off line until the reachability test hears it; one behind
    // the controller on line, so that its walk starts and the controller's answers
    // (error 14 for one that is not there) decide. A head-end is never walked: it is
    // registered from the start, as the station makes one it adds.
    auto device = [&](const QString& k, const QString& heip, const QJsonObject& dev, int dirId, int typeId,
                      const QString& address, int downFlag = 1) {
      db.Execute("INSERT INTO TrsInfo (TrsIndex, HEIP, LogicID, SysName, MIBType, TypeID, UseState, SerialNo, DownFlag, "
                 "DirID, MacAddress, IPAddress, CommunityRead, CommunityWrite, LocalAddress, TrsIdInHe, IsUseSysName) "
                 "VALUES (?, ?, ?, ?, 0, ?, ?, '', ?, ?, ?, ?, ?, ?, '0.0.0.0', 0, 0)",
                 {k, heip, dev.value("logicalId").toString(), dev.value("logicalId").toString(), typeId,
                  heip.isEmpty() ? 0 : 1, downFlag, dirId, dev.value("mac").toString(), address, read, write});
    };
    db.BeginTrans();
    // The station's default communities: what it asks the head-ends' own objects with.
    for (const auto& [name, value] : {std::pair{"SnmpCommunity0", read}, std::pair{"SnmpCommunity1", write}})
      db.Execute("INSERT INTO CommInfo (CommName, CommValue) VALUES (?, ?) "
                 "ON CONFLICT (CommName) DO UPDATE SET CommValue = excluded.CommValue",
                 {QString::fromLatin1(name), value});
    Layout map;
    // Each area above the middle of its devices.
    int areaDevices[2] = {0, 0};
    for (const auto& v : devices) {
      const QString kind = v.toObject().value("kind").toString();
      if (kind != QLatin1String("hec") && kind != QLatin1String("cmts"))
        ++areaDevices[kind == QLatin1String("scte-node") ? 0 : 1];
    }
    node(1, "Network", 0, 2, QPoint(Layout::kLeft + 2 * Layout::kStep, Layout::kRow[0]));
    const auto areaAt = [&](int before, int count) {
      return QPoint(qRound(Layout::kLeft + (before + (std::max(count, 1) - 1) / 2.0) * Layout::kStep), Layout::kRow[1]);
    };
    node(2, "SCTE HMS", 1, 1, areaAt(0, areaDevices[0]));
    node(3, "NSCRTV", 1, 1, areaAt(std::max(areaDevices[0], 1), areaDevices[1]));
    map.next[1] = areaAt(std::max(areaDevices[0], 1) + std::max(areaDevices[1], 1), 1).x();
    // Row 2 in the order the network lists its devices (areas' devices, then head-ends).
    for (const auto& v : devices) {
      const QJsonObject dev = v.toObject();
      const int id = next++;
      if (dev.value("kind").toString() == QLatin1String("hec")) {
        const QString he = key(dev);
        const QPoint at = map.Take(2);
        node(id, he, 1, 4, at);
        device(he, QString(), dev, id, 10, QString(), 0);
        db.Execute("INSERT INTO HEInfo (HEIP, Segment, HEMask, Version) VALUES (?, '127.0.0.0', '255.0.0.0', '')", {he});
        const QJsonArray behind = dev.value("transponders").toArray();
        map.next[3] = std::max(map.next[3], at.x() - (static_cast<int>(behind.size()) - 1) * Layout::kStep);
        for (const auto& tv : behind) {
          const QJsonObject t = tv.toObject();
          const QString mac = QStringLiteral("0X") + t.value("mac").toString().toUpper();
          const int tid = next++;
          node(tid, mac, id, 6, map.Take(3));
          device(mac, he, t, tid, 1, t.value("address").toString());
        }
      } else if (dev.value("kind").toString() == QLatin1String("cmts")) {
        // A CMTS (type 29) below the root; its channels come with its first walk.
        node(id, key(dev), 1, 6, map.Take(1));
        device(key(dev), QString(), dev, id, 29, QString());
      } else {
        const int parent = dev.value("kind").toString() == QLatin1String("scte-node") ? 2 : 3;
        node(id, key(dev), parent, 6, map.Take(2));
        device(key(dev), QString(), dev, id, 1, QString());
      }
    }
    db.CommitTrans();
    db.Close();
  } catch (const RaisedError& e) {
    return fail(e.Description);
  }
  std::printf("station %s: %lld devices of the simulated network\n", qPrintable(folder),
              static_cast<long long>(next - 10));
  return 0;
}
