#pragma once
// An engine over recording transports: every request queued or sent at once is kept
// with its level and retry count, and answers are fed in as a transport would raise
// them.
#include "ModelFixture.h"
#include "SnmpEngine.h"
#include "QVADO2.h"
#include "TestSupport.h"
#include "cMIBInfos.h"
#include "modLoadMib.h"

#include <QDir>

#include <QHash>
#include <vector>

namespace enginetest {

struct SentRequest {
  int Level = 0;  // -1: sent at once
  qint16 Retries = 0;
  cSnmpMessage Message;
};

class RecordingTransport : public EngineTransport {
 public:
  explicit RecordingTransport(std::vector<SentRequest>* log) : log_(log) {}
  void Configure(const TransportSettings& s) override {
    Settings = s;
    ++Configured;
  }
  cSnmpMessage& Message() override { return message_; }
  void SetRetryTimes(qint16 r) override { retries_ = r; }
  void Send(qint16 level) override {
    log_->push_back({level, retries_, message_});
    ++Queued[level < 0 || level > 3 ? 3 : level];
  }
  void SendImmediately() override { log_->push_back({-1, retries_, message_}); }
  qint32 BufferCount(int level) const override { return Queued[level]; }
  void ClsRndBuffer(const QString& key) override {
    Cleared << QStringLiteral("rnd ") + key;
    Queued[1] = 0;
  }
  void ClsAllBufferByTrs(const QString& key) override { Cleared << QStringLiteral("all ") + key; }
  quint16 BoundPort() const override { return 0; }

  TransportSettings Settings;
  int Configured = 0;
  qint32 Queued[4] = {0, 0, 0, 0};
  QStringList Cleared;

 private:
  std::vector<SentRequest>* log_;
  cSnmpMessage message_;
  qint16 retries_ = -1;
};

// The SNMPSetting keys a test sets; the rest read as their defaults.
struct Settings {
  QHash<QString, QString> Keys;
  QHash<QString, QString> SysKeys;  // section SysOption
  AccessMode Mode = AccessMode::SharedProxy;
  QString ReadCommunity = QStringLiteral("public");
  bool DetectIpNeEnable = true;  // the reachability test's switch
};

inline std::unique_ptr<SnmpEngine> MakeEngine(Settings& s, std::vector<SentRequest>& log,
                                              std::vector<RecordingTransport*>* made = nullptr) {
  EngineOptions o;
  o.SnmpSetting = [&s](const QString& key, const QString& dflt) { return s.Keys.value(key, dflt); };
  o.SysOption = [&s](const QString& key, const QString& dflt) { return s.SysKeys.value(key, dflt); };
  o.AddressingMode = [&s] { return s.Mode; };
  o.ReadCommunity = [&s] { return s.ReadCommunity; };
  o.DetectIpNeEnable = [&s] { return s.DetectIpNeEnable; };
  auto engine = std::make_unique<SnmpEngine>(o, [&log, made] {
    auto t = std::make_unique<RecordingTransport>(&log);
    if (made) made->push_back(t.get());
    return t;
  });
  engine->Load();
  return engine;
}

// The station's own transports (Manager controls on free ports), as the program runs them.
inline std::unique_ptr<SnmpEngine> StationEngine(Settings& s, AccessMode mode = AccessMode::OwnAddress) {
  s.Keys["LocalPort"] = "0";
  EngineOptions o;
  o.SnmpSetting = [&s](const QString& key, const QString& dflt) { return s.Keys.value(key, dflt); };
  o.AddressingMode = [mode] { return mode; };
  o.ReadCommunity = [] { return QStringLiteral("public"); };
  auto engine = std::make_unique<SnmpEngine>(o);
  engine->Load();
  return engine;
}

// The station's own dictionary, as the start-up loads it, on gADO's connection (which
// it leaves closed); ReleaseMibs empties it again.
inline void LoadStationDictionary() {
  DbSource sys;
  sys.FilePath = QDir(testsupport::BuiltStation()).filePath("SysInfo.db");
  gADO().Connection().Open(sys);
  ReleaseMibs();
  LoadMibInfos();
  LoadMibEnums();
  gADO().Connection().Close();
}

inline cMIBInfo* AddObject(const QString& oid, qint32 dataType, qint32 access = 1, bool active = true) {
  cMIBInfo* m = gMIBInfos().Item(oid);
  if (!m) m = gMIBInfos().Add(oid);
  m->DataType = dataType;
  m->Access = access;
  m->IsActive = active;
  return m;
}

inline RecordingTransport* At(SnmpEngine& e, int element) {
  return static_cast<RecordingTransport*>(e.ManagerAt(element));
}

// A GetResponse as a transport hands it over.
inline cSnmpMessage Answer(const QString& ip, qint32 port, const QString& community, const QString& tag,
                           std::initializer_list<std::pair<QString, QString>> vars, qint32 errorStatus = 0) {
  cSnmpMessage m;
  m.RemoteIP = ip;
  m.RemotePort = port;
  m.Community = community;
  m.SnmpCommandType = 162;
  m.Tag = tag;
  m.Exception = errorStatus;
  for (const auto& [oid, value] : vars) {
    auto v = std::make_shared<cSnmpVariable>();
    v->OID = oid;
    v->Value = value;
    m.Variables->Add(v);
  }
  return m;
}

}  // namespace enginetest
