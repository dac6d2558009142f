// Transports, request forms and the answer routing of the engine, over recording
// transports.
#include "EngineFixture.h"
#include "cHEInfos.h"
#include "cHeInfo.h"
#include "cTrsInfos.h"
#include "modPublicFunction.h"

#include <gtest/gtest.h>

#include <functional>

using namespace enginetest;

namespace {

class EngineRequests : public modeltest::EmptyModel {
 protected:
  void SetUp() override {
    EmptyModel::SetUp();
    gMIBInfos().Clear();
    engine = MakeEngine(settings, log, &made);
    engine->StatusMessage = [this](const QString& text, bool forced) {
      if (forced) forcedStatus << text;
      allStatus << text;
    };
  }
  void TearDown() override {
    engine.reset();
    gMIBInfos().Clear();
    EmptyModel::TearDown();
  }
  TrsPtr direct(const QString& key, bool online = true) {
    TrsPtr t = gTrsInfos().Add(key);
    t->CommunityRead = QStringLiteral("pub");
    t->CommunityWrite = QStringLiteral("priv");
    t->isOnline = online;
    return t;
  }
  const SentRequest& last() { return log.back(); }

  Settings settings;
  std::vector<SentRequest> log;
  std::vector<RecordingTransport*> made;
  std::unique_ptr<SnmpEngine> engine;
  QStringList forcedStatus;
  QStringList allStatus;
};

TEST_F(EngineRequests, LoadConfiguresElementZeroAndTheReachabilityTransport) {
  ASSERT_EQ(made.size(), 2u);
  const TransportSettings& zero = At(*engine, 0)->Settings;
  EXPECT_EQ(zero.LocalPort, 162);
  EXPECT_EQ(zero.TimeOut, 2);
  EXPECT_EQ(zero.RetryTimes, 2);
  EXPECT_TRUE(zero.ChkAgentAddress);
  EXPECT_TRUE(zero.SendEnable);
  const TransportSettings& two = static_cast<RecordingTransport*>(engine->Manager2())->Settings;
  EXPECT_EQ(two.TimeOut, 1);
  EXPECT_EQ(two.RetryTimes, 4);
  EXPECT_EQ(two.LocalPort, 0);
}

TEST_F(EngineRequests, LocalPortThatIsNoNumberBinds162) {
  for (const auto& [text, port] : std::vector<std::pair<QString, int>>{
           {"abc", 162}, {"16200", 16200}, {"99999", 162}, {"", 162}}) {
    Settings s;
    s.Keys["LocalPort"] = text;
    std::vector<SentRequest> l;
    std::vector<RecordingTransport*> m;
    auto e = MakeEngine(s, l, &m);
    EXPECT_EQ(At(*e, 0)->Settings.LocalPort, port) << text.toStdString();
  }
}

TEST_F(EngineRequests, HeadEndTransportsComeAndGoWithTheirHeadEnds) {
  auto he = gHEInfos().Add(QStringLiteral("10.9.9.1:12345"));
  ASSERT_NE(engine->ManagerAt(he->HeID), nullptr);
  EXPECT_EQ(At(*engine, he->HeID)->Settings.LocalPort, 0);
  // Loading again reconfigures the one element.
  engine->LoadHeManager(*he);
  EXPECT_EQ(At(*engine, he->HeID)->Configured, 2);
  EXPECT_EQ(made.size(), 3u);
  gHEInfos().Remove(he->HEIP);
  EXPECT_EQ(engine->ManagerAt(he->HeID), nullptr);
  engine->RemoveHeManager(*he);  // no element: nothing
}

TEST_F(EngineRequests, DirectDeviceGetsItsAddressAndTheCommunityOfTheRequest) {
  AddObject("1.3.6.1.4.1.5591.1.3.1.2", 2);
  direct("10.0.0.5");
  direct("10.0.0.6:1161");
  struct Case {
    const char* key;
    qint32 pdu;
    const char* ip;
    int port;
    const char* community;
  } cases[] = {{"10.0.0.5", SnmpPdu::kGet, "10.0.0.5", 161, "707562"},
               {"10.0.0.5", SnmpPdu::kGetNext, "10.0.0.5", 161, "707562"},
               {"10.0.0.5", SnmpPdu::kSet, "10.0.0.5", 161, "70726976"},
               {"10.0.0.6:1161", SnmpPdu::kGet, "10.0.0.6", 1161, "707562"}};
  for (const Case& c : cases) {
    engine->SendTrsSnmp(c.key, "1.3.6.1.4.1.5591.1.3.1.2", "0", "7", c.pdu, 1, "2");
    ASSERT_FALSE(log.empty());
    const cSnmpMessage& m = last().Message;
    EXPECT_EQ(m.RemoteIP, c.ip) << c.key;
    EXPECT_EQ(m.RemotePort, c.port) << c.key;
    EXPECT_EQ(m.Community, c.community) << c.key << " " << c.pdu;
    EXPECT_EQ(m.SnmpCommandType, c.pdu);
    EXPECT_EQ(m.Tag, "2");
  }
  EXPECT_TRUE(forcedStatus.isEmpty());
}

TEST_F(EngineRequests, AddressingModeDecidesBetweenProxyAndOwnAddress) {
  auto he = gHEInfos().Add(QStringLiteral("10.9.9.1:12345"));
  TrsPtr mac = direct("0X0011AABBCCDD");
  mac->HEIP = he->HEIP;
  mac->SetIpAddress("192.168.7.20");
  TrsPtr named = direct("192.168.7.21");
  named->HEIP = he->HEIP;
  struct Case {
    AccessMode mode;
    bool localNet;
    const char* key;
    const char* ip;
    int port;
    const char* community;
  } cases[] = {
      {AccessMode::SharedProxy, true, "0X0011AABBCCDD", "10.9.9.1", 12345, "0011AABBCCDD"},
      {AccessMode::SharedProxy, true, "192.168.7.21", "10.9.9.1", 12345, "3139322E3136382E372E3231"},
      {AccessMode::OwnAddress, false, "0X0011AABBCCDD", "192.168.7.20", 161, "707562"},
      {AccessMode::Adaptive, true, "0X0011AABBCCDD", "192.168.7.20", 161, "707562"},
      {AccessMode::Adaptive, false, "0X0011AABBCCDD", "10.9.9.1", 12345, "0011AABBCCDD"},
  };
  for (const Case& c : cases) {
    settings.Mode = c.mode;
    he->IsLocalNet = c.localNet;
    engine->SendTrsSnmp(c.key, "1.3.6.1.2.1.1.5", "0", "", SnmpPdu::kGet, 1, "0");
    ASSERT_FALSE(log.empty());
    const cSnmpMessage& m = last().Message;
    EXPECT_EQ(m.RemoteIP, c.ip) << c.key << " mode " << int(c.mode);
    EXPECT_EQ(m.RemotePort, c.port) << c.key << " mode " << int(c.mode);
    EXPECT_EQ(m.Community, c.community) << c.key << " mode " << int(c.mode);
  }
  // Every one of them went on the head-end's own transport.
  EXPECT_EQ(At(*engine, he->HeID)->Queued[1], 5);
  EXPECT_EQ(At(*engine, 0)->Queued[1], 0);
}

TEST_F(EngineRequests, LevelRetriesAndInstanceOfADeviceRequest) {
  settings.Keys["SnmpRetryTimes"] = "3";
  direct("10.0.0.5", true);
  direct("10.0.0.7", false);
  engine->SendTrsSnmp("10.0.0.5", "1.3.6.1.2.1.1.5", "", "", SnmpPdu::kGet, 3, "BackPolling");
  EXPECT_EQ(last().Level, 3);
  EXPECT_EQ(last().Retries, 3);
  EXPECT_EQ(last().Message.Tag, "BackPolling");
  ASSERT_EQ(last().Message.Variables->Count(), 1);
  EXPECT_EQ(last().Message.Variables->Item(1)->OID, "1.3.6.1.2.1.1.5");
  EXPECT_EQ(last().Message.Variables->Item(1)->Syntax, 5);
  engine->SendTrsSnmp("10.0.0.7", "1.3.6.1.2.1.1.5", "0", "", SnmpPdu::kGet, 1, "2");
  EXPECT_EQ(last().Level, 1);
  EXPECT_EQ(last().Retries, 0);  // off line: one try
  EXPECT_EQ(last().Message.Variables->Item(1)->OID, "1.3.6.1.2.1.1.5.0");
  const size_t before = log.size();
  engine->SendTrsSnmp("10.0.0.99", "1.3.6.1.2.1.1.5", "0", "", SnmpPdu::kGet, 1, "2");
  EXPECT_EQ(log.size(), before);
  EXPECT_TRUE(forcedStatus.isEmpty());
}

TEST_F(EngineRequests, SetRequestCarriesTheValueWithItsDictionarySyntax) {
  direct("10.0.0.5");
  struct Case {
    qint32 dataType;
    int syntax;
    const char* value;
  } cases[] = {{2, 2, "-35"}, {128, 2, "1"}, {63, 2, "24"}, {3, 4, "4E4F4445"}, {402, 4, "07DA0101"},
               {4, 4, "00AABB"},  {64, 64, "10.1.2.3"}, {66, 66, "123456"}, {67, 67, "100"}};
  int n = 0;
  for (const Case& c : cases) {
    const QString oid = QStringLiteral("1.3.6.1.4.1.5591.1.3.1.%1").arg(++n);
    AddObject(oid, c.dataType);
    engine->SendTrsSnmp("10.0.0.5", oid, "0", c.value, SnmpPdu::kSet, 0, "0");
    ASSERT_FALSE(log.empty());
    const auto v = last().Message.Variables->Item(1);
    EXPECT_EQ(last().Level, 0);
    EXPECT_EQ(v->Syntax, c.syntax) << "data type " << c.dataType;
    EXPECT_EQ(v->Value, c.value);
    EXPECT_EQ(v->OID, oid + ".0");
  }
  // The refresh form names the instance in the OID itself.
  engine->SendTrsSnmp("10.0.0.5", "1.3.6.1.4.1.5591.1.3.1.1.0", "", "5", SnmpPdu::kSet, 0, "0");
  EXPECT_EQ(last().Message.Variables->Item(1)->Syntax, 2);
  // An object the dictionary lacks is not set with a made-up syntax.
  const size_t before = log.size();
  engine->SendTrsSnmp("10.0.0.5", "1.3.6.1.4.1.9999.1", "0", "5", SnmpPdu::kSet, 0, "0");
  EXPECT_EQ(log.size(), before);
  ASSERT_EQ(forcedStatus.size(), 1);
  EXPECT_TRUE(forcedStatus[0].startsWith(QStringLiteral("SendTrsSnmp Error，")));
}

TEST_F(EngineRequests, AddressRequestsOnElementZero) {
  settings.ReadCommunity = "hecread";
  engine->SendSnmp("10.0.0.8:1161", "abc", "1.3.6.1.2.1.1.1", "0", "", SnmpPdu::kGet, 1, "1");
  EXPECT_EQ(last().Retries, 0);
  EXPECT_EQ(last().Message.RemoteIP, "10.0.0.8");
  EXPECT_EQ(last().Message.RemotePort, 1161);
  EXPECT_EQ(last().Message.Community, "616263");
  engine->SendSnmp("10.0.0.8", "abc", "1.3.6.1.2.1.1.1", "0", "", SnmpPdu::kGet, 1, "1");
  EXPECT_EQ(last().Message.RemotePort, 161);

  AddObject("1.3.6.1.2.1.1.5", 3);
  auto vars = [] {
    auto s = std::make_shared<cSnmpVariableS>();
    auto v = std::make_shared<cSnmpVariable>();
    v->OID = "1.3.6.1.2.1.1.5.0";
    v->Syntax = 0;
    v->Value = "41";
    s->Add(v);
    return s;
  };
  engine->SendSnmpToAddress("10.0.0.9", 162, "x", vars(), SnmpPdu::kSet, "16", "note");
  EXPECT_EQ(last().Level, 2);
  EXPECT_EQ(last().Retries, 2);
  EXPECT_EQ(last().Message.LogicInfo, "note");
  EXPECT_EQ(last().Message.Variables->Item(1)->Syntax, 4);  // the dictionary's text goes as an OCTET STRING
  EXPECT_EQ(last().Message.Variables->Item(1)->Value, "41");
  engine->SendSnmpImmediately("10.0.0.9", 162, "x", vars(), SnmpPdu::kGet, "16", "note");
  EXPECT_EQ(last().Level, -1);
  EXPECT_EQ(last().Message.Variables->Item(1)->Syntax, 5);

  gHEInfos().Add("10.9.9.1:12345");
  engine->SendHeTrsListQuery("10.9.9.1:12345", 10, "5");
  const cSnmpMessage& m = last().Message;
  EXPECT_EQ(last().Level, 2);
  EXPECT_EQ(last().Retries, 0);  // the head-end's own device is not known on line
  EXPECT_EQ(m.SnmpCommandType, SnmpPdu::kGetNext);
  EXPECT_EQ(m.Community, "68656372656164");
  EXPECT_EQ(m.RemotePort, 12345);
  ASSERT_EQ(m.Variables->Count(), 4);
  EXPECT_TRUE(m.Variables->Item(4)->OID.endsWith(".2.2.1.12"));
  EXPECT_EQ(At(*engine, 0)->Queued[2], 1);  // only the address request, not the head-end's
}

TEST_F(EngineRequests, SetsOfTheCallersBindingsCarryTheirValuesWithTheDictionarySyntax) {
  gHEInfos().Add("10.9.9.1:12345");
  const std::vector<std::pair<QString, std::function<void(const cSnmpVariableSPtr&, qint32)>>> routines = {
      {"SendHeSnmp", [&](const cSnmpVariableSPtr& v, qint32 pdu) { engine->SendHeSnmp("10.9.9.1:12345", v, pdu, "7"); }},
      {"SendSnmpToAddress",
       [&](const cSnmpVariableSPtr& v, qint32 pdu) { engine->SendSnmpToAddress("10.0.0.9", 161, "w", v, pdu, "16", ""); }},
      {"SendSnmpImmediately",
       [&](const cSnmpVariableSPtr& v, qint32 pdu) { engine->SendSnmpImmediately("10.0.0.9", 161, "w", v, pdu, "16", ""); }},
  };
  struct Case {
    qint32 dataType;
    int syntax;
    const char* value;
  } cases[] = {{2, 2, "-35"}, {128, 2, "1"}, {63, 2, "24"}, {3, 4, "4E4F4445"}, {402, 4, "07DA0101"},
               {4, 4, "00AABB"},  {64, 64, "10.1.2.3"}, {66, 66, "123456"}, {67, 67, "100"}};
  auto bindings = [&](qint32 pdu) {
    auto vars = std::make_shared<cSnmpVariableS>();
    int n = 0;
    for (const Case& c : cases) {
      const QString object = QStringLiteral("1.3.6.1.4.1.5591.1.3.1.%1").arg(++n);
      AddObject(object, c.dataType);
      auto v = std::make_shared<cSnmpVariable>();
      v->OID = object + ".0";
      v->Syntax = 5;  // what a caller that fills only OID and value leaves
      v->Value = pdu == SnmpPdu::kSet ? c.value : "";
      vars->Add(v);
    }
    return vars;
  };
  for (const auto& [name, send] : routines) {
    SCOPED_TRACE(name.toStdString());
    send(bindings(SnmpPdu::kSet), SnmpPdu::kSet);
    const cSnmpMessage& set = last().Message;
    EXPECT_EQ(set.SnmpCommandType, SnmpPdu::kSet);
    ASSERT_EQ(set.Variables->Count(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < set.Variables->Count(); ++i) {
      EXPECT_EQ(set.Variables->Item(i + 1)->Syntax, cases[i].syntax) << "data type " << cases[i].dataType;
      EXPECT_EQ(set.Variables->Item(i + 1)->Value, cases[i].value);
    }
    // Reads ask with NULL, whatever the object.
    send(bindings(SnmpPdu::kGet), SnmpPdu::kGet);
    for (int i = 0; i < last().Message.Variables->Count(); ++i) EXPECT_EQ(last().Message.Variables->Item(i + 1)->Syntax, 5);

    // A Set naming an object the dictionary lacks is not sent with a made-up syntax:
    // nothing of it leaves, and the line says why.
    auto unknown = bindings(SnmpPdu::kSet);
    auto v = std::make_shared<cSnmpVariable>();
    v->OID = "1.3.6.1.4.1.9999.1.0";
    v->Value = "5";
    unknown->Add(v);
    const size_t before = log.size();
    forcedStatus.clear();
    send(unknown, SnmpPdu::kSet);
    EXPECT_EQ(log.size(), before);
    ASSERT_EQ(forcedStatus.size(), 1);
    EXPECT_TRUE(forcedStatus[0].startsWith(name + QStringLiteral(" Error，"))) << forcedStatus[0].toStdString();
  }
}

TEST_F(EngineRequests, HeadEndWithoutTransportGivesTheErrorLine) {
  auto he = gHEInfos().Add("10.9.9.1:12345");
  TrsPtr t = direct("0X0011AABBCCDD");
  t->HEIP = he->HEIP;
  engine->RemoveHeManager(*he);
  const size_t before = log.size();
  engine->SendTrsSnmp(t->TrsIndex, "1.3.6.1.2.1.1.5", "0", "", SnmpPdu::kGet, 1, "2");
  EXPECT_EQ(log.size(), before);
  ASSERT_EQ(forcedStatus.size(), 1);
  EXPECT_TRUE(forcedStatus[0].startsWith(QStringLiteral("SendTrsSnmp Error，")));
}

TEST_F(EngineRequests, AnswersFindTheirDevice) {
  TrsPtr mac = direct("0X0011AABBCCDD");
  TrsPtr byPort = direct("10.0.0.6:1161");
  TrsPtr plain = direct("10.0.0.5");
  EXPECT_EQ(engine->GetTrsOfMessage(Answer("10.9.9.1", 12345, "0011AABBCCDD", "2", {})), mac);
  EXPECT_EQ(engine->GetTrsOfMessage(Answer("10.0.0.6", 1161, "707562", "2", {})), byPort);
  EXPECT_EQ(engine->GetTrsOfMessage(Answer("10.0.0.5", 161, "707562", "2", {})), plain);
  EXPECT_EQ(engine->GetTrsOfMessage(Answer("10.0.0.77", 161, "707562", "2", {})), nullptr);
}

TEST_F(EngineRequests, AnswersAreRoutedByTheirTag) {
  QStringList events;
  QObject::connect(engine.get(), &SnmpEngine::TrsListNew, [&](const cSnmpMessage&) { events << "list"; });
  QObject::connect(engine.get(), &SnmpEngine::UpDateMessage, [&](const cSnmpMessage&) { events << "message"; });
  QObject::connect(engine.get(), &SnmpEngine::HecDebugResponse, [&](const cSnmpMessage&) { events << "debug"; });
  QObject::connect(engine.get(), &SnmpEngine::TrsSnmpSetting, [&](const cSnmpMessage&) { events << "setting"; });
  QObject::connect(engine.get(), &SnmpEngine::UpDateEvalue,
                   [&](const TrsPtr&, const QString&, const QString&, const QString&) { events << "value"; });
  for (const char* tag : {"16", "5", "6", "7", "1", "8", "12"}) {
    events.clear();
    engine->Manager_Response(0, Answer("10.0.0.77", 161, "70", tag, {{"1.3.6.1.2.1.1.5.0", "41"}}));
    const QStringList want = QString(tag) == "16"   ? QStringList{"list"}
                             : QString(tag) == "5"  ? QStringList{"message"}
                             : QString(tag) == "6"  ? QStringList{"message"}
                             : QString(tag) == "7"  ? QStringList{"debug"}
                             : QString(tag) == "1"  ? QStringList{"setting", "message"}
                                                    : QStringList{};
    EXPECT_EQ(events, want) << tag;
  }
}

TEST_F(EngineRequests, AnAnswerFromAnUnknownSenderShowsItsCommunityMasked) {
  const QString community = StringToHex(QStringLiteral("Night-Read-5"));
  engine->Manager_Response(0, Answer("10.0.0.77", 161, community, "0", {{"1.3.6.1.2.1.1.5.0", "41"}}));
  engine->Manager_Response(0, Answer("10.0.0.77", 161, community, "0", {}));
  ASSERT_EQ(allStatus.size(), 2);
  EXPECT_EQ(allStatus[0], "10.0.0.77:161,[4E69" + QString(20, '*') + "] Recv: 1.3.6.1.2.1.1.5.0");
  EXPECT_EQ(allStatus[1], "10.0.0.77:161,[4E69" + QString(20, '*') + "] SNMP Response Variables.Count = 0");
  for (const QString& line : allStatus) EXPECT_FALSE(line.contains(community.mid(4))) << line.toStdString();
}

TEST_F(EngineRequests, ErrorStatus14TurnsTheDeviceOffLineAndItsHeadEndOn) {
  auto he = gHEInfos().Add("10.9.9.1:12345");
  TrsPtr own = direct(he->HEIP, false);
  TrsPtr t = direct("0X0011AABBCCDD", true);
  t->HEIP = he->HEIP;
  std::vector<QString> states;
  QObject::connect(engine.get(), &SnmpEngine::UpDateTrsState, [&](const TrsPtr& x) { states.push_back(x->TrsIndex); });
  bool valued = false;
  QObject::connect(engine.get(), &SnmpEngine::UpDateEvalue,
                   [&](const TrsPtr&, const QString&, const QString&, const QString&) { valued = true; });
  AddObject("1.3.6.1.2.1.1.5", 3);
  engine->Manager_Response(he->HeID, Answer("10.9.9.1", 12345, "0011AABBCCDD", "2", {{"1.3.6.1.2.1.1.5.0", "41"}}, 14));
  EXPECT_TRUE(own->isOnline);
  EXPECT_FALSE(t->isOnline);
  EXPECT_FALSE(valued);
  EXPECT_EQ(states, (std::vector<QString>{he->HEIP, t->TrsIndex}));
  // The device's queued requests go with it.
  EXPECT_TRUE(At(*engine, he->HeID)->Cleared.contains("all 0X0011AABBCCDD"));
}

TEST(MergeAlarmState, FoldsOneRowIntoTheSummary) {
  struct Case {
    qint32 current;
    qint16 state;
    qint32 result;
  } cases[] = {{0, 1, 0}, {4, 1, 4}, {2, 1, 2}, {0, 2, 2}, {4, 5, 2}, {0, 6, 2}, {0, 3, 4},
               {2, 4, 2}, {4, 7, 4},
               // A state of none of these neither raises nor clears.
               {2, 0, 2}, {4, 9, 4}, {0, 9, 0}, {4, -1, 4}, {2, 8, 2}};
  for (const Case& c : cases)
    EXPECT_EQ(SnmpEngine::MergeAlarmState(c.current, c.state), c.result) << c.current << " " << c.state;
}

TEST_F(EngineRequests, TimeOutAnnouncesTheObjectAndTurnsTheDeviceOffLine) {
  TrsPtr t = direct("10.0.0.5", true);
  QString got;
  QObject::connect(engine.get(), &SnmpEngine::SNMPTimeout,
                   [&](const TrsPtr&, const QString& o, const QString& i) { got = o + "|" + i; });
  cSnmpMessage req = Answer("10.0.0.5", 161, "707562", "2", {{"1.3.6.1.2.1.1.5.0", ""}});
  emit At(*engine, 0)->TimeOut(req);
  EXPECT_EQ(got, "1.3.6.1.2.1.1.5|0");
  EXPECT_FALSE(t->isOnline);
  EXPECT_TRUE(t->IsSnmpTimerOut);
}

}  // namespace
