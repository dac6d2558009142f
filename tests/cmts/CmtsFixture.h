#pragma once
// A CMTS view over an engine with recording transports, on each database engine: a
// CMTS reached directly (its own tree node below the root), the dictionary entry that
// formats its levels, the answers of its walks as the agent would send them, and the
// station's RemoteCmReading switch in a private AppSet.INI.
#include "CmtsView.h"
#include "EngineFixture.h"
#include "cCmtsChannelTexts.h"
#include "cDba.h"
#include "cDirInfo.h"
#include "cDirInfos.h"
#include "cIniFile.h"
#include "cRsCmts.h"
#include "cTrsInfos.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace cmtstest {

using namespace enginetest;

inline const QString kDown = QStringLiteral("1.3.6.1.2.1.10.127.1.1.1.1");
inline const QString kUp = QStringLiteral("1.3.6.1.2.1.10.127.1.1.2.1");
inline const QString kSigQ = QStringLiteral("1.3.6.1.2.1.10.127.1.1.4.1");
inline const QString kCmts = QStringLiteral("1.3.6.1.2.1.10.127.1.3.3.1");
inline const QString kCmStatus = QStringLiteral("1.3.6.1.2.1.10.127.1.2.2.1");
// "public" as the transports carry communities.
inline const QString kPublicHex = QStringLiteral("7075626C6963");

// A modem row of the CMTS's modem table.
struct CmRow {
  int Index;
  QString Mac, Ip;
  int Down, Up, RxPower, Status, Sq;
};

// Public: the tables of cases drive the fixture from lambdas.
// A row of a channel table (tag "8" downstream, "9" upstream, "10" signal quality)
// from the agent at ip:port, its columns as given.
inline cSnmpMessage ChannelAnswer(const QString& ip, qint32 port, const QString& tag, int row,
                                  std::initializer_list<std::pair<int, QString>> columns) {
  const QString entry = tag == "8" ? kDown : tag == "9" ? kUp : kSigQ;
  cSnmpMessage m = Answer(ip, port, kPublicHex, tag, {});
  for (const auto& [col, value] : columns) {
    auto v = std::make_shared<cSnmpVariable>();
    v->OID = QStringLiteral("%1.%2.%3").arg(entry).arg(col).arg(row);
    v->Value = value;
    m.Variables->Add(v);
  }
  return m;
}

// A row of the CMTS's modem table, every column asked for.
inline cSnmpMessage CmAnswer(const QString& ip, qint32 port, const CmRow& r) {
  const auto oid = [&](int col) { return QStringLiteral("%1.%2.%3").arg(kCmts).arg(col).arg(r.Index); };
  return Answer(ip, port, kPublicHex, "11",
                {{oid(2), r.Mac},
                 {oid(3), r.Ip},
                 {oid(4), QString::number(r.Down)},
                 {oid(5), QString::number(r.Up)},
                 {oid(6), QString::number(r.RxPower)},
                 {oid(9), QString::number(r.Status)},
                 {oid(10), "0"},
                 {oid(11), "0"},
                 {oid(12), "0"},
                 {oid(13), QString::number(r.Sq)}});
}

class CmtsWalk : public modeltest::ModelDb {
 public:
  void SetUp() override {
    ModelDb::SetUp();
    gMIBInfos().Clear();
    AddObject(kDown + ".6", MibDataType::kScaledInteger)->ValueScale = 0.1F;
    engine = MakeEngine(settings, log);
    engine->StatusMessage = [this](const QString& text, bool) { status << text; };
    view = std::make_unique<cRsCmts>(*engine);
    installed = std::make_unique<ScopedService<CmtsView>>(view.get());
    texts = std::make_unique<ScopedService<CmtsChannelTexts>>(&channelTexts);
    savedIni = gIniFile().FileName;
    gIniFile().FileName = iniDir.filePath("AppSet.INI");

    gDirInfos().Add(1)->DirType = cDirInfo::kRoot;
    cmts = gTrsInfos().Add("127.0.0.9:1161");
    cmts->TypeID = 29;
    cmts->CommunityRead = "cmtsread";
    cmts->DirID = 2;
    auto own = gDirInfos().Add(2);
    own->ParentID = 1;
    own->DirName = cmts->TrsIndex;
    own->DirType = cDirInfo::kDevice;
  }
  void TearDown() override {
    gIniFile().FileName = savedIni;
    texts.reset();
    installed.reset();
    view.reset();
    engine.reset();
    gMIBInfos().Clear();
    ModelDb::TearDown();
  }

  // An answer of the CMTS as the engine's element 0 hands it over.
  void answer(const QString& tag, std::initializer_list<std::pair<QString, QString>> vars, qint32 error = 0,
              const QString& logicInfo = {}) {
    cSnmpMessage m = Answer("127.0.0.9", 1161, kPublicHex, tag, vars, error);
    m.LogicInfo = logicInfo;
    engine->Manager_Response(0, m);
  }
  void channelRow(const QString& tag, int row, std::initializer_list<std::pair<int, QString>> columns) {
    engine->Manager_Response(0, ChannelAnswer("127.0.0.9", 1161, tag, row, columns));
  }
  void cmRow(const CmRow& r) { engine->Manager_Response(0, CmAnswer("127.0.0.9", 1161, r)); }
  std::shared_ptr<cCmtsChannel> channel(int ifIndex) { return cmts->CmtsChannelCol.Item(QString::number(ifIndex)); }
  // The channel directories below the CMTS's node.
  QStringList channelDirs() {
    QStringList out;
    for (const auto& d : gDirInfos())
      if (d->ParentID == cmts->DirID && d->DirType == cDirInfo::kCmtsChannel) out << d->DirName;
    return out;
  }
  // The requests sent since the last call.
  std::vector<SentRequest> sent() {
    std::vector<SentRequest> out(log.begin() + static_cast<std::ptrdiff_t>(seen), log.end());
    seen = log.size();
    return out;
  }
  static QStringList oids(const SentRequest& r) {
    QStringList out;
    for (const auto& v : *r.Message.Variables) out << v->OID;
    return out;
  }

  Settings settings;
  std::vector<SentRequest> log;
  size_t seen = 0;
  std::unique_ptr<SnmpEngine> engine;
  std::unique_ptr<cRsCmts> view;
  std::unique_ptr<ScopedService<CmtsView>> installed;
  cCmtsChannelTexts channelTexts;
  std::unique_ptr<ScopedService<CmtsChannelTexts>> texts;
  QTemporaryDir iniDir;
  QString savedIni;
  TrsPtr cmts;
  QStringList status;
};

}  // namespace cmtstest
