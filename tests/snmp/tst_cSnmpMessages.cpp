// The message records: bindings, deep copies, Reset, and the send queue's numbering and
// per-device removal.
#include "RaisedError.h"
#include "cSnmpMessage.h"
#include "cSnmpMessages.h"
#include "modPublicFunction.h"

#include <gtest/gtest.h>

struct cSnmpMessagesTestPeer {
  static void SetCounter(cSnmpMessages& q, qint32 value) { q.counter_ = value; }
};

// Readable failures for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

cSnmpVariablePtr binding(const QString& oid, qint32 syntax = 5, const QString& value = {}) {
  auto v = std::make_shared<cSnmpVariable>();
  v->OID = oid;
  v->Syntax = syntax;
  v->Value = value;
  return v;
}

cSnmpMessage request(const QString& ip, qint32 port, const QString& community = "7075626C6963") {
  cSnmpMessage m;
  m.RemoteIP = ip;
  m.RemotePort = port;
  m.Community = community;
  m.SnmpCommandType = 160;
  m.Variables->Add(binding("1.3.6.1.2.1.1.5.0"));
  return m;
}

TEST(cSnmpVariableS, KeepsOrderAndReferences) {
  cSnmpVariableS list;
  auto a = binding("1.3.6.1.1"), b = binding("1.3.6.1.2");
  EXPECT_EQ(list.Add(a), a);  // the same object, not a copy
  list.Add(b);
  a->Value = "later";
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Item(1)->Value, "later");
  EXPECT_EQ(list.Item(2)->OID, "1.3.6.1.2");
  EXPECT_EQ(list.Item(0), nullptr);
  EXPECT_EQ(list.Item(3), nullptr);
  EXPECT_THROW(list.Remove(3), RaisedError);
  EXPECT_THROW(list.Remove(0), RaisedError);
  list.Remove(1);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Item(1), b);
}

// Lists of every length around the room a list keeps for its first bindings, made with
// and without Reserve, shrunk by Remove anywhere and grown past that room: order and
// identity hold wherever the bindings lie, a removed binding is let go, and a copied
// or moved list holds the same bindings.
TEST(cSnmpVariableS, ListsOfEveryLengthAroundTheirInlineRoom) {
  struct Case {
    int count;
    int removeAt;
    bool reserve;
  };
  const Case cases[] = {{1, 1, false},   {2, 2, true},    {15, 1, false}, {16, 16, false}, {16, 8, true},
                        {17, 17, false}, {17, 1, true},   {18, 17, false}, {33, 20, false}, {64, 40, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " bindings, Remove(" << c.removeAt << ")");
    cSnmpVariableS list;
    if (c.reserve) list.Reserve(c.count);
    std::vector<cSnmpVariablePtr> expected;
    const auto add = [&](int n) {
      for (int i = 0; i < n; ++i) {
        auto v = binding(QStringLiteral("1.3.6.1.%1").arg(expected.size()));
        expected.push_back(v);
        if (i % 2)
          list.Append(v);
        else
          EXPECT_EQ(list.Add(v), v);
      }
    };
    const auto holdsExpected = [&](const cSnmpVariableS& l) {
      ASSERT_EQ(l.Count(), static_cast<int>(expected.size()));
      size_t i = 0;
      for (const cSnmpVariablePtr& v : l) {
        ASSERT_LT(i, expected.size());
        EXPECT_EQ(v, expected[i]) << i;
        EXPECT_EQ(l.Item(static_cast<int>(i) + 1), expected[i]) << i;
        ++i;
      }
      EXPECT_EQ(i, expected.size());
      EXPECT_EQ(l.Item(l.Count() + 1), nullptr);
    };
    // A copy and a moved list, made of the list as it is now, hold what it holds.
    const auto copiesHoldExpected = [&] {
      const cSnmpVariableS copy = list;
      cSnmpVariableS moved = std::move(list);
      holdsExpected(copy);
      holdsExpected(moved);
      EXPECT_EQ(expected.front().use_count(), 3);  // `expected`, the copy and the moved list
      list = std::move(moved);
      holdsExpected(list);
    };
    add(c.count);
    holdsExpected(list);
    copiesHoldExpected();

    const cSnmpVariablePtr removed = expected[static_cast<size_t>(c.removeAt - 1)];
    list.Remove(c.removeAt);
    expected.erase(expected.begin() + (c.removeAt - 1));
    EXPECT_EQ(removed.use_count(), 1);  // the list holds it no more
    holdsExpected(list);

    add(20);
    holdsExpected(list);
    copiesHoldExpected();
  }
}

