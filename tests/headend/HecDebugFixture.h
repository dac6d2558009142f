#pragma once
// A controller's debugging windows over an engine of recording transports: the station
// dictionary (which holds the controllers' debugging objects), the controller's device record,
// answers and debug traps fed in as the transports raise them, and a value-setting
// window that records how it was opened.
#include "EngineFixture.h"
#include "HeadEndFixture.h"
#include "HecDebugOids.h"
#include "SnmpCapture.h"
#include "TrapDispatch.h"
#include "ValueSettingWindow.h"
#include "SoundService.h"
#include "cCrtInfo.h"
#include "cDba.h"
#include "cHEInfos.h"
#include "cIniFile.h"
#include "cTrsInfos.h"

#include <QNetworkDatagram>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

namespace headendtest {

class RecordingValueSetting : public ValueSettingWindow {
 public:
  void Open(const cTrsInfo& d, const QString& o, const QString& i, const QString& v, QWidget*) override {
    Calls << "set " + d.TrsIndex + " " + o + " " + i + " " + v;
  }
  void OpenAt(const QString& a, const QString& c, const QString& o, const QString& i, const QString& v,
              QWidget*) override {
    Calls << "at " + a + " " + c + " " + o + " " + i + " " + v;
  }
  QStringList Calls;
};

// The tones played, one frequency a note.
class RecordingTones : public ToneSink {
 public:
  void PlayTone(int frequency, int) override { Notes << frequency; }
  QList<int> Notes;
};

class HecDebugDb : public DictionaryDb {
 protected:
  void SetUp() override {
    DictionaryDb::SetUp();
    savedIni_ = gIniFile().FileName;
    gIniFile().FileName = dir_.filePath("AppSet.INI");
    StationContext::Current().Install<ToneSink>(&tones);
    if (Live()) {
      settings.Keys["SnmpTimeOut"] = "2";
      engine = enginetest::StationEngine(settings);
    } else {
      engine = enginetest::MakeEngine(settings, sent);
    }
    hec = gTrsInfos().Add(kHeip);
    hec->TypeID = 10;
    hec->isOnline = true;
    StationContext::Current().Install<ValueSettingWindow>(&setting);
  }
  void TearDown() override {
    StationContext::Current().Install<ValueSettingWindow>(nullptr);
    StationContext::Current().Install<ToneSink>(nullptr);
    gIniFile().FileName = savedIni_;
    engine.reset();
    DictionaryDb::TearDown();
  }

  // The station's own transports in place of the recording ones.
  virtual bool Live() const { return false; }

  // The requests sent since the last call, as "LEVEL PDU OID=VALUE,OID=VALUE TAG".
  QStringList Sent() {
    QStringList out;
    for (const auto& r : sent) {
      QStringList vars;
      for (const auto& v : *r.Message.Variables) vars << (r.Message.SnmpCommandType == 163 ? v->OID + "=" + v->Value : v->OID);
      out << QStringLiteral("%1 %2 %3 %4").arg(r.Level).arg(r.Message.SnmpCommandType).arg(vars.join(',')).arg(r.Message.Tag);
    }
    sent.clear();
    return out;
  }
  // An answer to a debugging request from ip:port.
  void Answer(const QString& ip, qint32 port, std::initializer_list<std::pair<QString, QString>> vars,
              qint32 errorStatus = 0, qint32 command = 160) {
    cSnmpMessage m = enginetest::Answer(ip, port, "7075626C6963", "7", vars, errorStatus);
    m.SnmpCommandType = command;
    engine->Manager_Response(0, m);
  }
  // A debug trap of the enterprise from ip.
  void Trap(const QString& ip, const QString& enterprise, std::initializer_list<std::pair<QString, QString>> vars) {
    cSnmpMessage m;
    m.SnmpCommandType = 164;
    m.RemoteIP = m.IpInTrap = ip;
    m.RemotePort = 161;
    m.Enterprise = enterprise;
    m.GenericTrap = 6;
    m.SpecificTrap = 1;
    for (const auto& [oid, value] : vars) {
      auto v = std::make_shared<cSnmpVariable>();
      v->OID = oid;
      v->Syntax = 4;
      v->Value = value;
      m.Variables->Add(v);
    }
    engine->Traps().HandleTrap(m);
  }

  // One row of the transponder table as a walk step or a read-back brings it: columns 2
  // to 12 of table index n, values as the controller sends them.
  void Row(qint32 n, const QStringList& columns2to12, qint32 command = 161, const QString& ip = "127.0.0.20",
           qint32 port = 161) {
    cSnmpMessage m = enginetest::Answer(ip, port, "7075626C6963", "7", {});
    m.SnmpCommandType = command;
    for (int c = 2; c <= 12 && c - 2 < columns2to12.size(); ++c) {
      auto v = std::make_shared<cSnmpVariable>();
      v->OID = QStringLiteral("%1.%2.%3").arg(HecDebugOids::kHecTrsTable).arg(c).arg(n);
      v->Value = columns2to12[c - 2];
      m.Variables->Add(v);
    }
    engine->Manager_Response(0, m);
  }

  const QString kHeip = QStringLiteral("127.0.0.20:161");
  RecordingTones tones;
  QString savedIni_;
  enginetest::Settings settings;
  std::vector<enginetest::SentRequest> sent;
  std::unique_ptr<SnmpEngine> engine;
  TrsPtr hec;
  RecordingValueSetting setting;
};

// The same over the station's own transports, against simulated head-ends on loopback.
class HecDebugLiveDb : public HecDebugDb {
 protected:
  bool Live() const override { return true; }
  void TearDown() override {
    gCrtInfo().IsDebug = false;
    HecDebugDb::TearDown();
  }
  QString TrapTarget() const { return QStringLiteral("127.0.0.1:%1").arg(engine->ManagerAt(0)->BoundPort()); }
  // The station's record of a simulated head-end of the type (10 controller, 11 proxy),
  // served by a transport of its own.
  void AddHeadEnd(const QString& key, qint32 typeId) {
    TrsPtr t = gTrsInfos().Item(key);
    if (!t) t = gTrsInfos().Add(key);
    t->TypeID = typeId;
    t->isOnline = true;
    t->CommunityRead = "public";
    t->CommunityWrite = "private";
    gDba().TrsSaveNew(*t);
    engine->LoadHeManager(*gHEInfos().Add(key));
  }
  // The first requests (two at the most) that reach the socket in a head-end's place, as
  // tshark decodes them.
  static void DecodeAtPeer(QUdpSocket& peer, std::vector<testsupport::SnmpFields>& packets) {
    std::vector<testsupport::Capture> captures;
    while (QTest::qWaitFor([&] { return peer.hasPendingDatagrams(); }, 5000)) {
      const QNetworkDatagram d = peer.receiveDatagram();
      captures.push_back({d.data(), static_cast<quint16>(d.senderPort()), peer.localPort()});
      if (captures.size() >= 2) break;
    }
    ASSERT_FALSE(captures.empty());
    QTemporaryDir dir;
    ASSERT_TRUE(testsupport::WritePcap(dir.filePath("entry.pcap"), captures));
    packets = testsupport::TsharkDecode(dir.filePath("entry.pcap"), peer.localPort());
    ASSERT_FALSE(packets.empty());
  }
};

}  // namespace headendtest
