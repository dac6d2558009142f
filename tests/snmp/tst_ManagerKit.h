#pragma once
// Shared pieces of the transport tests: a temporary station folder with the language
// texts loaded, an event recorder for Manager, datagram builders and bounded waits.
#include "Manager.h"
#include "StationFolder.h"
#include "TestSupport.h"
#include "cSnmpMessage.h"
#include "modPublicFunction.h"
#include "modSnmpPack.h"
#include "modlanguage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kit {

// A fresh station folder per test; the texts come from the built Language.db.
class Station {
 public:
  Station() {
    StationFolder::SetAppPath(testsupport::BuiltStation());
    static bool loaded = false;
    if (!loaded) {
      LoadLanguageTable(QStringLiteral("Veltrim"), gAppLanguages());
      loaded = true;
    }
    gLanguage = 2;
    StationFolder::SetAppPath(dir.path());
  }
  ~Station() { StationFolder::SetAppPath(testsupport::BuiltStation()); }
  QString File(const QString& name) const { return dir.filePath(name); }
  QByteArray Read(const QString& name) const {
    QFile f(File(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QStringList Lines(const QString& name) const {
    QStringList lines = QString::fromUtf8(Read(name)).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  QTemporaryDir dir;
};

// One recorded event: its name, the pump tick it came on, and what Message held.
struct Event {
  std::string Name;
  int Tick = 0;
  cSnmpMessage Message;
  qint32 Number = 0;
  QString Text1, Text2;
  bool Flag = false;
};

class Recorder {
 public:
  explicit Recorder(Manager& m) : m_(m) {
    auto add = [this](const char* name) {
      return [this, name]() { push(name); };
    };
    QObject::connect(&m, &Manager::Response, add("Response"));
    QObject::connect(&m, qOverload<const cSnmpMessage&>(&Manager::Send), add("Send"));
    QObject::connect(&m, &Manager::Trap, add("Trap"));
    QObject::connect(&m, &Manager::TrapV2, add("TrapV2"));
    QObject::connect(&m, &Manager::TimeOut, add("TimeOut"));
    QObject::connect(&m, &Manager::Retry, add("Retry"));
    QObject::connect(&m, &Manager::RemotePortFail, add("RemotePortFail"));
    QObject::connect(&m, &Manager::Withdrawn, add("Withdrawn"));
    QObject::connect(&m, &Manager::Error, [this](qint32 n, const QString& d, const QString& s) {
      push("Error").Number = n;
      events.back().Text1 = d;
      events.back().Text2 = s;
    });
    QObject::connect(&m, &Manager::PortBading, [this](qint32 port, bool state) {
      push("PortBading").Number = port;
      events.back().Flag = state;
    });
    QObject::connect(&m, &Manager::SockInfo,
                     [this](bool isSend, const QString& address, const QString& hex) {
                       push("SockInfo").Flag = isSend;
                       events.back().Text1 = address;
                       events.back().Text2 = hex;
                     });
  }
  Event& push(const char* name) {
    events.push_back(Event{name, tick, m_.Message, 0, {}, {}, false});
    if (onEvent) onEvent(events.back());
    return events.back();
  }
  std::vector<std::string> Names(bool withSockInfo = false) const {
    std::vector<std::string> out;
    for (const Event& e : events)
      if (withSockInfo || e.Name != "SockInfo") out.push_back(e.Name);
    return out;
  }
  std::vector<int> Ticks(const std::string& name) const {
    std::vector<int> out;
    for (const Event& e : events)
      if (e.Name == name) out.push_back(e.Tick);
    return out;
  }
  int Count(const std::string& name) const { return static_cast<int>(Ticks(name).size()); }
  const Event* Last(const std::string& name) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->Name == name) return &*it;
    return nullptr;
  }
  // Drives the pump n ticks, numbering them.
  void Run(int n) {
    for (int i = 0; i < n; ++i) {
      m_.tick();
      ++tick;
    }
  }

  std::vector<Event> events;
  int tick = 0;
  std::function<void(Event&)> onEvent;

 private:
  Manager& m_;
};

// Fills the manager's Message as a caller does before Send.
inline void FillRequest(cSnmpMessage& m, const QString& ip, qint32 port,
                        const QString& oid = QStringLiteral("1.3.6.1.2.1.1.5.0"),
                        const QString& community = QStringLiteral("public"), qint32 pdu = 160,
                        const QString& tag = {}) {
  m.Reset();
  m.RemoteIP = ip;
  m.RemotePort = port;
  m.Community = StringToHex(community);
  m.SnmpCommandType = pdu;
  m.Tag = tag;
  m.Variables->Add(MakeSnmpVariable(oid));
}

// A whole datagram with the request layout (request-id, 0, 0, bindings) and any PDU tag.
inline QByteArray Datagram(qint32 pdu, qint32 id, const QString& community,
                           const std::vector<cSnmpVariablePtr>& vars) {
  cSnmpMessage m;
  m.SnmpCommandType = pdu;
  m.ID = id;
  m.Community = StringToHex(community);
  for (const auto& v : vars) m.Variables->Add(v);
  return EncodeMessage(m);
}

// A GetResponse carrying one OCTET STRING value.
inline QByteArray Answer(qint32 id, const QString& oid = QStringLiteral("1.3.6.1.2.1.1.5.0"),
                         const QString& community = QStringLiteral("public")) {
  return Datagram(162, id, community, {MakeSnmpVariable(oid, 4, StringToHex(QStringLiteral("node")))});
}

// An SNMPv1 trap datagram.
inline QByteArray TrapV1(const QString& enterprise, const QString& agent, qint32 generic,
                         qint32 specific, qint32 upTime,
                         const std::vector<cSnmpVariablePtr>& vars,
                         const QString& community = QStringLiteral("public")) {
  cSnmpVariableS list;
  for (const auto& v : vars) list.Add(v);
  QByteArray pdu = EncodeSequence(EncodeTlv(enterprise, 6) + EncodeTlv(agent, 64) +
                                  EncodeTlv(QString::number(generic), 2) +
                                  EncodeTlv(QString::number(specific), 2) +
                                  EncodeTlv(QString::number(upTime), 67) + EncodeVarBindList(list));
  pdu[0] = char(0xA4);
  return EncodeSequence(EncodeTlv(QStringLiteral("0"), 2) +
                        EncodeTlv(StringToHex(community), 4) + pdu);
}

using testsupport::WaitUntil;

// A loopback port nobody holds at this moment.
inline quint16 FreePort() {
  QUdpSocket s;
  s.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress);
  return s.localPort();
}

// The text of a log line after its stamp.
inline QString Body(const QString& line) {
  const int close = line.indexOf(QStringLiteral("] "));
  return close < 0 ? line : line.mid(close + 2);
}

}  // namespace kit

