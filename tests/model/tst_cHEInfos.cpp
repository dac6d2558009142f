// The head-end collection: transport numbers reused after a removal, the transport
// requests, and finding the head-end whose segment holds an address.
#include "ModelFixture.h"

namespace {

using modeltest::EmptyModel;
using modeltest::RecordingTransports;

TEST_F(EmptyModel, HeadEndsTakeTheSmallestFreeNumberAndTheirTransportFollows) {
  RecordingTransports transports;
  for (const char* k : {"10.0.0.1", "10.0.0.2", "10.0.0.3"}) gHEInfos().Add(k);
  EXPECT_EQ(gHEInfos().Item("10.0.0.2")->HeID, 2);
  gHEInfos().Remove("10.0.0.2");
  gHEInfos().Remove("10.0.0.9");  // missing: nothing
  auto fresh = gHEInfos().Add("10.0.0.4");
  EXPECT_EQ(fresh->HeID, 2);
  EXPECT_EQ(gHEInfos().Add("10.0.0.5")->HeID, 4);
  EXPECT_EQ(transports.Calls, QStringList({"load 1", "load 2", "load 3", "remove 2", "load 2", "load 4"}));
  QStringList order;
  for (const auto& he : gHEInfos()) order << he->HEIP;
  EXPECT_EQ(order, QStringList({"10.0.0.1", "10.0.0.3", "10.0.0.4", "10.0.0.5"}));
}

TEST_F(EmptyModel, ARepeatedHeadEndIsRefusedBeforeAnyTransport) {
  RecordingTransports transports;
  gHEInfos().Add("10.0.0.1:12346");
  transports.Calls.clear();
  try {
    gHEInfos().Add("10.0.0.1:12346");
    FAIL() << "a repeated head-end was added";
  } catch (const RaisedError& e) {
    EXPECT_EQ(e.Number, kErrDuplicateKey);
  }
  EXPECT_TRUE(transports.Calls.isEmpty());
  EXPECT_EQ(gHEInfos().Count(), 1);
}

TEST_F(EmptyModel, TransportFailuresReachTheAdderButNotTheRemover) {
  RecordingTransports transports;
  transports.FailLoad = true;
  EXPECT_THROW(gHEInfos().Add("10.0.0.1"), RaisedError);
  EXPECT_NE(gHEInfos().Item("10.0.0.1"), nullptr);  // held all the same
  transports.FailRemove = true;
  gHEInfos().Remove("10.0.0.1");
  EXPECT_EQ(gHEInfos().Item("10.0.0.1"), nullptr);
  EXPECT_EQ(transports.Calls, QStringList({"load 1", "remove 1"}));
}

TEST_F(EmptyModel, HeadEndsWithoutTransportsInstalledStillWork) {
  EXPECT_EQ(gHEInfos().Add("10.0.0.1")->HeID, 1);
  gHEInfos().Remove("10.0.0.1");
  EXPECT_EQ(gHEInfos().Count(), 0);
}

TEST_F(EmptyModel, GetHeByTrsIpAnswersTheHeadEndWhoseSegmentHoldsTheAddress) {
  struct HeadEnd {
    const char *Key, *Segment, *Mask;
  };
  struct Case {
    const char* Name;
    std::vector<HeadEnd> HeadEnds;
    const char* Address;
    const char* Answer;  // "" for none
  } cases[] = {
      {"/24", {{"10.9.0.1", "10.0.5.0", "255.255.255.0"}}, "10.0.5.7", "10.9.0.1"},
      {"/16", {{"10.9.0.1", "10.0.0.0", "255.255.0.0"}}, "10.0.5.7", "10.9.0.1"},
      {"outside", {{"10.9.0.1", "10.0.5.0", "255.255.255.0"}}, "10.0.6.7", ""},
      {"the one that holds it, in order",
       {{"10.9.0.1", "10.0.6.0", "255.255.255.0"}, {"10.9.0.2", "10.0.5.0", "255.255.255.0"},
        {"10.9.0.3", "10.0.0.0", "255.255.0.0"}},
       "10.0.5.7",
       "10.9.0.2"},
      // Two head-ends with one segment text: the one whose mask holds the address.
      {"same segment text",
       {{"10.9.0.1", "10.0.0.0", "255.255.255.0"}, {"10.9.0.2", "10.0.0.0", "255.255.0.0"}},
       "10.0.5.7",
       "10.9.0.2"},
      // A segment "0.0.0.0" holds nothing unless its mask says so.
      {"no fallback to 0.0.0.0", {{"10.9.0.1", "0.0.0.0", "255.255.255.0"}}, "10.0.5.7", ""},
      {"mask 0.0.0.0 holds all", {{"10.9.0.1", "0.0.0.0", "0.0.0.0"}}, "192.168.3.4", "10.9.0.1"},
      // A head-end whose settings are not read yet holds nothing.
      {"empty mask", {{"10.9.0.1", "", ""}, {"10.9.0.2", "10.0.5.0", "255.255.255.0"}}, "10.0.5.7", "10.9.0.2"},
      {"malformed segment", {{"10.9.0.1", "10.0.5", "255.255.255.0"}}, "10.0.5.7", ""},
      {"malformed address", {{"10.9.0.1", "10.0.5.0", "255.255.255.0"}}, "10.0.5.x", ""},
      {"part above 255", {{"10.9.0.1", "0.0.0.0", "0.0.0.0"}}, "10.0.5.256", ""},
      {"no head-ends", {}, "10.0.5.7", ""},
  };
  for (const Case& c : cases) {
    gHEInfos().Clear();
    for (const HeadEnd& h : c.HeadEnds) {
      auto he = gHEInfos().Add(h.Key);
      he->Segment = h.Segment;
      he->HEMask = h.Mask;
    }
    const auto found = gHEInfos().GetHeByTrsIp(c.Address);
    EXPECT_EQ(found ? found->HEIP : QString(), QString(c.Answer)) << c.Name;
  }
}

}  // namespace
