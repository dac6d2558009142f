// The CMTS view over recording transports, on each database engine: the requests of
// the CMTS walks and of the direct modem readings, the walks' ends, the channel
// objects and their pairing, the modem records and their counts, the channel
// directories, and the steps that fail.
#include "CmtsFixture.h"
#include "RegistrationWalk.h"
#include "cRsDir.h"

#include <QRegularExpression>

using namespace cmtstest;

namespace {

// ---------------------------------------------------------------- request forms

TEST_P(CmtsWalk, ARefreshQueuesTheFourWalksAsGetNextsOnTheRegistrationLevel) {
  view->RefreshCmts(cmts);
  const auto r = sent();
  ASSERT_EQ(r.size(), 4u);
  const QStringList tags{"8", "9", "10", "11"};
  const QList<QStringList> asked{
      {kDown + ".1", kDown + ".2", kDown + ".3", kDown + ".6"},
      {kUp + ".1", kUp + ".2", kUp + ".3"},
      {kSigQ + ".1", kSigQ + ".5"},
      {kCmts + ".2", kCmts + ".3", kCmts + ".4", kCmts + ".5", kCmts + ".6", kCmts + ".9", kCmts + ".10",
       kCmts + ".11", kCmts + ".12", kCmts + ".13"}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const cSnmpMessage& m = r[i].Message;
    EXPECT_EQ(r[i].Level, 2);
    EXPECT_EQ(r[i].Retries, 2);
    EXPECT_EQ(m.SnmpCommandType, SnmpPdu::kGetNext);
    EXPECT_EQ(m.Tag, tags[i]);
    EXPECT_EQ(m.LogicInfo, "");
    EXPECT_EQ(m.RemoteIP, "127.0.0.9");
    EXPECT_EQ(m.RemotePort, 1161);
    EXPECT_EQ(m.Community, "636D747372656164");  // "cmtsread"
    EXPECT_EQ(oids(r[i]), asked[i]);
    for (const auto& v : *m.Variables) EXPECT_EQ(v->Syntax, 5);
  }
  // All of them on element 0, whatever the CMTS's own transport would be.
  EXPECT_EQ(At(*engine, 0)->Queued[2], 4);
}

TEST_P(CmtsWalk, ACmtsOnTheDefaultPortIsAskedOnPort161) {
  TrsPtr other = gTrsInfos().Add("127.0.0.10");
  other->CommunityRead = "public";
  view->RefreshCmts(other);
  for (const auto& r : sent()) EXPECT_EQ(r.Message.RemotePort, 161);
}

TEST_P(CmtsWalk, EachAnswerAsksForTheNextRowWithTheReturnedOids) {
  channelRow("8", 3, {{1, "1"}, {2, "555000000"}, {3, "6000000"}, {6, "452"}});
  const auto r = sent();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].Level, 2);
  EXPECT_EQ(r[0].Retries, 2);
  EXPECT_EQ(r[0].Message.Tag, "8");
  EXPECT_EQ(r[0].Message.LogicInfo, "");
  EXPECT_EQ(r[0].Message.RemoteIP, "127.0.0.9");
  EXPECT_EQ(r[0].Message.RemotePort, 1161);
  EXPECT_EQ(oids(r[0]), (QStringList{kDown + ".1.3", kDown + ".2.3", kDown + ".3.3", kDown + ".6.3"}));
  for (const auto& v : *r[0].Message.Variables) {
    EXPECT_EQ(v->Syntax, 5);
    EXPECT_TRUE(v->Value.isEmpty());
  }
}

// ---------------------------------------------------------------- channel walks

TEST_P(CmtsWalk, TwoDownstreamRowsTakeThreeRequestsAndColumnTwoEndsTheWalk) {
  view->RefreshCmts(cmts);
  sent();
  channelRow("8", 3, {{1, "1"}, {2, "0"}, {3, "0"}, {6, "452"}});
  channelRow("8", 4, {{1, "2"}, {2, "0"}, {3, "0"}, {6, "-35"}});
  EXPECT_EQ(sent().size(), 2u);
  channelRow("8", 3, {{2, "555000000"}, {3, "0"}, {4, "0"}, {7, "0"}});
  EXPECT_TRUE(sent().empty());
  ASSERT_TRUE(channel(3) && channel(4));
  EXPECT_EQ(channel(3)->ChannelIdDown, 1);
  EXPECT_EQ(channel(3)->DownChannelPower, 452);
  EXPECT_EQ(channel(4)->DownChannelPower, -35);
  EXPECT_EQ(cmts->CmtsChannelCol.Count(), 2);
}