namespace kit {

// Runs a net-snmp tool to its end while the event loop goes on (our transports answer
// or receive meanwhile). Returns its standard output; fails the test on a time-out.
inline QString RunTool(const QString& program, const QStringList& arguments, int ms = 15000) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("MIBS"), QString());  // numeric OIDs only: no MIB files needed
  p.setProcessEnvironment(env);
  p.start(program, arguments);
  if (!p.waitForStarted(5000)) {
    ADD_FAILURE() << program.toStdString() << " did not start";
    return {};
  }
  if (!WaitUntil([&] { return p.state() == QProcess::NotRunning; }, ms)) {
    ADD_FAILURE() << program.toStdString() << " did not end";
    p.kill();
    p.waitForFinished(2000);
  }
  return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

// snmpd on a free loopback port, serving HMS objects from a generated configuration to
// its read and write communities; ended when the object goes.
class Snmpd {
 public:
  explicit Snmpd(const QTemporaryDir& dir, const QByteArray& readCommunity = "public",
                 const QByteArray& writeCommunity = "private")
      : read_(QString::fromLatin1(readCommunity)) {
    port = FreePort();
    QFile conf(dir.filePath(QStringLiteral("snmpd.conf")));
    if (!conf.open(QIODevice::WriteOnly)) return;
    conf.write("rocommunity " + readCommunity + " 127.0.0.1 .1.3.6.1.4.1.5591\n" + "rwcommunity " +
               writeCommunity + " 127.0.0.1 .1.3.6.1.4.1.5591\n" +
        "override -rw .1.3.6.1.4.1.5591.1.1.1.0 octet_str \"Veltrim node\"\n"
        "override -rw .1.3.6.1.4.1.5591.1.1.2.0 integer 42\n"
        "override .1.3.6.1.4.1.5591.1.3.1.1.0 object_id .1.3.6.1.4.1.5591.1\n");
    conf.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SNMP_PERSISTENT_DIR"), dir.path());
    env.insert(QStringLiteral("MIBS"), QString());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral("snmpd"),
                  {"-f", "-Lo", "-C", "-c", conf.fileName(), "-p", dir.filePath("snmpd.pid"),
                   QStringLiteral("udp:127.0.0.1:%1").arg(port)});
    if (!process.waitForStarted(5000)) return;
    ready = waitForAnswer();
  }
  ~Snmpd() {
    process.terminate();
    if (!process.waitForFinished(3000)) {
      process.kill();
      process.waitForFinished(3000);
    }
  }

  quint16 port = 0;
  bool ready = false;

 private:
  // Asks until it answers: a bounded number of tries, a short wait each.
  bool waitForAnswer() {
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    cSnmpMessage get;
    FillRequest(get, QStringLiteral("127.0.0.1"), port, QStringLiteral("1.3.6.1.4.1.5591.1.1.1.0"), read_);
    get.ID = 1;
    const QByteArray bytes = EncodeMessage(get);
    for (int attempt = 0; attempt < 100; ++attempt) {
      if (process.state() != QProcess::Running) return false;
      probe.writeDatagram(bytes, QHostAddress::LocalHost, port);
      if (probe.waitForReadyRead(100)) return true;
    }
    return false;
  }

  QString read_;
  QProcess process;
};

}  // namespace kit
