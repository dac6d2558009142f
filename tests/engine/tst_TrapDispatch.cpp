// Traps as the transports hand them over: the sending device found by the community,
// the bindings and the agent address, senders that are not the device refused, the
// alarm traps decoded into stored cells and recorded alarms, the other enterprises and
// notifications dispatched, on each database engine.
#include "AlarmListSink.h"
#include "AlarmRecorder.h"
#include "EngineFixture.h"
#include "StationFolder.h"
#include "TrapDispatch.h"
#include "cDba.h"
#include "cHEInfos.h"
#include "cHeInfo.h"
#include "cOidMib.h"
#include "cTrsInfos.h"
#include "modPublicFunction.h"
#include "modSnmpPack.h"
#include "modlanguage.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace enginetest;

namespace {

constexpr char kTemperature[] = "1.3.6.1.4.1.5591.1.3.1.13";  // commonInternalTemperature, analog
constexpr char kTamper[] = "1.3.6.1.4.1.5591.1.3.1.20";       // a discrete parameter
constexpr char kNeStatus[] = "1.3.6.1.4.1.5591.1.3.1.6";
constexpr char kScteEnterprise[] = "1.3.6.1.4.1.5591.1";

// The alarm-log information octets of an HMS alarm: state, status octet, the
// parameter's OID and its value as a big-endian integer of `valueOctets` octets.
QString AlarmLog(int state, int status, const QString& oid, qint64 value, int valueOctets = 2) {
  QByteArray content = EncodeTlv(oid, 6).mid(2);  // short OIDs: one length octet
  QByteArray b;
  b.append("\x00\x01\x00\x07", 4);
  b.append(char(state));
  b.append(char(status));
  b.append(char(0));
  b.append(char(content.size()));
  b.append(content);
  b.append(char(2));
  b.append(char(valueOctets));
  for (int i = valueOctets - 1; i >= 0; --i) b.append(char((value >> (8 * i)) & 0xFF));
  return QString::fromLatin1(b.toHex().toUpper());
}

cSnmpVariablePtr Binding(const QString& oid, const QString& value) {
  auto v = std::make_shared<cSnmpVariable>();
  v->OID = oid;
  v->Value = value;
  return v;
}

cSnmpMessage Trap(const QString& from, const QString& agent, const QString& community, const QString& enterprise,
                  int specific, std::initializer_list<std::pair<QString, QString>> vars, int generic = 6) {
  cSnmpMessage m;
  m.RemoteIP = from;
  m.RemotePort = 40000;
  m.IpInTrap = agent;
  m.Community = StringToHex(community);
  m.Enterprise = enterprise;
  m.GenericTrap = generic;
  m.SpecificTrap = specific;
  m.SnmpCommandType = 164;
  for (const auto& [o, v] : vars) m.Variables->Add(Binding(o, v));
  return m;
}

// The HMS alarm trap of the SCTE tree, as transponders send it.
cSnmpMessage HmsTrap(const QString& from, const QString& agent, const QString& community, int state, qint64 value,
                     const QString& text = "Alarm") {
  const cOidMib mib(1);
  return Trap(from, agent, community, kScteEnterprise, 1,
              {{mib.AlarmLogInfomationID() + ".3", AlarmLog(state, 0x10, QString(kTemperature) + ".0", value)},
               {mib.AlarmText() + ".3", StringToHex(text)}});
}

class RecordingLists : public AlarmListSink {
 public:
  RecordingLists() { StationContext::Current().Install<AlarmListSink>(this); }
  void AddUnhandledAlarmItem(const AlarmListRow& r) override { Calls << "unhandled " + r.Message; }
  void AddAlarmLogItem(const AlarmListRow& r) override { Calls << "log " + r.Message; }
  void ShowAlarmRecovered(const QString& key, const QString&) override { Calls << "recovered " + key; }
  QStringList Calls;
};

class Traps : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    StationFolder::SetAppPath(dir_.path());
    gMIBInfos().Clear();
    AddObject(kTemperature, 2)->VarEn = "Temperature";
    AddObject(kTamper, 128);
    AddObject(kNeStatus, 4);
    engine = MakeEngine(settings, log, &made);
    engine->Traps().Settings().DefaultCommunity = [] { return QStringLiteral("public"); };
    engine->Traps().Settings().SendChkTrsInfo = [this](const TrsPtr& t) { asked << t->TrsIndex; };
    engine->StatusMessage = [this](const QString& text, bool forced) {
      if (forced) statuses << text;
    };
    node = device("127.0.0.31:16100");
    QObject::connect(engine.get(), &SnmpEngine::UpDatePrpValue,
                     [this](const TrsPtr&, qint32 kind, const QString& o, const QString& i, const QString& v, qint16) {
                       events << QStringLiteral("prp %1 %2.%3=%4").arg(kind).arg(o, i, v);
                     });
    QObject::connect(engine.get(), &SnmpEngine::UpDateEvalue,
                     [this](const TrsPtr&, const QString& o, const QString& i, const QString& v) {
                       events << QStringLiteral("value %1.%2=%3").arg(o, i, v);
                     });
    QObject::connect(engine.get(), &SnmpEngine::HELinkUp, [this](const QString& a) { events << "helinkup " + a; });
    QObject::connect(engine.get(), &SnmpEngine::HecDebugTrap, [this](const cSnmpMessage&) { events << "hecdebug"; });
    QObject::connect(engine.get(), &SnmpEngine::ConfigChanged,
                     [this](const TrsPtr& t) { events << "config " + t->TrsIndex; });
  }
  void TearDown() override {
    engine.reset();
    node.reset();
    gMIBInfos().Clear();
    ModelDb::TearDown();
  }
  TrsPtr device(const QString& key, int mibType = 1) {
    TrsPtr t = gTrsInfos().Add(key);
    t->MIBType = mibType;
    t->CommunityRead = "public";
    gDba().TrsSaveNew(*t);
    gDba().PropertySaveNew(t->TrsIndex, kTemperature, "0");
    return t;
  }
  void trap(const cSnmpMessage& m) {
    engine->Traps().Manager_Trap(0, m);
    engine->Traps().Drain();
  }
  int count(const QString& table) { return one("SELECT COUNT(*) FROM " + table).toInt(); }
  // The lines of "SnmpErr.Log" that hold the text.
  QStringList logged(const QString& text) {
    QFile f(dir_.filePath("SnmpErr.Log"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts).filter(text);
  }
  int rows(const QString& table, const TrsPtr& t) {
    return one("SELECT COUNT(*) FROM " + table + " WHERE TrsIndex = ?", {t->TrsIndex}).toInt();
  }

  Settings settings;
  std::vector<SentRequest> log;
  std::vector<RecordingTransport*> made;
  std::unique_ptr<SnmpEngine> engine;
  TrsPtr node;
  QStringList events, statuses, asked;
};

