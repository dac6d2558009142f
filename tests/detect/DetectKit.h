#pragma once
// Shared pieces of the detection tool's tests: the tool's dictionary registered once,
// a temporary folder for Sondrel.ini, and the tool's defaults before every test.
#include "cMIBInfos.h"
#include "cRoot.h"
#include "modlanguage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace detectkit {

inline void RegisterOnce() {
  static bool done = false;
  if (done) return;
  gLanguage = 2;
  sondrel::RegisterTrapTableMibs();
  sondrel::RegisterTrapEnableEnums();
  done = true;
}

// The tool as it starts: dictionary, settings from an empty folder.
class Tool : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterOnce();
    sondrel::gCommunityRead.clear();
    sondrel::gCommunityWrite.clear();
    sondrel::gDetectSettings() = sondrel::DetectSettings();
    sondrel::LoadSettings(dir.path());
  }
  QString Ini() const {
    QFile f(QDir(dir.path()).filePath("Sondrel.ini"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  QTemporaryDir dir;
};

}  // namespace detectkit

#include "CommandRunner.h"
#include "Manager.h"
#include "SoundService.h"
#include "TestSupport.h"
#include "cSnmp.h"
#include "modPublicFunction.h"
#include "modSnmpPack.h"

#include <QElapsedTimer>
#include <cstring>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace detectkit {

// A datagram with the request layout (request-id, error-status, 0, bindings), any PDU tag.
inline QByteArray Datagram(qint32 pdu, qint32 id, const std::vector<cSnmpVariablePtr>& vars,
                           qint32 errorStatus = 0, const QString& community = QStringLiteral("public")) {
  cSnmpVariableS list;
  for (const auto& v : vars) list.Add(v);
  QByteArray body = EncodeSequence(EncodeTlv(QString::number(id), 2) + EncodeTlv(QString::number(errorStatus), 2) +
                                   EncodeTlv(QStringLiteral("0"), 2) + EncodeVarBindList(list));
  body[0] = static_cast<char>(pdu);
  return EncodeSequence(EncodeTlv(QStringLiteral("0"), 2) + EncodeTlv(StringToHex(community), 4) + body);
}

// A report trap of a family from a device.
inline QByteArray ReportTrap(qint32 family, const QString& mac, qint32 generic = 6, qint32 specific = 1,
                             const QString& sysName = QStringLiteral("node"), const QString& enterprise = {}) {
  const sondrel::IpFamilyOids& f = sondrel::FamilyOids(family);
  cSnmpVariableS list;
  list.Add(MakeSnmpVariable(f.IpAddress, 64, "10.0.0.5"));
  list.Add(MakeSnmpVariable(f.Mask, 2, "24"));
  list.Add(MakeSnmpVariable(f.Gateway, 64, "10.0.0.1"));
  list.Add(MakeSnmpVariable(f.Mac, 4, mac));
  list.Add(MakeSnmpVariable(sondrel::kSysDescrOid, 4, StringToHex("HFC node")));
  if (!sysName.isEmpty()) list.Add(MakeSnmpVariable(sondrel::kSysNameOid, 4, StringToHex(sysName)));
  QByteArray pdu = EncodeSequence(EncodeTlv(enterprise.isEmpty() ? f.ReportEnterprise : enterprise, 6) +
                                  EncodeTlv("10.0.0.5", 64) + EncodeTlv(QString::number(generic), 2) +
                                  EncodeTlv(QString::number(specific), 2) + EncodeTlv("100", 67) +
                                  EncodeVarBindList(list));
  pdu[0] = char(0xA4);
  return EncodeSequence(EncodeTlv("0", 2) + EncodeTlv(StringToHex("public"), 4) + pdu);
}

// A routing table in the kernel's text form: 10.0.0.0/24 on eth0, default via 10.0.0.1,
// and a second router 10.0.0.254 for 192.168.7.0/24.
class RouteTable {
 public:
  RouteTable() {
    QFile f(dir.filePath("route"));
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write("Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n");
    auto row = [&](const char* dest, const char* gateway, const char* flags, const char* mask) {
      f.write(QStringLiteral("eth0\t%1\t%2\t%3\t0\t0\t100\t%4\t0\t0\t0\n")
                  .arg(hex(dest), hex(gateway), flags, hex(mask))
                  .toLatin1());
    };
    row("0.0.0.0", "10.0.0.1", "0003", "0.0.0.0");
    row("10.0.0.0", "0.0.0.0", "0001", "255.255.255.0");
    row("192.168.7.0", "10.0.0.254", "0003", "255.255.255.0");
  }
  QString Path() const { return dir.filePath("route"); }

 private:
  // The kernel's form: the address's bytes read as one number of this host's order.
  static QString hex(const char* dotted) {
    unsigned char b[4];
    const QStringList parts = QString::fromLatin1(dotted).split('.');
    for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(parts[i].toInt());
    quint32 v = 0;
    std::memcpy(&v, b, 4);
    return QStringLiteral("%1").arg(v, 8, 16, QLatin1Char('0')).toUpper();
  }
  QTemporaryDir dir;
};

// Records the tones instead of sounding them.
class Tones : public ToneSink {
 public:
  void PlayTone(int frequency, int durationMs) override { played.push_back({frequency, durationMs}); }
  std::vector<std::pair<int, int>> played;

 private:
  ScopedService<ToneSink> installed_{this};
};

using testsupport::WaitUntil;

// Runs the loop for a while, whatever happens.
inline void Pause(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Records every command instead of running it; "ip route get" answers with a route,
// "ip neigh show" with the neighbour table's lines.
class Recording : public CommandRunner {
 public:
  Recording() { previous_ = CommandRunner::Install(this); }
  ~Recording() override { CommandRunner::Install(previous_); }
  CommandResult Run(const QString& program, const QStringList& arguments) override {
    runs.push_back(QStringList{program} + arguments);
    CommandResult r;
    r.Started = true;
    r.ExitCode = 0;
    if (arguments.value(0) == "route") r.Output = routeOutput;
    if (arguments.value(0) == "neigh" && arguments.value(1) == "show") r.Output = neighOutput;
    return r;
  }
  std::vector<QStringList> runs;
  QString routeOutput = "10.0.0.5 dev eth0 src 10.0.0.2 uid 0";
  QString neighOutput;

 private:
  CommandRunner* previous_ = nullptr;
};

}  // namespace detectkit
