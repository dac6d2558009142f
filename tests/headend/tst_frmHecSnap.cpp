// The HEC monitoring centre against the simulated network, inside a network namespace of
// its own (it binds port 11162; the centre's agent is at port 12345): a centre listing an
// HEC, an HECH, a type-1 row below the HEC and a row that is its own parent. The walk
// builds the tree, a tick passes to every descendant and an untick too, OK adds the two
// controllers at 12346 and 12347 quietly, and tshark reads the identity GET and the
// GetNext steps as sent from port 11162; an empty table completes at once with the
// controller's node alone. Outside it: an entity past port 65535 cannot be ticked, and
// the window's pictures.
#include "EditingFixture.h"
#include "EngineFixture.h"
#include "HfcSimNetwork.h"
#include "Agent.h"
#include "Manager.h"
#include "ModalAnswerer.h"
#include "NetNamespace.h"
#include "SnmpCapture.h"
#include "frmHecSnap.h"
#include "modPublicFunction.h"
#include "modlanguage.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUdpSocket>
#include <gtest/gtest.h>

using namespace enginetest;

namespace {

constexpr char kHecType[] = "1.3.6.1.4.1.17409.1.88";
constexpr char kHechType[] = "1.3.6.1.4.1.17409.1.89";

QJsonObject entity(int index, const char* descr, const char* type, int parent) {
  return {{"index", index}, {"descr", descr}, {"type", type}, {"community", "public"},
          {"address", QStringLiteral("127.0.0.1:%1").arg(12345 + index)}, {"parent", parent}};
}

QJsonObject hec(const char* name, const char* address, int port, const QJsonArray& entities = {}) {
  QJsonObject d{{"name", name}, {"kind", "hec"}, {"address", address}, {"port", port}, {"logicalId", name}};
  if (!entities.isEmpty()) {
    d["logicalEntities"] = entities;
    d["location"] = "Room 4";
  }
  return d;
}

// Stands between the window and the centre, keeping what the window sent.
class Relay {
 public:
  Relay(quint16 port, quint16 to) : to_(to) {
    front_.bind(QHostAddress::LocalHost, port);
    back_.bind(QHostAddress::LocalHost, 0);
    QObject::connect(&front_, &QUdpSocket::readyRead, [this] {
      while (front_.hasPendingDatagrams()) {
        const QNetworkDatagram d = front_.receiveDatagram();
        Sent.push_back({d.data(), static_cast<quint16>(d.senderPort()), static_cast<quint16>(front_.localPort())});
        window_ = static_cast<quint16>(d.senderPort());
        back_.writeDatagram(d.data(), QHostAddress::LocalHost, to_);
      }
    });
    QObject::connect(&back_, &QUdpSocket::readyRead, [this] {
      while (back_.hasPendingDatagrams())
        front_.writeDatagram(back_.receiveDatagram().data(), QHostAddress::LocalHost, window_);
    });
  }
  std::vector<testsupport::Capture> Sent;