TEST_P(Traps, AlarmLogInformationDecodes) {
  const QString h = AlarmLog(5, 0x10, "1.3.6.1.4.1.5591.1.3.1.13.0", 0xFF38);
  EXPECT_EQ(h.mid(14, 2), "0C");  // n = 12 octets of OID
  EXPECT_EQ(TrapDispatch::GetAlarmValueFromSnmp(h), "-200");
  EXPECT_EQ(TrapDispatch::DecodeAlarmLogOid(h), "1.3.6.1.4.1.5591.1.3.1.13.0");
  EXPECT_EQ(TrapDispatch::GetAlarmValueFromSnmp(AlarmLog(2, 0, "1.3.6.1.4.1.5591.1.3.1.13.0", 70, 1)), "70");
  // Information shorter than its own length octets say fails, it is not read short.
  EXPECT_THROW(TrapDispatch::GetAlarmValueFromSnmp(h.left(h.size() - 2)), RaisedError);
  EXPECT_THROW(TrapDispatch::DecodeAlarmLogOid(h.left(20)), RaisedError);

  cSnmpVariableS vars;
  const cOidMib mib(1);
  vars.Add(Binding(mib.AlarmLogInfomationID() + ".9", h));
  vars.Add(Binding(mib.AlarmText() + ".9", StringToHex("current value")));
  const TrapAlarmInfo info = TrapDispatch::DecodeHmsAlarmVars(vars, 1);
  EXPECT_TRUE(info.IsValid);
  EXPECT_TRUE(info.IsCurrentValue);
  EXPECT_EQ(info.AlarmState, 5);
  EXPECT_EQ(info.NeStatusText, "10");
  EXPECT_EQ(info.MibOid, kTemperature);
  EXPECT_EQ(info.MibIndex, "0");
  EXPECT_EQ(info.EValue, "-200");
}

TEST_P(Traps, TheSenderIsFoundByCommunityBindingsAndAgentAddress) {
  const TrsPtr behind = device("0X00A0C9000021");
  behind->HEIP = "127.0.0.20:161";
  const TrsPtr other = device("127.0.0.32");
  auto find = [&](const QString& community, const QString& agent, QString binding = {}) {
    cSnmpMessage m = Trap("127.0.0.9", agent, community, kScteEnterprise, 0, {});
    if (!binding.isEmpty()) m.Variables->Add(Binding("1.3.6.1.4.1.5591.1.3.1.5.0", binding));
    const TrsPtr t = engine->Traps().GetTrsOfTrap(m);
    return t ? t->TrsIndex : QString("none");
  };
  // The MAC key as community text decides, found or not, with or without its "0X".
  EXPECT_EQ(find("0X00A0C9000021", "127.0.0.32"), "0X00A0C9000021");
  EXPECT_EQ(find("00A0C9000021", "127.0.0.32"), "0X00A0C9000021");
  EXPECT_EQ(find("0X00A0C9FFFFFF", "127.0.0.32"), "none");
  // Six raw octets that are a device's MAC.
  EXPECT_EQ(find(HexToString("00A0C9000021"), "127.0.0.32"), "0X00A0C9000021");
  // Six octets that are no device's MAC are a community after all: the trap is kept.
  EXPECT_EQ(find("secret", "127.0.0.32"), "127.0.0.32");
  // A binding holding a MAC key.
  EXPECT_EQ(find("public", "10.9.9.9", "0X00A0C9000021"), "0X00A0C9000021");
  // The agent address finds a device on a port of its own too.
  EXPECT_EQ(find("public", "127.0.0.31"), "127.0.0.31:16100");
  EXPECT_EQ(find("public", "127.0.0.99"), "none");
}

