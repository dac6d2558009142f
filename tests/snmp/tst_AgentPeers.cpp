// The agent control against real peers on loopback: net-snmp's snmpget and snmpwalk ask
// it, and our own Manager talks to it.
#include "Agent.h"
#include "tst_ManagerKit.h"

#include <map>

namespace {

const QString kHms = QStringLiteral("1.3.6.1.4.1.5591");

// Numeric order of dotted OIDs, the order a GetNext walks.
struct OidLess {
  bool operator()(const QString& a, const QString& b) const {
    const QStringList x = a.split('.'), y = b.split('.');
    for (int i = 0; i < x.size() && i < y.size(); ++i) {
      const qint64 p = x[i].toLongLong(), q = y[i].toLongLong();
      if (p != q) return p < q;
    }
    return x.size() < y.size();
  }
};

// A host that answers every request from a small table of objects, as a host of the
// control does: inside its Receive handler it turns Message into the answer and sends it.
class Responder {
 public:
  explicit Responder(Agent& a) : a_(a) {
    objects[kHms + ".1.1.1.0"] = {4, StringToHex(QStringLiteral("HMS transponder"))};
    objects[kHms + ".1.1.2.0"] = {2, QStringLiteral("-5")};
    objects[kHms + ".1.3.1.1.0"] = {64, QStringLiteral("10.20.30.40")};
    objects[kHms + ".1.3.1.2.0"] = {67, QStringLiteral("123456")};
    objects["1.3.6.1.4.1.5592.1.0"] = {2, QStringLiteral("0")};  // past the HMS tree
    QObject::connect(&a, &Agent::Receive, [this] { answer(); });
  }
  std::map<QString, std::pair<qint32, QString>, OidLess> objects;
  int answered = 0;

 private:
  void answer() {
    const qint32 pdu = a_.Message.SnmpCommandType;
    for (const cSnmpVariablePtr& v : *a_.Message.Variables) {
      auto it = objects.end();
      if (pdu == 161)
        it = objects.upper_bound(v->OID);
      else
        it = objects.find(v->OID);
      if (pdu == 163 && it != objects.end()) it->second = {v->Syntax, v->Value};
      if (it == objects.end()) {
        v->Syntax = 5;
        v->Value.clear();
        continue;
      }
      v->OID = it->first;
      v->Syntax = it->second.first;
      v->Value = it->second.second;
    }
    a_.Message.SnmpCommandType = 162;
    a_.Send();
    ++answered;
  }
  Agent& a_;
};

class AgentPeers : public ::testing::Test {
 protected:
  void SetUp() override {
    agent.SendEnable = true;
    agent.OpenCommunication(kit::FreePort());
    ASSERT_NE(agent.BoundPort(), 0);
    address = QStringLiteral("127.0.0.1:%1").arg(agent.BoundPort());
  }
  kit::Station station;
  Agent agent;
  Responder responder{agent};
  QString address;
};

TEST_F(AgentPeers, SnmpgetAndSnmpwalkGetAnswers) {
  const QString get = kit::RunTool("snmpget", {"-v1", "-c", "public", "-On", "-r", "1", "-t", "2",
                                               address, kHms + ".1.1.1.0", kHms + ".1.1.2.0"});
  EXPECT_TRUE(get.contains(".1.3.6.1.4.1.5591.1.1.1.0 = STRING: \"HMS transponder\""))
      << get.toStdString();
  EXPECT_TRUE(get.contains(".1.3.6.1.4.1.5591.1.1.2.0 = INTEGER: -5")) << get.toStdString();

  const QString walk =
      kit::RunTool("snmpwalk", {"-v1", "-c", "public", "-On", "-r", "1", "-t", "2", address, kHms});
  const QStringList lines = walk.trimmed().split('\n');
  EXPECT_EQ(lines, (QStringList{".1.3.6.1.4.1.5591.1.1.1.0 = STRING: \"HMS transponder\"",
                                ".1.3.6.1.4.1.5591.1.1.2.0 = INTEGER: -5",
                                ".1.3.6.1.4.1.5591.1.3.1.1.0 = IpAddress: 10.20.30.40",
                                ".1.3.6.1.4.1.5591.1.3.1.2.0 = Timeticks: (123456) 0:20:34.56"}))
      << walk.toStdString();
}

TEST_F(AgentPeers, ManagerAndAgentTalk) {
  Manager m;
  kit::Recorder rec(m);
  m.OpenCommunication(0);
  m.SetTimeOut(1);
  m.RetryTimes = 1;
  m.ChkAgentAddress = true;
  m.SetSendEnable(true);

  auto ask = [&](qint32 pdu, const QString& oid, qint32 syntax = 5, const QString& value = {}) {
    rec.events.clear();
    kit::FillRequest(m.Message, "127.0.0.1", agent.BoundPort(), oid, "public", pdu);
    m.Message.Variables->Item(1)->Syntax = syntax;
    m.Message.Variables->Item(1)->Value = value;
    m.Send(1);
    EXPECT_TRUE(kit::WaitUntil([&] { return rec.Count("Response") + rec.Count("TimeOut") > 0; }));
    return rec.Last("Response");
  };

  const kit::Event* got = ask(160, kHms + ".1.3.1.1.0");
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->Message.Variables->Item(1)->Syntax, 64);
  EXPECT_EQ(got->Message.Variables->Item(1)->Value, QStringLiteral("10.20.30.40"));
  // The agent saw our request as we sent it.
  EXPECT_EQ(agent.Message.Community, StringToHex(QStringLiteral("public")));
  EXPECT_EQ(agent.Message.ID, got->Message.ID);

  const kit::Event* next = ask(161, kHms + ".1.1.2.0");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->Message.Variables->Item(1)->OID, kHms + ".1.3.1.1.0");

  const kit::Event* set = ask(163, kHms + ".1.1.2.0", 2, "17");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->Message.SnmpCommandType, 163);
  EXPECT_EQ(responder.objects[kHms + ".1.1.2.0"].second, QStringLiteral("17"));
  EXPECT_EQ(responder.answered, 3);
}

}  // namespace