TEST(cSnmpMessage, FreshMessageIsEmpty) {
  cSnmpMessage m;
  ASSERT_NE(m.Variables, nullptr);
  EXPECT_EQ(m.Variables->Count(), 0);
  EXPECT_TRUE(m.RemoteIP.isEmpty());
  EXPECT_EQ(m.ID, 0);
  EXPECT_EQ(m.UpTime, 0u);
}

TEST(cSnmpMessage, CopyMeSharesNothing) {
  cSnmpMessage m = request("10.1.1.5", 161);
  m.IpInTrap = "10.0.0.9";
  m.Enterprise = "1.3.6.1.4.1.5591";
  m.Exception = 2;
  m.ExceptionIndex = 3;
  m.GenericTrap = 6;
  m.ID = 77;
  m.MaxRepetition = 4;
  m.SpecificTrap = 5;
  m.UpTime = 3000000000u;
  m.PollingLevel = 2;
  m.Tag = "BackPolling";
  m.LogicInfo = "key9";
  m.WaitingInterval = 300;
  m.Variables->Add(binding("1.3.6.1.2.1.1.1.0", 4, "4142"));
  m.Variables->Add(binding("1.3.6.1.2.1.1.3.0", 67, "12"));
  auto& first = *m.Variables->Item(1);
  first.Accessible = 1;
  first.Description = "d";
  first.VarName = "n";
  first.Repeat = true;
  first.Status = 8;
  first.Tag = "t";
  first.Exception = 9;

  auto copy = m.CopyMe();
  EXPECT_EQ(copy->IpInTrap, m.IpInTrap);
  EXPECT_EQ(copy->RemoteIP, m.RemoteIP);
  EXPECT_EQ(copy->RemotePort, m.RemotePort);
  EXPECT_EQ(copy->Community, m.Community);
  EXPECT_EQ(copy->Enterprise, m.Enterprise);
  EXPECT_EQ(copy->Exception, 2);
  EXPECT_EQ(copy->ExceptionIndex, 3);
  EXPECT_EQ(copy->GenericTrap, 6);
  EXPECT_EQ(copy->ID, 77);
  EXPECT_EQ(copy->MaxRepetition, 4);
  EXPECT_EQ(copy->SpecificTrap, 5);
  EXPECT_EQ(copy->SnmpCommandType, 160);
  EXPECT_EQ(copy->UpTime, 3000000000u);
  EXPECT_EQ(copy->PollingLevel, 2);
  EXPECT_EQ(copy->Tag, "BackPolling");
  EXPECT_EQ(copy->LogicInfo, "key9");
  EXPECT_EQ(copy->WaitingInterval, 300);
  ASSERT_EQ(copy->Variables->Count(), 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NE(copy->Variables->Item(i), m.Variables->Item(i));
    EXPECT_EQ(copy->Variables->Item(i)->OID, m.Variables->Item(i)->OID);
  }
  const auto& c1 = *copy->Variables->Item(1);
  EXPECT_EQ(c1.Accessible, 1);
  EXPECT_EQ(c1.Description, "d");
  EXPECT_EQ(c1.VarName, "n");
  EXPECT_TRUE(c1.Repeat);
  EXPECT_EQ(c1.Status, 8);
  EXPECT_EQ(c1.Syntax, 5);
  EXPECT_EQ(c1.Tag, "t");
  EXPECT_EQ(c1.Exception, 9);
  EXPECT_EQ(copy->Variables->Item(2)->Value, "4142");

  copy->Variables->Add(binding("1.3.6.1.9"));
  copy->Variables->Item(1)->OID = "changed";
  EXPECT_EQ(m.Variables->Count(), 3);
  EXPECT_EQ(m.Variables->Item(1)->OID, "1.3.6.1.2.1.1.5.0");

  // Plain C++ copies are as deep as CopyMe.
  cSnmpMessage assigned;
  assigned = m;
  EXPECT_NE(assigned.Variables, m.Variables);
  EXPECT_NE(assigned.Variables->Item(1), m.Variables->Item(1));
}