TEST_P(Traps, HmsAlarmTrapIsStoredRecordedAndRecovered) {
  RecordingLists lists;
  trap(HmsTrap("127.0.0.31", "127.0.0.31", "public", 2, 70));
  EXPECT_EQ(rows("LogTrap", node), 1);
  EXPECT_EQ(rows("CrtAlarm", node), 1);
  EXPECT_EQ(one("SELECT AlarmState FROM CrtAlarm WHERE TrsIndex = ?", {node->TrsIndex}).toInt(), 2);
  EXPECT_EQ(one("SELECT EValue FROM LogTrap WHERE TrsIndex = ?", {node->TrsIndex}).toString(), "70");
  EXPECT_EQ(one("SELECT CrtAlarmState FROM TrsProperty WHERE TrsIndex = ?", {node->TrsIndex}).toInt(), 2);
  EXPECT_EQ(node->NeStatus, 2);
  EXPECT_TRUE(events.contains(QStringLiteral("prp 3 %1.0=2").arg(kTemperature))) << events.join("\n").toStdString();
  EXPECT_TRUE(events.contains(QStringLiteral("value %1.0=70").arg(kTemperature)));
  ASSERT_EQ(lists.Calls.size(), 2);
  EXPECT_TRUE(lists.Calls[0].startsWith("unhandled Temperature"));
  // A fresh reading of the parameter is queued.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().Level, 1);
  EXPECT_EQ(log.back().Message.Variables->Item(1)->OID, QString(kTemperature) + ".0");

  // The same state again opens nothing; the nominal state closes the alarm.
  trap(HmsTrap("127.0.0.31", "127.0.0.31", "public", 2, 71));
  EXPECT_EQ(rows("LogTrap", node), 1);
  trap(HmsTrap("127.0.0.31", "127.0.0.31", "public", 1, 30));
  EXPECT_EQ(rows("LogTrap", node), 1);
  EXPECT_EQ(rows("CrtAlarm", node), 0);
  EXPECT_FALSE(one("SELECT RcvTime FROM LogTrap WHERE TrsIndex = ?", {node->TrsIndex}).toString().isEmpty());
  EXPECT_TRUE(lists.Calls.last().startsWith("recovered "));
}

TEST_P(Traps, CurrentValueReportRecordsNoAlarm) {
  trap(HmsTrap("127.0.0.31", "127.0.0.31", "public", 4, 12, "Current Value"));
  EXPECT_EQ(rows("LogTrap", node), 0);
  EXPECT_EQ(one("SELECT CrtAlarmState FROM TrsProperty WHERE TrsIndex = ?", {node->TrsIndex}).toInt(), 4);
  // Only the stored cell's own announcement: no alarm is announced.
  EXPECT_EQ(events.filter("prp 3 ").size(), 1) << events.join("\n").toStdString();
}

TEST_P(Traps, TrapFromAForeignAddressChangesNothing) {
  // 127.0.0.66 claims the node's alarm by its agent address, and by the node's MAC.
  trap(HmsTrap("127.0.0.66", "127.0.0.31", "public", 2, 70));
  const TrsPtr behind = device("0X00A0C9000021");
  behind->HEIP = "127.0.0.20:161";
  trap(HmsTrap("127.0.0.66", "127.0.0.66", "00A0C9000021", 2, 70));
  cSnmpMessage config = Trap("127.0.0.66", "127.0.0.31", "public", "1.3.6.1.2.1.47.2.0", 1, {});
  trap(config);
  EXPECT_EQ(engine->Traps().Refused(), 3);
  EXPECT_EQ(count("LogTrap"), 0);
  EXPECT_TRUE(one("SELECT CrtAlarmState FROM TrsProperty WHERE TrsIndex = ?", {node->TrsIndex}).isNull());
  EXPECT_TRUE(events.isEmpty()) << events.join("\n").toStdString();
  EXPECT_EQ(node->DownFlag, cTrsInfo::kRegistered);
  EXPECT_EQ(node->NeStatus, 0);
  // The same from the head-end the device sits behind is taken.
  trap(HmsTrap("127.0.0.20", "127.0.0.66", "00A0C9000021", 2, 70));
  EXPECT_EQ(rows("LogTrap", behind), 1);
}

TEST_P(Traps, EnterprisesAndSpecificNumbersDispatch) {
  const QString e = "1.3.6.1.4.1.5591.1.0";
  trap(Trap("127.0.0.31", "127.0.0.31", "public", e, 3, {}));
  EXPECT_EQ(statuses, QStringList{"Unknown Trap! Enterprise = 1.3.6.1.4.1.5591.1.0,SpecificTrap = 3"});
  EXPECT_EQ(asked, QStringList{"127.0.0.31:16100"});
  statuses.clear();
  // Another vendor's enterprise: dropped without a text.
  trap(Trap("127.0.0.31", "127.0.0.31", "public", "1.3.6.1.4.1.9999.1", 1, {}));
  trap(Trap("127.0.0.31", "127.0.0.31", "public", "1.3.6.1.4.1.17409.1.90.1.2.4.1", 1, {}));
  EXPECT_TRUE(statuses.isEmpty());
  trap(Trap("127.0.0.31", "127.0.0.31", "public", kScteEnterprise, 9, {}));
  EXPECT_EQ(statuses.size(), 1);
  // The configuration change registers the device again.
  trap(Trap("127.0.0.31", "127.0.0.31", "public", "1.3.6.1.2.1.47.2.0", 1, {}));
  EXPECT_TRUE(events.contains("config 127.0.0.31:16100"));
  EXPECT_EQ(node->DownFlag, cTrsInfo::kRegPending);
  // Head-end debugging traps go to the debugging windows whoever sends them.
  trap(Trap("127.0.0.88", "127.0.0.88", "public", "1.3.6.1.4.1.17409.1.88.6", 4, {}));
  EXPECT_TRUE(events.contains("hecdebug"));
  // A link-up from a sender that is no device starts the head-end discovery.
  trap(Trap("127.0.0.88", "127.0.0.88", "public", "1.3.6.1.6.3.1.1.5", 0, {}, 3));
  EXPECT_TRUE(events.contains("helinkup 127.0.0.88:40000"));
  // A link-down of a device without a head-end changes nothing.
  asked.clear();
  trap(Trap("127.0.0.31", "127.0.0.31", "public", "1.3.6.1.6.3.1.1.5", 0, {}, 2));
  EXPECT_TRUE(asked.isEmpty());
}

