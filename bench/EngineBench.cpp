#include "EngineBench.h"

#include "DbConnection.h"
#include "EngineOptions.h"
#include "QVADO2.h"
#include "cCrtInfo.h"
#include "cDba.h"
#include "cHEInfos.h"
#include "cMIBInfos.h"
#include "cTrsInfos.h"
#include "modDbUpgrade.h"

#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int kPerAgent = 125;  // snmpd listens on at most 128 addresses
}

EngineBench::EngineBench(int ports, int basePort, const QString& access) : basePort_(basePort) {
  for (int first = 0; first < ports; first += kPerAgent) {
    QStringList addresses;
    for (int i = first; i < std::min(ports, first + kPerAgent); ++i)
      addresses << QStringLiteral("udp:127.0.0.1:%1").arg(basePort + i);
    QFile conf(dir_.filePath(QStringLiteral("snmpd%1.conf").arg(first)));
    conf.open(QIODevice::WriteOnly);
    conf.write((QStringLiteral("agentaddress %1\n").arg(addresses.join(',')) + access).toUtf8());
    conf.close();
    auto snmpd = std::make_unique<QProcess>();
    snmpd->start(QStringLiteral("snmpd"),
                 {"-f", "-Lf", dir_.filePath("snmpd.log"), "-C", "-c", conf.fileName(), "-p",
                  dir_.filePath(QStringLiteral("snmpd%1.pid").arg(first)), "-M", "/dev/null", "-m", ""});
    if (!snmpd->waitForStarted(5000)) {
      std::fprintf(stderr, "snmpd did not start\n");
      started_ = false;
      return;
    }
    agents_.push_back(std::move(snmpd));
  }
  QThread::msleep(1500);

  DbConnection& conn = gADO().Connection();
  DbSource src;
  src.FilePath = dir_.filePath("net.db");
  conn.Open(src, true);
  UpgradeDatabase(conn, AdminSeed{});
}

EngineBench::~EngineBench() {
  gCrtInfo().RegTrs.reset();
  gHEInfos().Clear();
  gTrsInfos().Clear();
  gADO().Connection().Close();
  for (auto& snmpd : agents_) {
    snmpd->terminate();
    snmpd->waitForFinished(5000);
  }
}

QString EngineBench::HeadEnd(int h) { return QStringLiteral("127.0.0.2:%1").arg(30000 + h); }

SnmpEngine& EngineBench::StartEngine(int headEnds) {
  EngineOptions o;
  o.SnmpSetting = [](const QString& key, const QString& dflt) {
    if (key == QLatin1String("LocalPort")) return QStringLiteral("0");
    return dflt;
  };
  o.AddressingMode = [] { return AccessMode::OwnAddress; };
  o.ReadCommunity = [] { return QStringLiteral("public"); };
  engine_ = std::make_unique<SnmpEngine>(o);
  engine_->Load();
  for (int h = 0; h < headEnds; ++h) gHEInfos().Add(HeadEnd(h));
  return *engine_;
}

TrsPtr EngineBench::AddDevice(int i, const QString& headEnd, qint32 downFlag) {
  TrsPtr t = gTrsInfos().Add(QStringLiteral("127.0.0.1:%1").arg(basePort_ + i));
  t->HEIP = headEnd;
  t->CommunityRead = QStringLiteral("public");
  t->isOnline = true;
  t->DownFlag = downFlag;
  gDba().TrsSaveNew(*t);
  return t;
}

void EngineBench::AddObject(const QString& oid, qint32 dataType) {
  cMIBInfo* m = gMIBInfos().Add(oid);
  m->DataType = dataType;
  m->IsActive = true;
}