TEST(cSnmpMessage, ResetDropsOnlyTheBindings) {
  cSnmpMessage m = request("10.1.1.5", 161);
  m.Tag = "3";
  m.ID = 12;
  m.LogicInfo = "x";
  auto old = m.Variables;
  m.Reset();
  EXPECT_EQ(m.Variables->Count(), 0);
  EXPECT_NE(m.Variables, old);
  EXPECT_EQ(old->Count(), 1);  // a holder of the old list keeps it
  EXPECT_EQ(m.Tag, "3");
  EXPECT_EQ(m.ID, 12);
  EXPECT_EQ(m.RemoteIP, "10.1.1.5");
  EXPECT_EQ(m.RemotePort, 161);
  EXPECT_EQ(m.SnmpCommandType, 160);
  EXPECT_EQ(m.LogicInfo, "x");
}

TEST(cSnmpMessages, NumbersFromOneAndEachQueueOnItsOwn) {
  cSnmpMessages a, b;
  cSnmpMessage m = request("10.1.1.5", 161);
  EXPECT_EQ(&a.Add(m), &m);
  EXPECT_EQ(m.ID, 1);
  a.Add(m);
  EXPECT_EQ(m.ID, 2);
  cSnmpMessage n = request("10.1.1.6", 161);
  b.Add(n);
  EXPECT_EQ(n.ID, 1);
  ASSERT_EQ(a.Count(), 2);
  EXPECT_EQ(a.Item(1)->ID, 1);
  EXPECT_EQ(a.Item("2")->ID, 2);
  EXPECT_EQ(a.Item(2), a.Item("2"));
}

TEST(cSnmpMessages, StoresACopy) {
  cSnmpMessages q;
  cSnmpMessage m = request("10.1.1.5", 161);
  m.Tag = "2";
  q.Add(m);
  m.Tag = "changed";
  m.Variables->Item(1)->OID = "changed";
  m.Variables->Add(binding("1.3.6.1.9"));
  EXPECT_EQ(q.Item(1)->Tag, "2");
  ASSERT_EQ(q.Item(1)->Variables->Count(), 1);
  EXPECT_EQ(q.Item(1)->Variables->Item(1)->OID, "1.3.6.1.2.1.1.5.0");
}

TEST(cSnmpMessages, MissingItemRaisesMissingRemoveDoesNot) {
  cSnmpMessages q;
  EXPECT_THROW(q.Item(1), RaisedError);
  EXPECT_THROW(q.Item("1"), RaisedError);
  q.Remove("1");
  cSnmpMessage m = request("10.1.1.5", 161);
  q.Add(m);
  q.Add(m);
  q.Remove("1");
  ASSERT_EQ(q.Count(), 1);
  EXPECT_EQ(q.Item(1)->ID, 2);
  EXPECT_THROW(q.Item("1"), RaisedError);
  EXPECT_THROW(q.Item(2), RaisedError);
}

TEST(cSnmpMessages, IdentifiersWrapAfter16777216) {
  cSnmpMessages q;
  cSnmpMessagesTestPeer::SetCounter(q, 0xFFFFFF - 1);
  cSnmpMessage m = request("10.1.1.5", 161);
  q.Add(m);
  EXPECT_EQ(m.ID, 16777215);
  q.Add(m);
  EXPECT_EQ(m.ID, 16777216);  // issued once before the wrap
  q.Add(m);
  EXPECT_EQ(m.ID, 1);
  q.Add(m);
  EXPECT_EQ(m.ID, 2);
}