TEST_P(Traps, AMacTrapFromAKnownHeadEndTypedWithoutItsPortRefreshesIt) {
  // An operator types a head-end on port 161 without its port; its transponders' traps
  // still come from port 161 and name a head-end that is known, not a new one.
  engine->Traps().Settings().DetectByTrap = [] { return true; };
  QStringList refreshed;
  engine->Traps().Settings().RefreshHe = [&refreshed](const std::shared_ptr<cHeInfo>& he) { refreshed << he->HEIP; };
  for (const char* key : {"127.0.0.20", "127.0.0.21:161"}) {
    TrsPtr own = gTrsInfos().Add(key);
    own->TypeID = 10;
    gDba().TrsSaveNew(*own);
    gHEInfos().Add(key);
  }
  for (const char* from : {"127.0.0.20", "127.0.0.21"}) {
    cSnmpMessage m = Trap(from, from, "00A0C8000099", kScteEnterprise, 1, {});
    m.RemotePort = 161;
    trap(m);
  }
  EXPECT_EQ(refreshed, (QStringList{"127.0.0.20", "127.0.0.21:161"}));
  EXPECT_TRUE(events.filter("helinkup").isEmpty()) << events.join(", ").toStdString();
}

TEST_P(Traps, ScteAndV2AlarmTraps) {
  const QString cols = "1.3.6.1.4.1.5591.1.11.2.1.1.1.2.3.1.";
  trap(Trap("127.0.0.31", "127.0.0.31", "public", "1.3.6.1.4.1.5591.1.0", 5,
            {{cols + "2.1", QString(kTemperature) + ".0"}, {cols + "3.1", "66"}, {cols + "4.1", "3"}}));
  EXPECT_EQ(one("SELECT AlarmState FROM CrtAlarm WHERE TrsIndex = ?", {node->TrsIndex}).toInt(), 3);
  EXPECT_EQ(asked, QStringList{"127.0.0.31:16100"});

  // The SNMPv2 form, found by the datagram's sender on a port of its own.
  cSnmpMessage v2 = Trap("127.0.0.31", "", "public", "", 0,
                         {{"1.3.6.1.6.3.1.1.4.1.0", "1.3.6.1.4.1.5591.1.0.5"},
                          {cols + "2.1", QString(kTemperature) + ".0"},
                          {cols + "3.1", "72"},
                          {cols + "4.1", "2"}});
  engine->Traps().Manager_TrapV2(0, v2);
  engine->Traps().Drain();
  EXPECT_EQ(one("SELECT AlarmState FROM CrtAlarm WHERE TrsIndex = ?", {node->TrsIndex}).toInt(), 2);
  EXPECT_EQ(rows("LogTrap", node), 2);
  EXPECT_TRUE(one("SELECT EValue FROM TrsVariable WHERE TrsIndex = ?", {node->TrsIndex}).isNull());

  statuses.clear();
  cSnmpMessage other = Trap("127.0.0.31", "", "public", "", 0, {{"1.3.6.1.6.3.1.1.4.1.0", "1.3.6.1.4.1.9.9.1"}});
  engine->Traps().Manager_TrapV2(0, other);
  engine->Traps().Drain();
  EXPECT_EQ(statuses.size(), 1);
  EXPECT_TRUE(statuses[0].startsWith("Unknown Trap! Enterprise = "));
}

