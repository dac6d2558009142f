#pragma once
// The RF tester's windows over an engine with recording transports: a tester reached
// directly, the dictionary rows its Sets are typed by, the requests sent since the last
// look, and the tester's announcements as the engine raises them.
#include "EngineFixture.h"
#include "cCrtInfo.h"
#include "cRftChannel.h"
#include "cTrsInfos.h"

#include <gtest/gtest.h>

namespace rfttest {

using namespace enginetest;

// One request as "get|set oid value level tag".
inline QString Describe(const SentRequest& r) {
  const auto& v = r.Message.Variables->Item(1);
  const QString kind = r.Message.SnmpCommandType == SnmpPdu::kSet ? "set" : "get";
  QString out = kind + " " + v->OID;
  if (kind == "set") out += " " + v->Value;
  return out + QStringLiteral(" L%1 T%2").arg(r.Level).arg(r.Message.Tag);
}

// The entries of channels named by plan position, enabled, each with its compensation
// in tenths of a dB; the row padded to W entries with filler.
inline QString Row(std::initializer_list<std::pair<int, int>> idTenths, int width) {
  std::vector<cRftChannel> list;
  for (const auto& [id, tenths] : idTenths) {
    cRftChannel c;
    c.FixChannelById(static_cast<qint16>(id));
    c.Comp = static_cast<float>(tenths) / 10.0f;
    c.ChannelEnable = true;
    list.push_back(c);
  }
  QString text;
  for (const QString& s : BuildCompSettingStrings(list, static_cast<qint16>(list.size()))) text += s;
  return text.leftJustified(width * 16, '0');
}

class RftWindows : public modeltest::EmptyModel {
 protected:
  void SetUp() override {
    EmptyModel::SetUp();
    gMIBInfos().Clear();
    AddObject(RftOid::StringCount, 2);
    AddObject(RftOid::EntryLength, 2);
    AddObject(RftOid::SettingString, 4);
    AddObject(RftOid::LevelString, 4);
    engine = MakeEngine(settings, log);
    tester = gTrsInfos().Add("127.0.0.40");
    tester->isOnline = true;
    tester->CommunityRead = "public";
    other = gTrsInfos().Add("127.0.0.41");
    gCrtInfo().IsDebug = false;
  }
  void TearDown() override {
    gCrtInfo().IsDebug = false;
    engine.reset();
    gMIBInfos().Clear();
    EmptyModel::TearDown();
  }
  // The requests sent since the last call.
  QStringList sent() {
    QStringList out;
    for (size_t i = seen; i < log.size(); ++i) out << Describe(log[i]);
    seen = log.size();
    return out;
  }
  void announce(const TrsPtr& trs, const QString& oid, const QString& index, const QString& value) {
    engine->RaiseUpDateEvalue(trs, oid, index, value);
  }
  RecordingTransport& transport() { return *At(*engine, 0); }

  Settings settings;
  std::vector<SentRequest> log;
  size_t seen = 0;
  std::unique_ptr<SnmpEngine> engine;
  TrsPtr tester, other;
};

}  // namespace rfttest
