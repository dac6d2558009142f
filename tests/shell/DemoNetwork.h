#pragma once
// A station on the demo network of tools/hfcsim/demo.json as its database holds it
// once every device is registered: the root "Network" with the areas East (node1,
// node2) and West (rx1, rx2), the head-end hec1 with t1, t2 and t3 behind it (t3 off
// line), rx1 in major alarm and t3's link-down alarm unhandled. The fixture gives each
// test a station folder with the built texts, its own AppSet.INI and that database on
// gADO's connection, on each engine, with the model loaded from it.
#include "../model/ModelFixture.h"
#include "IniStore.h"
#include "StationFolder.h"
#include "WindowChecks.h"
#include "cIniFile.h"
#include "cStationOptions.h"
#include "modLoadModel.h"

#include <QDir>
#include <QFile>

namespace shelltest {

struct DemoDevice {
  const char* key;
  qint32 dirId, parentDir, dirType;
  const char* heip;
  const char* logicId;
  const char* mac;
  const char* address;  // the address of a device keyed by its MAC
  qint32 mibType, useState;
};

// UseState: NeStatus plus 1 on line (3: on line with a major alarm; 0: off line).
inline const std::vector<DemoDevice>& DemoDevices() {
  static const std::vector<DemoDevice> devices = {
      {"127.0.0.11", 11, 2, 6, "", "Node East 1", "00A0C9100011", "", 1, 1},
      {"127.0.0.12", 12, 2, 6, "", "Node East 2", "00A0C9100012", "", 1, 1},
      {"127.0.0.13", 13, 3, 6, "", "Receiver West 1", "00A0C9100013", "", 2, 3},
      {"127.0.0.14", 14, 3, 6, "", "Receiver West 2", "00A0C9100014", "", 2, 1},
      {"127.0.0.20", 20, 1, 4, "", "Head-end North", "", "", 2, 1},
      {"0X00A0C9100021", 21, 20, 6, "127.0.0.20", "North Rx 1", "00A0C9100021", "127.0.0.21", 2, 1},
      {"0X00A0C9100022", 22, 20, 6, "127.0.0.20", "North Node 2", "00A0C9100022", "127.0.0.22", 1, 1},
      {"0X00A0C9100023", 23, 20, 6, "127.0.0.20", "North Rx 3", "00A0C9100023", "127.0.0.23", 2, 0},
  };
  return devices;
}

inline void WriteDemoNetwork(DbConnection& db) {
  for (const auto& [id, name, parent, type] : std::vector<std::tuple<int, const char*, int, int>>{
           {1, "Network", 0, 2}, {2, "East", 1, 1}, {3, "West", 1, 1}})
    db.Execute(QStringLiteral("INSERT INTO DirInfo (DirID, DirName, ParentID, DirType) VALUES (?, ?, ?, ?)"),
               {id, QString::fromUtf8(name), parent, type});
  for (const DemoDevice& d : DemoDevices()) {
    db.Execute(QStringLiteral("INSERT INTO DirInfo (DirID, DirName, ParentID, DirType) VALUES (?, ?, ?, ?)"),
               {d.dirId, QLatin1String(d.key), d.parentDir, d.dirType});
    db.Execute(QStringLiteral("INSERT INTO TrsInfo (TrsIndex, HEIP, LogicID, SysName, MIBType, TypeID, UseState, "
                              "SerialNo, DownFlag, DirID, MacAddress, IPAddress, CommunityRead, CommunityWrite, "
                              "LocalAddress, TrsIdInHe, IsUseSysName) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 'public', 'private', '0.0.0.0', 0, 0)"),
               {QLatin1String(d.key), QLatin1String(d.heip), QLatin1String(d.logicId), QLatin1String(d.logicId),
                d.mibType, d.dirType == 4 ? 10 : 1, d.useState, QStringLiteral("SN%1").arg(d.dirId), d.dirId, QLatin1String(d.mac),
                QLatin1String(d.address)});
  }
  db.Execute(QStringLiteral("INSERT INTO HEInfo (HEIP, Segment, HEMask, Version) "
                            "VALUES ('127.0.0.20', '127.0.0.0', '255.255.255.0', 'V2.1')"));
  const QString now = db.NowExpr();
  for (const auto& [key, oid, value, state, text] :
       std::vector<std::tuple<const char*, const char*, const char*, int, const char*>>{
           {"127.0.0.13", "1.3.6.1.4.1.17409.1.3.1.13", "70", 2, "Temperature"},
           {"0X00A0C9100023", "1.3.6.1.6.3.1.1.5.3", "2", 6, "Link down"}}) {
    // Both alarms are open: no recovery time.
    db.Execute(QStringLiteral("INSERT INTO LogTrap (TrsIndex, OID, \"Index\", EValue, AlarmState, OccTime, "
                              "Message, IsHandel) VALUES (?, ?, '', ?, ?, %1, ?, 0)")
                   .arg(now),
               {QLatin1String(key), QLatin1String(oid), QLatin1String(value), state, QLatin1String(text)});
    const QVariant id = db.Select(QStringLiteral("SELECT MAX(LogId) FROM LogTrap")).Rows[0][0];
    db.Execute(QStringLiteral("INSERT INTO CrtAlarm (TrsIndex, OID, \"Index\", EValue, AlarmState, OccTime, Message, "
                              "LogTrapID) VALUES (?, ?, '', ?, ?, %1, ?, ?)")
                   .arg(now),
               {QLatin1String(key), QLatin1String(oid), QLatin1String(value), state, QLatin1String(text), id});
  }
}

class DemoStation : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    modeltest::ModelDb::SetUp();
    windowchecks::LoadBuiltTexts();
    for (const char* f : {"Language.db", "SysInfo.db"})
      QFile::copy(testsupport::BuiltStation() + "/" + f, QDir(dir_.path()).filePath(QLatin1String(f)));
    StationFolder::SetAppPath(dir_.path());
    iniBefore_ = gIniFile().FileName;
    gIniFile().FileName = QDir(dir_.path()).filePath(QStringLiteral("AppSet.INI"));
    gStationOptions().Unload();
    gLanguage = 2;
    WriteDemoNetwork(conn());
    // The two device types the demo network uses.
    for (const auto& [id, icon, cn, en] : std::vector<std::tuple<qint16, const char*, const char*, const char*>>{
             {1, "Trs", "应答器", "Transponder"}, {10, "HE", "前端控制器", "Head-end controller"}}) {
      auto type = gTrsTypeS().Add(id);
      type->Icon = QLatin1String(icon);
      type->TypeNameCn = QString::fromUtf8(cn);
      type->TypeNameEn = QLatin1String(en);
    }
    LoadHeInfos();
    LoadTrsInfos();
    LoadDirInfos();
  }
  void TearDown() override {
    gStationOptions().Unload();
    gIniFile().FileName = iniBefore_;
    StationFolder::SetAppPath(testsupport::BuiltStation());
    gLanguage = 2;
    modeltest::ModelDb::TearDown();
  }
  void SetIni(const QString& section, const QString& key, const QString& value) {
    IniStore::WriteProfileString(gIniFile().FileName, section, key, value);
  }
  QString iniBefore_;
};

}  // namespace shelltest