// A burst handled in one slice leaves every device, stored cell and alarm row as the
// same traps handled one by one do, and announces each device's folded state once for
// the slice rather than once a trap.
TEST_P(Traps, ABurstLeavesTheStatesThatTheTrapsOneByOneLeave) {
  struct Step {
    int device;  // 0 or 1 of the pair
    enum Kind { Hms, CurrentValue, Scte } kind;
    const char* object;
    int state, status;
    qint64 value;
  };
  const Step steps[] = {
      {0, Step::Hms, kTemperature, 2, 0x08, 70},      {1, Step::Hms, kTemperature, 3, 0x10, 55},
      {0, Step::Hms, kTamper, 2, 0x08, 1},            {1, Step::CurrentValue, kTemperature, 4, 0x10, 12},
      {0, Step::Hms, kTemperature, 1, 0x00, 30},      {1, Step::Scte, kTemperature, 3, 0, 66},
      {0, Step::CurrentValue, kTamper, 1, 0x00, 0},   {1, Step::Hms, kTemperature, 2, 0x08, 71},
      {0, Step::Hms, kTamper, 1, 0x00, 0},            {1, Step::Hms, kTemperature, 5, 0x08, 80},
  };
  const auto pair = [this](const char* a, const char* b) {
    std::vector<TrsPtr> out;
    for (const char* address : {a, b}) {
      TrsPtr t = device(QString(address) + ":16100");
      gDba().PropertyDstSaveNew(t->TrsIndex, kTamper, "0", 1);
      out.push_back(t);
    }
    return out;
  };
  const std::vector<TrsPtr> burst = pair("127.0.0.41", "127.0.0.42"), single = pair("127.0.0.51", "127.0.0.52");
  const auto message = [](const TrsPtr& t, const Step& s) {
    const QString from = t->TrsIndex.section(':', 0, 0);
    const QString value = QString(s.object) + ".0";
    if (s.kind == Step::Scte) {
      const QString cols = "1.3.6.1.4.1.5591.1.11.2.1.1.1.2.3.1.";
      return Trap(from, from, "public", "1.3.6.1.4.1.5591.1.0", 5,
                  {{cols + "2.1", value}, {cols + "3.1", QString::number(s.value)}, {cols + "4.1", QString::number(s.state)}});
    }
    const cOidMib mib(1);
    return Trap(from, from, "public", kScteEnterprise, 1,
                {{mib.AlarmLogInfomationID() + ".3", AlarmLog(s.state, s.status, value, s.value)},
                 {mib.AlarmText() + ".3", StringToHex(s.kind == Step::CurrentValue ? "Current Value" : "Alarm")}});
  };
  QHash<QString, int> announced;
  QObject::connect(engine.get(), &SnmpEngine::UpDateTrsState, [&](const TrsPtr& t) { ++announced[t->TrsIndex]; });
  for (const Step& s : steps) engine->Traps().Manager_Trap(0, message(burst[s.device], s));
  engine->Traps().Drain();
  const QHash<QString, int> announcedInTheBurst = announced;
  for (const Step& s : steps) trap(message(single[s.device], s));

  // What the station keeps of a device, its key left out.
  const auto kept = [this](const TrsPtr& t) {
    QStringList out{QStringLiteral("NeStatus %1 online %2").arg(t->NeStatus).arg(t->isOnline),
                    "stored " + one("SELECT UseState FROM TrsInfo WHERE TrsIndex = ?", {t->TrsIndex}).toString()};
    for (const char* sql : {"SELECT OID, \"Index\", CrtAlarmState FROM TrsProperty WHERE TrsIndex = ? ORDER BY OID",
                            "SELECT OID, \"Index\", AlarmValue, CrtAlarmState FROM TrsPropertyDst WHERE TrsIndex = ? "
                            "ORDER BY OID, AlarmValue",
                            "SELECT OID, \"Index\", EValue, AlarmState, Message FROM CrtAlarm WHERE TrsIndex = ? "
                            "ORDER BY OID, AlarmState",
                            "SELECT OID, \"Index\", EValue, AlarmState, Message, RcvTime IS NULL FROM LogTrap "
                            "WHERE TrsIndex = ? ORDER BY LogID"})
      for (const auto& row : conn().Select(QString::fromLatin1(sql), {t->TrsIndex}).Rows) {
        QStringList cells;
        for (const QVariant& v : row) cells << (v.isNull() ? QStringLiteral("null") : v.toString());
        out << cells.join('|');
      }
    return out;
  };
  for (int d : {0, 1}) {
    SCOPED_TRACE(d);
    EXPECT_EQ(kept(burst[d]), kept(single[d]));
    EXPECT_GT(kept(single[d]).size(), 4);
    EXPECT_LT(announcedInTheBurst.value(burst[d]->TrsIndex), announced.value(single[d]->TrsIndex));
  }
}

TEST_P(Traps, ArrivalsQueueUntilTheSliceCommitsThem) {
  RecordingLists lists;
  for (int i = 0; i < 3; ++i) engine->Traps().Manager_Trap(0, HmsTrap("127.0.0.31", "127.0.0.31", "public", 2 + i, i));
  EXPECT_EQ(engine->Traps().Pending(), 3);
  EXPECT_EQ(count("LogTrap"), 0);
  engine->Traps().Drain();
  EXPECT_EQ(engine->Traps().Pending(), 0);
  EXPECT_EQ(count("LogTrap"), 3);
  EXPECT_EQ(count("CrtAlarm"), 1);
  EXPECT_EQ(lists.Calls.size(), 3 * 2 + 2);
}

// A queued trap is kept packed; the handler gets it back whole, field by field.
TEST_P(Traps, AQueuedTrapReachesItsHandlerWhole) {
  cSnmpMessage m = Trap("127.0.0.88", "10.1.2.3", "pub'lic", "1.3.6.1.4.1.17409.1.88.6", 7, {}, 6);
  m.Exception = -3;
  m.ExceptionIndex = 2;
  m.ID = 16777216;
  m.MaxRepetition = 9;
  m.UpTime = 0xFFFFFFF0u;
  m.PollingLevel = 3;
  m.Tag = "2";
  m.LogicInfo = QString::fromUtf8("前端 7");
  m.WaitingInterval = -1;
  auto v = std::make_shared<cSnmpVariable>();
  v->Accessible = 5;
  v->Description = "d";
  v->VarName = "n";
  v->OID = "1.3.6.1.4.1.17409.1.88.6.1.0";
  v->Repeat = true;
  v->Status = -7;
  v->Syntax = 4;
  v->Value = QString::fromUtf8("光") + QString(300, 'A');
  v->Tag = "t";
  v->Exception = 2;
  m.Variables->Add(v);
  m.Variables->Add(Binding("1.3.6.1.2.1.1.3.0", ""));
  cSnmpMessage got;
  QObject::connect(engine.get(), &SnmpEngine::HecDebugTrap, [&](const cSnmpMessage& h) { got = h; });
  engine->Traps().Manager_Trap(0, m);
  engine->Traps().Drain();
  EXPECT_EQ(got.IpInTrap, m.IpInTrap);
  EXPECT_EQ(got.RemoteIP, m.RemoteIP);
  EXPECT_EQ(got.RemotePort, m.RemotePort);
  EXPECT_EQ(got.Community, m.Community);
  EXPECT_EQ(got.Enterprise, m.Enterprise);
  EXPECT_EQ(got.Exception, m.Exception);
  EXPECT_EQ(got.ExceptionIndex, m.ExceptionIndex);
  EXPECT_EQ(got.GenericTrap, m.GenericTrap);
  EXPECT_EQ(got.ID, m.ID);
  EXPECT_EQ(got.MaxRepetition, m.MaxRepetition);
  EXPECT_EQ(got.SpecificTrap, m.SpecificTrap);
  EXPECT_EQ(got.SnmpCommandType, m.SnmpCommandType);
  EXPECT_EQ(got.UpTime, m.UpTime);
  EXPECT_EQ(got.PollingLevel, m.PollingLevel);
  EXPECT_EQ(got.Tag, m.Tag);
  EXPECT_EQ(got.LogicInfo, m.LogicInfo);
  EXPECT_EQ(got.WaitingInterval, m.WaitingInterval);
  ASSERT_EQ(got.Variables->Count(), 2);
  const auto w = got.Variables->Item(1);
  EXPECT_EQ(w->Accessible, v->Accessible);
  EXPECT_EQ(w->Description, v->Description);
  EXPECT_EQ(w->VarName, v->VarName);
  EXPECT_EQ(w->OID, v->OID);
  EXPECT_EQ(w->Repeat, v->Repeat);
  EXPECT_EQ(w->Status, v->Status);
  EXPECT_EQ(w->Syntax, v->Syntax);
  EXPECT_EQ(w->Value, v->Value);
  EXPECT_EQ(w->Tag, v->Tag);
  EXPECT_EQ(w->Exception, v->Exception);
  EXPECT_EQ(got.Variables->Item(2)->OID, "1.3.6.1.2.1.1.3.0");
  EXPECT_TRUE(got.Variables->Item(2)->Value.isEmpty());
}