TEST_P(CmtsWalk, UpstreamAndSignalQualityFillTheUpstreamObjects) {
  channelRow("9", 7, {{1, "3"}, {2, "30000000"}, {3, "3200000"}});
  channelRow("10", 7, {{1, "1"}, {5, "352"}});
  ASSERT_TRUE(channel(7));
  EXPECT_EQ(channel(7)->ChannelIdUp, 3);
  EXPECT_EQ(channel(7)->SignalNoise, 352);
  EXPECT_EQ(channel(7)->ChannelIdDown, -1);
  EXPECT_EQ(sent().size(), 2u);
}

TEST_P(CmtsWalk, AnAnswerOutsideItsTableEndsTheWalk) {
  // An empty downstream table: the agent answers with the next table's first row.
  channelRow("9", 7, {{1, "3"}});
  sent();
  answer("8", {{kUp + ".1.7", "3"}, {kUp + ".1.7", "3"}});
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(channel(7)->ChannelIdDown, -1);
}

TEST_P(CmtsWalk, AnAnswerThatDoesNotGoPastTheRowAskedForEndsTheWalk) {
  // An agent that echoes the OID asked for, or goes back, would be asked the same
  // rows for ever.
  struct Case {
    const char* name;
    std::function<void(CmtsWalk&)> before;  // the answers that went on
    std::function<void(CmtsWalk&)> stuck;
    const char* asked;                      // the OID the status line names
  };
  const auto row8 = [](int row) { return [row](CmtsWalk& t) { t.channelRow("8", row, {{1, "1"}, {6, "550"}}); }; };
  const Case cases[] = {
      {"the first step echoed", [](CmtsWalk&) {}, [](CmtsWalk& t) { t.answer("8", {{kDown + ".1", "1"}}); },
       "127.0.0.9:1161: the GetNext answer 1.3.6.1.2.1.10.127.1.1.1.1.1 does not go past 1.3.6.1.2.1.10.127.1.1.1.1.1"},
      {"a downstream row echoed", row8(3), row8(3), "does not go past 1.3.6.1.2.1.10.127.1.1.1.1.1.3"},
      {"a downstream row going back", row8(4), row8(3), "does not go past 1.3.6.1.2.1.10.127.1.1.1.1.1.4"},
      {"an upstream row echoed", [](CmtsWalk& t) { t.channelRow("9", 7, {{1, "3"}}); },
       [](CmtsWalk& t) { t.channelRow("9", 7, {{1, "3"}}); }, "does not go past 1.3.6.1.2.1.10.127.1.1.2.1.1.7"},
      {"a signal-quality row echoed", [](CmtsWalk& t) { t.channelRow("10", 7, {{1, "1"}, {5, "352"}}); },
       [](CmtsWalk& t) { t.channelRow("10", 7, {{1, "1"}, {5, "352"}}); },
       "does not go past 1.3.6.1.2.1.10.127.1.1.4.1.1.7"},
      {"a modem row echoed", [](CmtsWalk& t) { t.cmRow({5, "00A0C9000001", "10.0.0.9", 3, 7, 0, 6, 0}); },
       [](CmtsWalk& t) { t.cmRow({5, "00A0C9000001", "10.0.0.9", 3, 7, 0, 6, 0}); },
       "does not go past 1.3.6.1.2.1.10.127.1.3.3.1.2.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cmts->CmtsChannelCol.Clear();
    view->RefreshCmts(cmts);
    c.before(*this);
    sent();
    status.clear();
    const int channels = cmts->CmtsChannelCol.Count();
    c.stuck(*this);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(cmts->CmtsChannelCol.Count(), channels);
    ASSERT_FALSE(status.isEmpty());
    EXPECT_TRUE(status.last().contains(QLatin1String(c.asked))) << status.last().toStdString();
  }
}

TEST_P(CmtsWalk, InterfaceIndexesBeyondSixteenBitsAreChannelsLikeAnyOther) {
  // CMTSs number their interfaces freely: 40000 and 2^29 + 1 are common.
  const struct {
    int down, up;
  } cases[] = {{40000, 536870913}, {3, 2147483647}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.up);
    cmts->CmtsChannelCol.Clear();
    view->RefreshCmts(cmts);
    sent();
    channelRow("8", c.down, {{1, "1"}, {6, "550"}});
    channelRow("9", c.up, {{1, "3"}});
    channelRow("10", c.up, {{1, "1"}, {5, "352"}});
    cmRow({5, "00A0C9000001", "10.0.0.9", c.down, c.up, 38, 6, 352});
    // Every walk went on past the row.
    const auto r = sent();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(oids(r[0]).first(), kDown + ".1." + QString::number(c.down));
    EXPECT_EQ(oids(r[1]).first(), kUp + ".1." + QString::number(c.up));
    ASSERT_TRUE(channel(c.down) && channel(c.up));
    EXPECT_EQ(channel(c.up)->IfIndex, c.up);
    EXPECT_EQ(channel(c.up)->GetChannelName(), "1_3");
    EXPECT_EQ(channel(c.up)->DownChannelPower, 550);
    EXPECT_EQ(channel(c.up)->SignalNoise, 352);
    const auto cm = channel(c.up)->CmCol.Item("00A0C9000001");
    ASSERT_TRUE(cm);
    EXPECT_EQ(cm->DownChannelIfIndex, c.down);
    EXPECT_EQ(cm->UpChannelIfIndex, c.up);
    EXPECT_TRUE(channelDirs().contains(QString::number(c.up)));
  }
}

