// A Set in flight to a device that does not answer it, when the device is set off line:
// the station drops the device's requests, and the value-setting dialog, the analog-alarm
// page and the discrete-alarm dialog each end their wait, say why and open Apply again.
// Being dropped is no time-out of the device: one link-down alarm, nothing counted.
#include "DeviceWindowsFixture.h"
#include "EngineFixture.h"
#include "SnmpEngine.h"
#include "StationSnmpSetChannel.h"
#include "cMibEnumItems.h"
#include "frmPrpAlarm.h"
#include "frmPrpAlarmDsc.h"
#include "frmSnmpSet.h"
#include "modSnmpPack.h"
#include "modSnmpUNPack.h"
#include "modlanguage.h"

#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QRadioButton>
#include <QUdpSocket>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace dwtest;

namespace {

const QString kLevel = "1.3.6.1.4.1.17409.1.10.5.1.2";     // analog, index 1
const QString kColumns = "1.3.6.1.4.1.17409.1.1.1.1.";    // the analog alarm table
const QString kTamper = "1.3.6.1.4.1.17409.1.3.1.12";      // discrete, index 0
const QString kDscEnable = "1.3.6.1.4.1.17409.1.1.2.1.3";
const QString kDscState = "1.3.6.1.4.1.17409.1.1.2.1.4";
const QString kDetection = "1.3.6.1.4.1.17409.1.3.1.8";    // a writable value

QString Text(const char* section, int n) {
  return GetLanguageText(QString::fromLatin1(section), QStringLiteral("lFunction.%1").arg(n));
}

void Enumerate(const QString& oid, std::initializer_list<std::pair<int, const char*>> items) {
  cMibEnumItems* list = gMibEnums().Find(oid) ? gMibEnums().Find(oid) : gMibEnums().Add(oid);
  for (const auto& [value, name] : items) {
    MibEnumItem* i = list->Add(static_cast<qint16>(value));
    i->VarCs = i->VarEn = i->EName = QString::fromLatin1(name);
  }
}

// A device on loopback that answers every GetRequest with 2 and never a SetRequest.
class SetSilentPeer {
 public:
  SetSilentPeer() {
    bound = socket.bind(QHostAddress::LocalHost, 0);
    QObject::connect(&socket, &QUdpSocket::readyRead, [this] {
      while (socket.hasPendingDatagrams()) {
        const QNetworkDatagram d = socket.receiveDatagram();
        cSnmpMessage request;
        try {
          const SnmpDatagramParts parts = SplitDatagram(d.data());
          request.SnmpCommandType = parts.PduTag;
          request.Community = parts.Community;
          DecodeRequestPdu(parts.PduContent, request);
        } catch (...) {
          continue;
        }
        if (request.SnmpCommandType == 163) {
          ++sets;
          continue;
        }
        cSnmpMessage answer;
        answer.SnmpCommandType = 162;
        answer.ID = request.ID;
        answer.Community = request.Community;
        for (const auto& v : *request.Variables) answer.Variables->Add(MakeSnmpVariable(v->OID, 2, "2"));
        socket.writeDatagram(EncodeMessage(answer), d.senderAddress(), static_cast<quint16>(d.senderPort()));
      }
    });
  }
  QString Key() const { return QStringLiteral("127.0.0.1:%1").arg(socket.localPort()); }

  QUdpSocket socket;
  bool bound = false;
  int sets = 0;
};

class WithdrawnSets : public Station {
 protected:
  void SetUp() override {
    Station::SetUp();
    // Levels in their own units, not as optical powers in dBm.
    QFile ini(gIniFile().FileName);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[SysOption]\r\nFnMwToDbm=0\r\n");
    ini.close();
    ClearDictionary();
    cMIBInfo* level = Object(kLevel, 2, 2, 1, "Output level");
    level->ValueScale = 0.1f;
    const char* names[] = {nullptr, nullptr, "Enable", "State", "HIHI", "HI", "LO", "LOLO", "Dead band"};
    for (int c = 2; c <= 8; ++c) Object(kColumns + QString::number(c), c == 2 ? 4 : 2, 1, 1, names[c]);
    gMIBInfos().Item(kColumns + "3")->DataType = 128;
    Enumerate(kColumns + "3", {{1, "nominal"}});
    Object(kTamper, 128, 3, 1, "Lid");
    Enumerate(kTamper, {{1, "closed"}, {2, "open"}});
    Object(kDscEnable, 128, 1, 1, "Alarm enable");
    Enumerate(kDscEnable, {{1, "disable"}, {2, "enableMajor"}, {3, "enableMinor"}});
    Object(kDscState, 128, 3, 1, "State");
    Enumerate(kDscState, {{1, "nominal"}, {6, "major"}, {7, "minor"}});
    Object(kDetection, 2, 1, 1, "Detection");

    // Long tries, so that nothing times out by itself while a test looks.
    keys["LocalPort"] = "0";
    keys["SnmpTimeOut"] = "30";
    keys["SnmpRetryTimes"] = "0";
    EngineOptions o;
    o.SnmpSetting = [this](const QString& key, const QString& dflt) { return keys.value(key, dflt); };
    o.AddressingMode = [] { return AccessMode::OwnAddress; };
    o.ReadCommunity = [] { return QStringLiteral("public"); };
    engine = std::make_unique<SnmpEngine>(o);
    engine->Load();
  }
  void TearDown() override {
    engine.reset();
    ClearDictionary();
    Station::TearDown();
  }