// Every HMS alarm state is one of 1 to 7 (SCTE-HMS-ALARMS-MIB); another one is refused
// with a line in "SnmpErr.Log" and records nothing: no alarm, no state cell, no summary.
TEST_P(Traps, AlarmStatesOutsideTheHmsStatesAreRefusedAndLogged) {
  const QString cols = "1.3.6.1.4.1.5591.1.11.2.1.1.1.2.3.1.";
  const auto scte = [&](int state) {
    return Trap("127.0.0.31", "127.0.0.31", "public", "1.3.6.1.4.1.5591.1.0", 5,
                {{cols + "2.1", QString(kTemperature) + ".0"}, {cols + "3.1", "66"},
                 {cols + "4.1", QString::number(state)}});
  };
  const struct {
    const char* kind;
    cSnmpMessage trap;
    int state;
  } refused[] = {
      {"HMS", HmsTrap("127.0.0.31", "127.0.0.31", "public", 0, 70), 0},
      {"HMS", HmsTrap("127.0.0.31", "127.0.0.31", "public", 8, 70), 8},
      {"HMS", HmsTrap("127.0.0.31", "127.0.0.31", "public", 9, 70), 9},
      {"HMS", HmsTrap("127.0.0.31", "127.0.0.31", "public", 255, 70), 255},
      {"HMS current value", HmsTrap("127.0.0.31", "127.0.0.31", "public", 10, 70, "Current Value"), 10},
      {"SCTE", scte(12), 12},
  };
  qint64 before = engine->Traps().Refused();
  for (const auto& c : refused) {
    const qsizetype lines = logged("Trap refused").size();
    trap(c.trap);
    SCOPED_TRACE(std::string(c.kind) + " state " + std::to_string(c.state));
    EXPECT_EQ(engine->Traps().Refused(), ++before);
    EXPECT_EQ(count("LogTrap"), 0);
    EXPECT_TRUE(one("SELECT CrtAlarmState FROM TrsProperty WHERE TrsIndex = ?", {node->TrsIndex}).isNull());
    EXPECT_EQ(node->NeStatus, 0);
    EXPECT_TRUE(events.filter("prp ").isEmpty()) << events.join("\n").toStdString();
    const QStringList now = logged("Trap refused");
    ASSERT_EQ(now.size(), lines + 1);
    EXPECT_TRUE(now.last().contains(QStringLiteral("alarm state %1 ").arg(c.state))) << now.last().toStdString();
  }
  // The states of the range are taken.
  trap(HmsTrap("127.0.0.31", "127.0.0.31", "public", 7, 70));
  trap(scte(5));
  EXPECT_EQ(engine->Traps().Refused(), before);
  EXPECT_EQ(count("LogTrap"), 2) << statuses.join("\n").toStdString();
}