TEST_P(CmtsWalk, AnErrorStatusEndsTheWalkWithNothingStored) {
  // The end of the agent's view: noSuchName with the request's own variables.
  answer("8", {{kDown + ".1.3", "1"}}, 2);
  answer("11", {{kCmts + ".2.5", "00A0C9000001"}}, 2);
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(cmts->CmtsChannelCol.Count(), 0);
}

// ---------------------------------------------------------------- modems and pairing

TEST_P(CmtsWalk, AModemPairsItsUpstreamWithItsDownstream) {
  channelRow("8", 3, {{1, "1"}, {6, "550"}});
  channelRow("9", 7, {{1, "3"}});
  ASSERT_EQ(channel(7)->GetChannelName(), "-1_3");
  cmRow({5, "00A0C9000001", "10.0.0.9", 3, 7, 38, 6, 352});
  const auto ch = channel(7);
  EXPECT_EQ(ch->GetChannelName(), "1_3");
  EXPECT_EQ(ch->DownChannelPower, 550);
  ASSERT_EQ(ch->GetCmCountAll(), 1);
  const auto cm = ch->CmCol.Item("00A0C9000001");
  EXPECT_EQ(cm->CmtsCmStatusIndex, 5);
  EXPECT_EQ(cm->IpAddress, "10.0.0.9");
  EXPECT_EQ(cm->DownChannelIfIndex, 3);
  EXPECT_EQ(cm->UpChannelIfIndex, 7);
  EXPECT_EQ(cm->UpChannelRxPower, 38);
  EXPECT_EQ(cm->LinkStatus, 6);
  EXPECT_EQ(cm->UpChannelRxSq, 352);
  EXPECT_EQ(cm->CmtsChannel(), ch);
  // The next step of the modem walk follows at once.
  const auto r = sent();
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r.back().Message.Tag, "11");
  EXPECT_EQ(oids(r.back()).first(), kCmts + ".2.5");
}

TEST_P(CmtsWalk, ANewChannelObjectIsNamedMinusOneTwice) {
  cmRow({5, "00A0C9000001", "10.0.0.9", 3, 7, 0, 6, 0});
  EXPECT_EQ(channel(7)->GetChannelName(), "-1_-1");
  EXPECT_EQ(channel(7)->ChannelIdUp, -1);
}