 private:
  quint16 to_, window_ = 0;
  QUdpSocket front_, back_;
};

class HecSnap : public headendtest::EditingDb {
 protected:
  // The simulated network's agents answer its read community: the station's is made so.
  void SetUp() override {
    EditingDb::SetUp();
    conn().Execute("UPDATE CommInfo SET CommValue = 'public' WHERE CommName = 'SnmpCommunity0'");
    gStationOptions().Unload();
  }
  static QString children(QTreeWidgetItem* node) {
    QStringList out;
    for (int i = 0; i < node->childCount(); ++i) out << node->child(i)->text(0);
    return out.join(',');
  }
  static QString ticks(QTreeWidget* tv) {
    QStringList out;
    for (QTreeWidgetItemIterator it(tv); *it; ++it) out << QString::number((*it)->checkState(0) == Qt::Checked);
    return out.join("");
  }
};

TEST_P(HecSnap, WalksTheCentreAndAddsItsTwoControllers) {
  if (!headendtest::InsideNetNamespace()) return headendtest::RunInNetNamespace(headendtest::CurrentTestName());
  HfcSimNetwork net(QJsonArray{hec("centre", "127.0.0.1", 12345,
                                   QJsonArray{entity(1, "HEC A", kHecType, 0), entity(2, "HECH B", kHechType, 0),
                                              entity(3, "Name of A", "1.3.6.1.2.1.1.5", 1),
                                              entity(4, "Loop", "1.3.6.1.4.1.9", 4)}),
                               hec("hecA", "127.0.0.1", 12346), hec("hechB", "127.0.0.1", 12347),
                               hec("empty", "127.0.0.2", 12345, QJsonArray{}) },
                    {}, HfcSimNetwork::Ports::AsGiven);
  ASSERT_TRUE(net.Started);
  Relay relay(20000, 12345);

  frmHecSnap dlg;
  EXPECT_EQ(dlg.Transport().BoundPort(), frmHecSnap::kLocalPort);
  EXPECT_EQ(dlg.DownPicture(), "Go");
  dlg.DetectHecSnap("127.0.0.1:20000");
  dlg.show();
  ASSERT_TRUE(WaitFor([&] { return dlg.WalkEnded(); }, 30000));
  EXPECT_EQ(dlg.DownPicture(), "OK");
  EXPECT_EQ(dlg.sbp1->currentMessage(), "Receve EntLogictable Completed From:127.0.0.1:20000");
  ASSERT_EQ(dlg.Rows().Count(), 4);
  QTreeWidgetItem* centre = dlg.FindEntityNode(0);
  ASSERT_TRUE(centre);
  EXPECT_EQ(centre->text(0), "centre");
  EXPECT_EQ(children(centre), "HEC A,HECH B");
  EXPECT_EQ(children(dlg.FindEntityNode(1)), "Name of A");
  EXPECT_EQ(dlg.FindEntityNode(4)->parent(), nullptr) << "its own parent: at the top level";
  EXPECT_EQ(dlg.tvEnt->topLevelItemCount(), 2);

  // Node order: centre, HEC A, Name of A, HECH B, Loop.
  centre->setCheckState(0, Qt::Checked);
  EXPECT_EQ(ticks(dlg.tvEnt), "11110");
  dlg.FindEntityNode(1)->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(ticks(dlg.tvEnt), "10010");
  dlg.FindEntityNode(1)->setCheckState(0, Qt::Checked);
  dlg.FindEntityNode(4)->setCheckState(0, Qt::Checked);
  dlg.cmdOK->click();
  EXPECT_EQ(editing->AddedHe, (QStringList{"127.0.0.1:12346 quiet", "127.0.0.1:12347 quiet"}));

  // What tshark reads of what left port 11162: the identity GET, then GetNext steps.
  const QString pcap = QDir(dir_.path()).filePath("snap.pcap");
  ASSERT_TRUE(testsupport::WritePcap(pcap, relay.Sent));
  const auto packets = testsupport::TsharkDecode(pcap, 20000);
  ASSERT_EQ(packets.size(), 6u) << "the identity, four rows and the end";
  for (const auto& p : packets) EXPECT_EQ(testsupport::FieldOf(p, "snmp.community"), "public");
  EXPECT_EQ(testsupport::FieldOf(packets[0], "snmp.data"), "0");  // get-request
  const auto identity = testsupport::BindingsOf(packets[0]);
  ASSERT_EQ(identity.size(), 2u);
  EXPECT_EQ(identity[0].first, "1.3.6.1.2.1.1.5.0");
  EXPECT_EQ(identity[1].first, "1.3.6.1.2.1.1.6.0");
  for (size_t i = 1; i < packets.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(testsupport::FieldOf(packets[i], "snmp.data"), "1");  // get-next-request
    const auto step = testsupport::BindingsOf(packets[i]);
    ASSERT_EQ(step.size(), 5u);
    for (int c = 0; c < 5; ++c)
      EXPECT_EQ(step[c].first, i == 1 ? QStringLiteral("1.3.6.1.2.1.47.1.2.1.1.%1").arg(c + 2)
                                      : QStringLiteral("1.3.6.1.2.1.47.1.2.1.1.%1.%2").arg(c + 2).arg(i - 1));
  }
  for (const auto& c : relay.Sent) EXPECT_EQ(c.sourcePort, 11162);

  // An empty table: the walk completes at once, the controller's node alone.
  frmHecSnap second;
  second.DetectHecSnap("127.0.0.2:12345");
  ASSERT_TRUE(WaitFor([&] { return second.WalkEnded(); }, 30000));
  EXPECT_EQ(second.DownPicture(), "OK");
  EXPECT_EQ(second.Rows().Count(), 0);
  ASSERT_EQ(second.tvEnt->topLevelItemCount(), 1);
  EXPECT_EQ(second.tvEnt->topLevelItem(0)->text(0), "empty");
  EXPECT_EQ(second.tvEnt->topLevelItem(0)->childCount(), 0);
}

// A centre of the simulated network on a free port, outside the namespace.
TEST_P(HecSnap, AnEntityPastTheLastPortCannotBeTickedAndPictures) {
  HfcSimNetwork net(QJsonArray{QJsonObject{{"name", "centre"}, {"kind", "hec"}, {"address", "127.0.0.71"}, {"logicalId", "Centre"},
                                           {"location", "Room 4"},
                                           {"logicalEntities", QJsonArray{entity(53190, "Last", kHecType, 0),
                                                                          entity(53191, "Past", kHechType, 0)}}}});
  ASSERT_TRUE(net.Started);
  for (int language : {1, 2}) {
    gLanguage = language;
    frmHecSnap dlg;
    dlg.DetectHecSnap(net.Keys.value("centre"));
    ASSERT_TRUE(WaitFor([&] { return dlg.WalkEnded(); }, 30000));
    ASSERT_EQ(dlg.Rows().Count(), 2);
    dlg.FindEntityNode(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(ticks(dlg.tvEnt), "110");
    EXPECT_EQ(dlg.sbp1->currentMessage(), GetLanguageText("frmHecSnap", "lFunction.3") + "Past");
    ModalAnswerer answer([&](QDialog* d) {
      windowchecks::ExpectNothingClipped(d);
      windowchecks::SavePicture(d, QStringLiteral("frmHecSnap_%1").arg(language == 1 ? "zh" : "en"));
      static_cast<frmHecSnap*>(d)->cmdOK->click();
    });
    dlg.exec();
    const QString ip = ParseIpPort(net.Keys.value("centre")).Ip;
    EXPECT_EQ(editing->AddedHe, QStringList{ip + ":65535 quiet"});
    editing->AddedHe.clear();
  }
}

// A centre of the test's own, answering the walk's steps with the rows given.
class FakeCentre {
 public:
  struct Step {
    QString index;  // the row's index; "" answers with the step's own OIDs
    qint32 errorStatus = 0;
  };
  explicit FakeCentre(std::vector<Step> steps) : steps_(std::move(steps)) {
    agent_.BindAddress = "127.0.0.1";
    agent_.OpenCommunication(0);
    agent_.SendEnable = true;
    QObject::connect(&agent_, &Agent::Receive, [this](const cSnmpMessage& request) { answer(request); });
  }
  QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(agent_.BoundPort()); }

 private:
  void answer(const cSnmpMessage& request) {
    cSnmpMessage a = request;
    a.SnmpCommandType = 162;
    a.Variables = std::make_shared<cSnmpVariableS>();
    if (request.SnmpCommandType == 160) {
      a.Variables->Add(MakeSnmpVariable("1.3.6.1.2.1.1.5.0", 4, StringToHex("Fake")));
      a.Variables->Add(MakeSnmpVariable("1.3.6.1.2.1.1.6.0", 4, StringToHex("Here")));
    } else {
      const Step step = next_ < steps_.size() ? steps_[next_++] : Step{"", 2};
      a.Exception = step.errorStatus;
      for (int c = 2; c <= 6; ++c) {
        const QString oid = step.index.isEmpty() ? request.Variables->Item(c - 1)->OID
                                                 : QStringLiteral("1.3.6.1.2.1.47.1.2.1.1.%1.%2").arg(c).arg(step.index);
        const bool type = c == 3, parent = c == 6;
        a.Variables->Add(MakeSnmpVariable(oid, type || parent ? 6 : 4,
                                          type ? QStringLiteral("1.3.6.1.4.1.17409.1.88")
                                               : parent ? QStringLiteral("1.3.6.1.6.1.1.0") : StringToHex("row " + step.index)));
      }
    }
    agent_.Message = a;
    agent_.Send();
  }
  std::vector<Step> steps_;
  size_t next_ = 0;
  Agent agent_;
};

TEST_P(HecSnap, AWalkEndsOnAnErrorStatusOrAnEcho) {
  struct Case {
    const char* name;
    std::vector<FakeCentre::Step> steps;
    int rows;  // rows kept and drawn under the controller
  } cases[] = {
      {"an error status", {{"1"}, {"2"}, {"3", 5}}, 2},
      {"an echo of the row asked for", {{"1"}, {""}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::MessageBoxRecorder shown;
    FakeCentre centre(c.steps);
    frmHecSnap dlg;
    dlg.DetectHecSnap(centre.Address());
    ASSERT_TRUE(WaitFor([&] { return dlg.WalkEnded(); }, 20000));
    EXPECT_EQ(dlg.Rows().Count(), c.rows);
    ASSERT_TRUE(dlg.FindEntityNode(0));
    EXPECT_EQ(dlg.FindEntityNode(0)->text(0), "Fake");
    EXPECT_TRUE(shown.Boxes.empty());
    EXPECT_EQ(dlg.FindEntityNode(0)->childCount(), c.rows);
    EXPECT_EQ(dlg.DownPicture(), "OK");
  }
}

VELTRIM_INSTANTIATE_ENGINES(HecSnap);

}  // namespace