// A queue that is full drops what arrives: the drops are counted, told at once and
// then at most once a second in "SnmpErr.Log" and the status text, and each overflow,
// once over, is one alarm row of the device that lost the most traps, with the number
// of traps dropped, shown in the alarm lists.
TEST_P(Traps, AFullQueueDropsCountsReportsAndRecordsEachOverflowOnce) {
  settings.Keys["TrapQueueLimit"] = "3";
  RecordingLists lists;
  const TrsPtr other = device("127.0.0.32");
  const auto arrive = [&](const QString& from, int value) {
    engine->Traps().Manager_Trap(0, HmsTrap(from, from, "public", 2 + value % 2, value));
  };
  for (int i = 0; i < 3; ++i) arrive("127.0.0.31", i);
  arrive("127.0.0.32", 10);
  for (int i = 0; i < 3; ++i) arrive("127.0.0.31", 20 + i);
  EXPECT_EQ(engine->Traps().QueueLimit(), 3);
  EXPECT_EQ(engine->Traps().Pending(), 3);
  EXPECT_EQ(engine->Traps().Dropped(), 4);
  EXPECT_EQ(logged("Trap queue full (3 traps): 1 traps dropped, 1 since the start").size(), 1);
  EXPECT_TRUE(statuses.contains("Trap queue full (3 traps): 1 traps dropped, 1 since the start"));
  engine->Traps().Drain();
  EXPECT_EQ(engine->Traps().Handled(), 3);

  const QVariantList dropped{AlarmRecorder::kTrapsDroppedOid};
  ASSERT_TRUE(testsupport::WaitUntil([&] { return one("SELECT COUNT(*) FROM LogTrap WHERE OID = ?", dropped).toInt() == 1; },
                                     15000));
  EXPECT_EQ(logged("Trap queue full (3 traps): 3 traps dropped, 4 since the start").size(), 1);
  EXPECT_EQ(logged("Trap queue overflow over: 4 traps dropped since ").size(), 1);
  const DbRows row =
      conn().Select("SELECT TrsIndex, EValue, AlarmState, RcvTime, Message FROM LogTrap WHERE OID = ?", dropped);
  ASSERT_EQ(row.Rows.size(), 1);
  EXPECT_EQ(row.Rows[0][0].toString(), node->TrsIndex);
  EXPECT_EQ(row.Rows[0][1].toString(), "4");
  EXPECT_EQ(row.Rows[0][2].toInt(), 6);
  EXPECT_FALSE(row.Rows[0][3].toString().isEmpty());  // the overflow is over
  const QString text = GetLanguageText("modFrmMain", "lFunction.35") + "4";
  EXPECT_EQ(row.Rows[0][4].toString(), text);
  EXPECT_EQ(one("SELECT COUNT(*) FROM CrtAlarm WHERE OID = ?", dropped).toInt(), 0);
  EXPECT_TRUE(lists.Calls.contains("unhandled " + text)) << lists.Calls.join("\n").toStdString();

  // A later overflow is a row of its own.
  for (int i = 0; i < 4; ++i) arrive("127.0.0.32", 30 + i);
  EXPECT_EQ(engine->Traps().Dropped(), 5);
  engine->Traps().Drain();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return one("SELECT COUNT(*) FROM LogTrap WHERE OID = ?", dropped).toInt() == 2; },
                                     15000));
  EXPECT_EQ(one("SELECT TrsIndex FROM LogTrap WHERE OID = ? ORDER BY LogId DESC", dropped).toString(), other->TrsIndex);
}

// A flood of forged senders is logged a line a sender, for at most a bounded number of
// senders at a time; the rest are counted on one line.
TEST_P(Traps, RefusedSendersAreLoggedWithinABoundedMemory) {
  constexpr int kSenders = 1100;
  for (int i = 0; i < kSenders; ++i)
    engine->Traps().Manager_Trap(
        0, HmsTrap(QStringLiteral("10.66.%1.%2").arg(i / 250).arg(i % 250), "127.0.0.31", "public", 2, 70));
  engine->Traps().Drain();
  EXPECT_EQ(engine->Traps().Refused(), kSenders);
  EXPECT_EQ(count("LogTrap"), 0);
  EXPECT_EQ(logged("Trap refused: from ").size(), 1024);
  EXPECT_EQ(logged("more traps of senders beyond the 1024").size(), 1);
}