  QHash<QString, QString> keys;
  std::unique_ptr<SnmpEngine> engine;
};

// A window of the table, open on the peer's device with a Set of it sent.
struct Waiting {
  std::shared_ptr<void> keep;  // the window and what it needs
  std::function<QString()> image;
  QPushButton* apply = nullptr;
  QLabel* status = nullptr;
  QString reason;  // what the window says when its request is dropped
};

TEST_P(WithdrawnSets, EachWindowEndsItsWaitSaysWhyAndOpensApply) {
  struct Case {
    const char* name;
    std::function<Waiting(SnmpEngine&, const QString& key)> openAndApply;
  };
  const std::vector<Case> cases = {
      {"value-setting dialog",
       [](SnmpEngine& e, const QString& key) {
         auto channel = std::make_shared<StationSnmpSetChannel>(e);
         auto d = std::make_shared<frmSnmpSet>(*channel);
         d->ShowSettingWithCommunityWrite(key, "public", "private", kDetection, "0", "");
         EXPECT_TRUE(QTest::qWaitFor([&] { return d->StateImage() == "OK"; }, 15000));  // the read is answered
         d->txtValue->setText("3");
         d->cmdApply_Click();
         // The window detaches from its channel when it closes: the channel must outlive it.
         Waiting w{std::make_shared<std::pair<std::shared_ptr<StationSnmpSetChannel>, std::shared_ptr<frmSnmpSet>>>(
                       channel, d),
                   [d] { return d->StateImage(); }, d->cmdApply, d->lblStatus,
                   Text("frmSnmpSet", 1)};
         return w;
       }},
      {"analog-alarm page",
       [](SnmpEngine& e, const QString& key) {
         auto p = std::make_shared<frmPrpAlarm>(e);
         EXPECT_TRUE(p->ShowAnalog(key, kLevel, "1", "10.0"));
         p->txtLevel[0]->setText("118");
         emit p->txtLevel[0]->textEdited("118");
         p->cmdApply->click();
         return Waiting{p, [p] { return p->StateImage(); }, p->cmdApply, p->lblStatus,
                        Text("frmPrpAlarm", 12)};
       }},
      {"discrete-alarm dialog",
       [](SnmpEngine& e, const QString& key) {
         auto d = std::make_shared<frmPrpAlarmDsc>(e);
         EXPECT_TRUE(d->ShowDisCrete(key, kTamper, "0", "closed"));
         d->optMinor[0]->click();
         d->cmdApply->click();
         return Waiting{d, [d] { return d->StateImage(); }, d->cmdApply, d->lblStatus,
                        Text("frmPrpAlarmDsc", 6)};
       }},
  };
  int timeOutEvents = 0;
  QObject::connect(engine.get(), &SnmpEngine::SNMPTimeout, [&] { ++timeOutEvents; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetSilentPeer peer;
    ASSERT_TRUE(peer.bound);
    const QString key = peer.Key();
    TrsPtr trs = AddDevice(key);
    conn().Execute("INSERT INTO TrsProperty (TrsIndex, OID, \"Index\", AlarmEnable, CrtAlarmState, AlarmHIHI, "
                   "AlarmHI, AlarmLO, AlarmLOLO, AlarmDeadBand) VALUES (?, ?, '1', '0A', 1, 600, 500, 0, -100, 20)",
                   {key, kLevel});
    conn().Execute("INSERT INTO TrsPropertyDst (TrsIndex, OID, \"Index\", AlarmValue, IsDoubleIndex, AlarmEnable, "
                   "CrtAlarmState) VALUES (?, ?, '0', 2, ?, 1, 1)",
                   {key, kTamper, true});

    const Waiting w = c.openAndApply(*engine, key);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.sets == 1; }, 15000)) << w.status->text().toStdString();  // the Set is on its way
    ASSERT_EQ(w.image(), "Go");
    ASSERT_FALSE(w.apply->isEnabled());

    engine->UpdateLinkState(trs, false);
    EXPECT_EQ(w.image(), "TimeOut");
    EXPECT_TRUE(w.apply->isEnabled());
    EXPECT_EQ(w.status->text(), w.reason);
    // The device went off line once: one link-down alarm, no time-out of it counted.
    EXPECT_FALSE(trs->isOnline);
    EXPECT_EQ(one("SELECT COUNT(*) FROM LogTrap WHERE TrsIndex = ?", {key}).toInt(), 1);
    EXPECT_EQ(engine->Count().TimeOuts, 0);
    EXPECT_EQ(timeOutEvents, 0);
    EXPECT_FALSE(trs->IsSnmpTimerOut);
    // Nothing of the device is left to send.
    for (int level = 0; level < 4; ++level) EXPECT_EQ(engine->ManagerAt(0)->BufferCount(level), 0) << level;
  }
}

VELTRIM_INSTANTIATE_ENGINES(WithdrawnSets);

}  // namespace