TEST(cSnmpMessages, DuplicateAfterWrapRaisesAndStoresNothing) {
  cSnmpMessages q;
  cSnmpMessage m = request("10.1.1.5", 161);
  q.Add(m);  // ID 1, still waiting
  cSnmpMessagesTestPeer::SetCounter(q, 0xFFFFFF + 1);
  try {
    q.Add(m);
    FAIL() << "expected the duplicate-key error";
  } catch (const RaisedError& e) {
    EXPECT_EQ(e.Number, kErrDuplicateKey);
  }
  EXPECT_EQ(q.Count(), 1);
}

TEST(cSnmpMessages, RemoveByTrsIndexByAddressAndPort) {
  cSnmpMessages q;
  cSnmpMessage to161 = request("10.1.1.5", 161), to162 = request("10.1.1.5", 162),
               other = request("10.1.1.50", 161);
  q.Add(to161);
  q.Add(to162);
  q.Add(other);
  q.Add(to161);
  q.RemoveByTrsIndex("10.1.1.5:161");
  ASSERT_EQ(q.Count(), 2);
  EXPECT_EQ(q.Item(1)->RemotePort, 162);
  EXPECT_EQ(q.Item(2)->RemoteIP, "10.1.1.50");
  EXPECT_THROW(q.Item("1"), RaisedError);
  EXPECT_EQ(q.Item("2")->RemotePort, 162);
  // The numbering goes on where it was.
  cSnmpMessage next = request("10.1.1.7", 161);
  q.Add(next);
  EXPECT_EQ(next.ID, 5);
}

// A device on port 161 is keyed by its address alone, as operators type it.
TEST(cSnmpMessages, RemoveByTrsIndexTakesAKeyWithoutPortAsPort161) {
  cSnmpMessages q;
  cSnmpMessage to161 = request("10.1.1.5", 161), to1161 = request("10.1.1.5", 1161);
  q.Add(to161);
  q.Add(to1161);
  q.Add(to161);
  EXPECT_EQ(q.RemoveByTrsIndex("10.1.1.5").size(), 2u);
  ASSERT_EQ(q.Count(), 1);
  EXPECT_EQ(q.Item(1)->RemotePort, 1161);
}

TEST(cSnmpMessages, RemoveByTrsIndexByMac) {
  cSnmpMessages q;
  cSnmpMessage octets = request("10.2.0.1", 161, "00112233AABB");
  cSnmpMessage text = request("10.2.0.1", 161, StringToHex("0X00112233AABB"));
  cSnmpMessage lower = request("10.2.0.1", 161, "00112233aabb");
  cSnmpMessage plain = request("10.2.0.1", 161);
  q.Add(octets);
  q.Add(text);
  q.Add(lower);
  q.Add(plain);
  q.RemoveByTrsIndex("0X00112233AABB");
  ASSERT_EQ(q.Count(), 2);
  EXPECT_EQ(q.Item(1)->Community, "00112233aabb");
  EXPECT_EQ(q.Item(2)->Community, "7075626C6963");
}

// An empty queue takes a removal quietly; a queue emptied by removals takes the next
// device's requests and removes them as well, keys and numbering intact.
TEST(cSnmpMessages, RemoveByTrsIndexOnEmptyAndEmptiedQueues) {
  cSnmpMessages q;
  q.RemoveByTrsIndex("10.1.1.5:161");
  q.RemoveByTrsIndex("0X00112233AABB");
  EXPECT_EQ(q.Count(), 0);
  cSnmpMessage a = request("10.1.1.5", 161), b = request("10.2.0.1", 161, "00112233AABB");
  q.Add(a);
  q.Add(b);
  q.RemoveByTrsIndex("10.1.1.5:161");
  ASSERT_EQ(q.Count(), 1);
  EXPECT_EQ(q.Item(1)->RemoteIP, "10.2.0.1");
  q.RemoveByTrsIndex("0X00112233AABB");
  EXPECT_EQ(q.Count(), 0);
  EXPECT_THROW(q.Item("2"), RaisedError);
  q.RemoveByTrsIndex("0X00112233AABB");
  cSnmpMessage c = request("10.1.1.5", 161);
  q.Add(c);
  EXPECT_EQ(c.ID, 3);
  q.RemoveByTrsIndex("10.1.1.5:161");
  EXPECT_EQ(q.Count(), 0);
}

}  // namespace