// Every trap that is not handled, refused, or matching several devices counts in the
// engine window and writes one line in "SnmpErr.Log", at most one a minute for its
// sender; none records anything.
TEST_P(Traps, DroppedRefusedAndAmbiguousTrapsAreCountedAndLogged) {
  const QString cols = "1.3.6.1.4.1.5591.1.11.2.1.1.1.2.3.1.";
  // Two SCTE devices behind one agent address, told apart by nothing the trap carries.
  const TrsPtr a = device("127.0.0.34:16101");
  const TrsPtr b = device("127.0.0.34:16102");
  // The same agent twice: once by its MAC key, once by its address with that MAC.
  const TrsPtr byMac = device("0X00A0C9000035");
  byMac->SetIpAddress("127.0.0.35");
  const TrsPtr byAddress = device("127.0.0.35");
  byAddress->MacAddress = "00A0C9000035";
  const cOidMib mib(1);
  const auto v2 = [](const QString& from, const QString& notification) {
    cSnmpMessage m = Trap(from, "", "public", "", 0, {{"1.3.6.1.6.3.1.1.4.1.0", notification}});
    m.SnmpCommandType = 167;
    return m;
  };
  const struct {
    const char* what;
    cSnmpMessage trap;
    bool isV2;
    QString line;  // the logged line holds this
  } cases[] = {
      {"no device", Trap("127.0.0.9", "127.0.0.99", "public", kScteEnterprise, 1, {}), false,
       "Trap dropped: from 127.0.0.9:40000 (agent 127.0.0.99, enterprise 1.3.6.1.4.1.5591.1, generic 6, specific 1): "
       "no device matches"},
      {"no device, SNMPv2", v2("127.0.0.98", "1.3.6.1.4.1.5591.1.0.5"), true,
       "Trap dropped: SNMPv2 notification 1.3.6.1.4.1.5591.1.0.5 from 127.0.0.98:40000: no device matches"},
      {"unknown specific", Trap("127.0.0.31", "127.0.0.31", "public", kScteEnterprise, 7, {}), false,
       "of device 127.0.0.31:16100: its enterprise and specific number are not handled"},
      {"unknown enterprise", Trap("127.0.0.31", "127.0.0.31", "public", "1.3.6.1.4.1.9.9", 1, {}), false,
       "(agent 127.0.0.31, enterprise 1.3.6.1.4.1.9.9, generic 6, specific 1) of device 127.0.0.31:16100: its "
       "enterprise is not handled"},
      {"object not in the dictionary",
       Trap("127.0.0.31", "127.0.0.31", "public", "1.3.6.1.4.1.5591.1.0", 5,
            {{cols + "2.1", "1.3.6.1.4.1.5591.1.3.1.99.0"}, {cols + "3.1", "1"}, {cols + "4.1", "2"}}),
       false, "Trap dropped: device 127.0.0.31:16100 reported an alarm of 1.3.6.1.4.1.5591.1.3.1.99, which the "
              "dictionary lacks"},
      {"no alarm-log information",
       Trap("127.0.0.31", "127.0.0.31", "public", kScteEnterprise, 1, {{mib.AlarmText() + ".1", StringToHex("x")}}),
       false, "Trap dropped: the alarm trap of device 127.0.0.31:16100 carries no alarm-log information"},
      {"alarm-log information cut short",
       Trap("127.0.0.31", "127.0.0.31", "public", kScteEnterprise, 1, {{mib.AlarmLogInfomationID() + ".1", "000100"}}),
       false, "its handling failed: Alarm log information too short"},
      {"foreign sender", HmsTrap("127.0.0.66", "127.0.0.31", "public", 2, 70), false,
       "Trap refused: from 127.0.0.66:40000 for device 127.0.0.31:16100"},
      {"state out of range", HmsTrap("127.0.0.31", "127.0.0.31", "public", 9, 70), false,
       "reported the alarm state 9"},
      {"shared agent address", HmsTrap("127.0.0.34", "127.0.0.34", "public", 2, 70), false,
       "Trap refused: from 127.0.0.34:40000 (agent 127.0.0.34, enterprise 1.3.6.1.4.1.5591.1, generic 6, specific 1) "
       "matches the devices 127.0.0.34:16101, 127.0.0.34:16102, which it does not tell apart: filed on none"},
      {"same address and MAC",
       Trap("127.0.0.35", "127.0.0.35", "public", kScteEnterprise, 1,
            {{"1.3.6.1.4.1.5591.1.3.1.5.0", "00A0C9000035"}}),
       false, "matches the devices 0X00A0C9000035, 127.0.0.35, which it does not tell apart"},
      {"shared sender, SNMPv2", v2("127.0.0.34", "1.3.6.1.4.1.5591.1.0.5"), true,
       "Trap refused: SNMPv2 notification 1.3.6.1.4.1.5591.1.0.5 from 127.0.0.34:40000 matches the devices "
       "127.0.0.34:16101, 127.0.0.34:16102"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const qint64 counted = engine->CounterOf(SnmpEngine::kDroppedTrap);
    const qsizetype lines = logged(c.line).size();
    const auto send = [&] {
      if (c.isV2)
        engine->Traps().Manager_TrapV2(0, c.trap);
      else
        engine->Traps().Manager_Trap(0, c.trap);
      engine->Traps().Drain();
    };
    send();
    EXPECT_EQ(engine->CounterOf(SnmpEngine::kDroppedTrap), counted + 1);
    EXPECT_EQ(logged(c.line).size(), lines + 1) << logged("Trap ").join("\n").toStdString();
    // Again within the minute: counted, not logged again.
    send();
    EXPECT_EQ(engine->CounterOf(SnmpEngine::kDroppedTrap), counted + 2);
    EXPECT_EQ(logged(c.line).size(), lines + 1);
  }
  EXPECT_EQ(count("LogTrap"), 0);
  EXPECT_EQ(count("CrtAlarm"), 0);
}

// Devices behind one agent address are told apart by the MAC the trap carries and by
// the tree it comes from: such a trap is filed on its own device, and nothing is logged.
TEST_P(Traps, SharedAgentAddressIsToldApartByMacAndTree) {
  const TrsPtr scte = device("127.0.0.36:16101", 1);
  const TrsPtr nscrtv = device("127.0.0.36:16102", 2);
  gDba().PropertySaveNew(nscrtv->TrsIndex, "1.3.6.1.4.1.17409.1.3.1.13", "0");
  AddObject("1.3.6.1.4.1.17409.1.3.1.13", 2);
  const cOidMib nm(2);
  // An NSCRTV alarm trap: only one of the two devices is of that tree.
  trap(Trap("127.0.0.36", "127.0.0.36", "public", "1.3.6.1.4.1.17409.1", 1,
            {{nm.AlarmLogInfomationID() + ".1", AlarmLog(2, 0x10, "1.3.6.1.4.1.17409.1.3.1.13.0", 70)},
             {nm.AlarmText() + ".1", StringToHex("Alarm")}}));
  EXPECT_EQ(rows("CrtAlarm", nscrtv), 1);
  EXPECT_EQ(rows("CrtAlarm", scte), 0);
  // Two of one tree, one of them with the MAC the trap carries.
  const TrsPtr twin = device("127.0.0.36:16103", 1);
  twin->MacAddress = "00:a0:c9:00:00:36";
  trap(Trap("127.0.0.36", "127.0.0.36", "public", kScteEnterprise, 1,
            {{"1.3.6.1.4.1.5591.1.3.1.5.0", "00A0C9000036"},
             {cOidMib(1).AlarmLogInfomationID() + ".1", AlarmLog(3, 0x10, QString(kTemperature) + ".0", 55)}}));
  EXPECT_EQ(rows("CrtAlarm", twin), 1);
  EXPECT_EQ(rows("CrtAlarm", scte), 0);
  EXPECT_EQ(engine->CounterOf(SnmpEngine::kDroppedTrap), 0);
  EXPECT_TRUE(logged("Trap ").isEmpty()) << logged("Trap ").join("\n").toStdString();
}

VELTRIM_INSTANTIATE_ENGINES(Traps);

}  // namespace