TEST_P(CmtsWalk, ModemsAreCountedOnlineOnlyWhenFirstFiled) {
  struct Case {
    const char* name;
    std::vector<int> statuses;  // the same modem met by successive walks
    int online;
  };
  const Case cases[] = {
      {"met twice on line", {6, 6}, 1},
      {"first 5, later 6", {5, 6}, 0},
      {"leaves status 6", {6, 5}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cmts->CmtsChannelCol.Clear();
    for (int s : c.statuses) {
      view->RefreshCmts(cmts);
      cmRow({5, "00A0C9000001", "10.0.0.9", 3, 7, 0, s, 0});
    }
    EXPECT_EQ(channel(7)->CmCountOnline, c.online);
    EXPECT_EQ(channel(7)->GetCmCountAll(), 1);
    EXPECT_EQ(channel(7)->CmCol.Item("00A0C9000001")->LinkStatus, c.statuses.back());
  }
}

// ---------------------------------------------------------------- channel directories

TEST_P(CmtsWalk, ChannelDirectoriesFollowTheUpstreamIds) {
  struct Case {
    const char* name;
    const char* upId;  // nullptr: no upstream row
    bool modem;
    QStringList dirs;
  };
  const Case cases[] = {
      {"no modem, whatever the upstream walk found", "3", false, {}},
      {"a modem before its upstream row", nullptr, true, {}},
      {"upstream id 0", "0", true, {}},
      {"upstream id 3", "3", true, {"7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cmts->CmtsChannelCol.Clear();
    for (const auto& d : gDirInfos().Snapshot())
      if (d->DirType == cDirInfo::kCmtsChannel) gDirInfos().Remove(d->DirID);
    view->RefreshCmts(cmts);
    if (c.upId) channelRow("9", 7, {{1, c.upId}});
    if (c.modem) cmRow({5, "00A0C9000001", "10.0.0.9", 3, 7, 0, 6, 0});
    EXPECT_EQ(channelDirs(), c.dirs);
  }
}

TEST_P(CmtsWalk, AChannelDirectoryIsMadeOnceAndFoundAgain) {
  channelRow("9", 7, {{1, "3"}});
  cmRow({5, "00A0C9000001", "10.0.0.9", 3, 7, 0, 6, 0});
  cmRow({6, "00A0C9000002", "10.0.0.10", 3, 7, 0, 6, 0});
  EXPECT_EQ(channelDirs(), QStringList{"7"});
  // A new walk after a restart finds the node it made before.
  cmts->CmtsChannelCol.Clear();
  view->RefreshCmts(cmts);
  channelRow("9", 7, {{1, "3"}});
  cmRow({5, "00A0C9000001", "10.0.0.9", 3, 7, 0, 6, 0});
  EXPECT_EQ(channelDirs(), QStringList{"7"});
}

TEST_P(CmtsWalk, AChildNamedByNoNumberStopsTheDirectorySearch) {
  auto odd = gDirInfos().Add(40);
  odd->ParentID = cmts->DirID;
  odd->DirName = "spare";
  odd->DirType = cDirInfo::kArea;
  channelRow("9", 7, {{1, "3"}});
  cmRow({5, "00A0C9000001", "10.0.0.9", 3, 7, 0, 6, 0});
  EXPECT_TRUE(channelDirs().isEmpty());
  // Storing went on all the same.
  EXPECT_EQ(channel(7)->GetCmCountAll(), 1);
  EXPECT_FALSE(sent().empty());
}

TEST_P(CmtsWalk, TheChannelNodeShowsNameLevelAndCounts) {
  channelRow("8", 3, {{1, "1"}, {6, "550"}});
  channelRow("9", 7, {{1, "3"}});
  channelRow("9", 8, {{1, "4"}});
  cmRow({5, "00A0C9000001", "10.0.0.9", 3, 7, 0, 6, 0});
  cmRow({6, "00A0C9000002", "10.0.0.10", 3, 7, 0, 5, 0});
  auto dirOf = [](const QString& name) {
    for (const auto& d : gDirInfos())
      if (d->DirType == cDirInfo::kCmtsChannel && d->DirName == name) return d;
    return std::shared_ptr<cDirInfo>();
  };
  ASSERT_TRUE(dirOf("7"));
  EXPECT_EQ(cRsDir::GetDirDspString(*dirOf("7")), "1_3[55.0dBmV]1/2");
  // A channel not paired yet shows its interface index; an unknown one its name.
  auto unpaired = cRsDir::DirAddNew(cmts->DirID, cDirInfo::kCmtsChannel, "8");
  EXPECT_EQ(cRsDir::GetDirDspString(*unpaired), "8");
  auto unknown = cRsDir::DirAddNew(cmts->DirID, cDirInfo::kCmtsChannel, "99");
  EXPECT_EQ(cRsDir::GetDirDspString(*unknown), "99");
}

TEST_P(CmtsWalk, TenthsFollowTheDictionary) {
  EXPECT_EQ(cRsCmts::FormatTenthValue(452), "45.2");
  EXPECT_EQ(cRsCmts::FormatTenthValue(-35), "-3.5");
  EXPECT_EQ(cRsCmts::FormatTenthValue(0), "0.0");
  gMIBInfos().Clear();
  EXPECT_EQ(cRsCmts::FormatTenthValue(452), "452");
}

// ---------------------------------------------------------------- direct readings

TEST_P(CmtsWalk, DirectReadingsFollowTheSwitch) {
  struct Case {
    const char* name;
    const char* value;  // nullptr: the key is missing
    int requests;
  };
  const Case cases[] = {{"missing", nullptr, 0}, {"\"0\"", "0", 0}, {"\"1\"", "1", 4}, {"any other text", "yes", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.value) gIniFile().SetString("SysOption", "RemoteCmReading", c.value);
    view->RefreshCmts(cmts);  // each case a walk of its own
    sent();
    cmRow({5, "00A0C9000001", "10.0.0.9", 3, 7, 0, 6, 0});
    cmRow({6, "00A0C9000002", "10.0.0.10", 3, 7, 0, 5, 0});  // not on line: never read
    int direct = 0;
    for (const auto& r : sent())
      if (r.Message.Tag.toInt() >= 12) ++direct;
    EXPECT_EQ(direct, c.requests);
  }
}

TEST_P(CmtsWalk, ADirectReadingAsksTheModemWithTheCmtsCommunityAndItsKey) {
  gIniFile().SetString("SysOption", "RemoteCmReading", "1");
  cmRow({5, "00A0C9000001", "10.0.0.9", 3, 7, 0, 6, 0});
  std::vector<SentRequest> direct;
  for (const auto& r : sent())
    if (r.Message.Tag.toInt() >= 12) direct.push_back(r);
  ASSERT_EQ(direct.size(), 4u);
  const QStringList tags{"12", "13", "14", "15"};
  const QList<QStringList> asked{{kDown + ".1", kDown + ".2", kDown + ".3", kDown + ".6"},
                                 {kUp + ".1", kUp + ".2", kUp + ".3"},
                                 {kSigQ + ".1", kSigQ + ".5"},
                                 {kCmStatus + ".1", kCmStatus + ".3"}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const cSnmpMessage& m = direct[i].Message;
    EXPECT_EQ(m.Tag, tags[i]);
    EXPECT_EQ(m.LogicInfo, "127.0.0.9:1161|7|00A0C9000001");
    EXPECT_EQ(m.RemoteIP, "10.0.0.9");
    EXPECT_EQ(m.RemotePort, 161);
    EXPECT_EQ(m.Community, "636D747372656164");
    EXPECT_EQ(m.SnmpCommandType, SnmpPdu::kGetNext);
    EXPECT_EQ(direct[i].Level, 2);
    EXPECT_EQ(direct[i].Retries, 2);
    EXPECT_EQ(oids(direct[i]), asked[i]);
  }
}

TEST_P(CmtsWalk, AModemWithoutAnAddressOfItsOwnIsNotAsked) {
  gIniFile().SetString("SysOption", "RemoteCmReading", "1");
  cmRow({5, "00A0C9000001", "0.0.0.0", 3, 7, 0, 6, 0});
  cmRow({6, "00A0C9000002", "", 3, 7, 0, 6, 0});
  for (const auto& r : sent()) EXPECT_LT(r.Message.Tag.toInt(), 12);
}

TEST_P(CmtsWalk, DirectAnswersFillTheModemsOwnLevels) {
  cmRow({5, "00A0C9000001", "10.0.0.9", 3, 7, 0, 6, 0});
  const QString key = "127.0.0.9:1161|7|00A0C9000001";
  auto modem = [&](const QString& tag, std::initializer_list<std::pair<QString, QString>> vars,
                   const QString& k) {
    cSnmpMessage m = Answer("10.0.0.9", 161, "636D747372656164", tag, vars);
    m.LogicInfo = k;
    engine->Manager_Response(0, m);
  };
  sent();
  modem("12", {{kDown + ".1.2", "1"}, {kDown + ".2.2", "0"}, {kDown + ".3.2", "0"}, {kDown + ".6.2", "45"}}, key);
  modem("13", {{kUp + ".1.4", "3"}, {kUp + ".2.4", "0"}, {kUp + ".3.4", "0"}}, key);
  modem("14", {{kSigQ + ".1.2", "1"}, {kSigQ + ".5.2", "362"}}, key);
  modem("15", {{kCmStatus + ".1.2", "12"}, {kCmStatus + ".3.2", "not a number"}}, key);
  const auto cm = channel(7)->CmCol.Item("00A0C9000001");
  EXPECT_EQ(cm->DownChannelRxPower, 45);
  EXPECT_EQ(cm->DownChannelRxSq, 362);
  EXPECT_EQ(cm->UpChannelTxPower, 0);  // did not convert: unchanged
  modem("15", {{kCmStatus + ".1.2", "12"}, {kCmStatus + ".3.2", "480"}}, key);
  EXPECT_EQ(cm->UpChannelTxPower, 480);
  // A direct reading takes one row: nothing more is asked.
  EXPECT_TRUE(sent().empty());
  // A key that no longer resolves (the CMTS registered anew) changes nothing.
  cmts->CmtsChannelCol.Clear();
  modem("12", {{kDown + ".6.2", "99"}}, key);
  modem("12", {{kDown + ".6.2", "99"}}, "no|such|key");
  EXPECT_EQ(cm->DownChannelRxPower, 45);
}

// ---------------------------------------------------------------- failures

TEST_P(CmtsWalk, AStepThatCannotBeStoredEndsItsWalkOnTheStatusLine) {
  struct Case {
    const char* name;
    std::function<void(CmtsWalk&)> step;
    const char* said;  // part of the status text
  };
  const Case cases[] = {
      {"no variable", [](CmtsWalk& t) { t.answer("9", {}); }, "no variable"},
      {"an id that is no number", [](CmtsWalk& t) { t.channelRow("9", 7, {{1, "three"}}); }, "three"},
      {"a level beyond 16 bits", [](CmtsWalk& t) { t.channelRow("8", 3, {{1, "1"}, {6, "40000"}}); }, "40000"},
      {"an interface index beyond 32 bits", [](CmtsWalk& t) { t.answer("9", {{kUp + ".1.2147483648", "3"}}); },
       "2147483648"},
      {"a modem's upstream beyond 32 bits",
       [](CmtsWalk& t) { t.answer("11", {{kCmts + ".2.5", "00A0C9000001"}, {kCmts + ".5.5", "4294967303"}}); },
       "4294967303"},
      {"an answer from no device",
       [](CmtsWalk& t) {
         t.engine->Manager_Response(0, Answer("127.0.0.77", 1161, "00", "8", {{kDown + ".1.3", "1"}}));
       },
       "127.0.0.77"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    status.clear();
    sent();
    c.step(*this);
    EXPECT_TRUE(sent().empty());
    ASSERT_FALSE(status.isEmpty());
    EXPECT_TRUE(status.last().contains(QLatin1String(c.said))) << status.last().toStdString();
  }
}

TEST_P(CmtsWalk, ValuesStoredBeforeTheFailingOneStay) {
  channelRow("8", 3, {{1, "1"}, {6, "40000"}});
  ASSERT_TRUE(channel(3));
  EXPECT_EQ(channel(3)->ChannelIdDown, 1);
  EXPECT_EQ(channel(3)->DownChannelPower, 0);
}

// ---------------------------------------------------------------- the engine's side

TEST_P(CmtsWalk, TheEndOfADirectCmtsRegistrationStartsTheWalks) {
  cmts->DownFlag = cTrsInfo::kRegPending;
  gDba().TrsSaveNew(*cmts);
  engine->Walk().RegEnd(cmts);
  QStringList tags;
  for (const auto& r : sent()) tags << r.Message.Tag;
  EXPECT_EQ(tags.filter(QRegularExpression("^(8|9|10|11)$")), (QStringList{"8", "9", "10", "11"}));
  // Behind a head-end the CMTS is not walked.
  cmts->HEIP = "127.0.0.20";
  engine->Walk().RegEnd(cmts);
  for (const auto& r : sent()) EXPECT_NE(r.Message.Tag, "8");
}

TEST_P(CmtsWalk, ANewRegistrationEmptiesTheChannels) {
  cmRow({5, "00A0C9000001", "10.0.0.9", 3, 7, 0, 6, 0});
  gDba().TrsSaveNew(*cmts);
  const auto held = channel(7);
  engine->Walk().Rereg(*cmts);
  EXPECT_EQ(cmts->CmtsChannelCol.Count(), 0);
  EXPECT_EQ(cmts->TypeID, 29);
  // Whoever still holds an object keeps a valid one.
  EXPECT_EQ(held->GetCmCountAll(), 1);
}

TEST_P(CmtsWalk, WithoutAViewTheAnswersAreDropped) {
  installed.reset();
  channelRow("8", 3, {{1, "1"}});
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(cmts->CmtsChannelCol.Count(), 0);
}

}  // namespace

VELTRIM_INSTANTIATE_ENGINES(CmtsWalk);
