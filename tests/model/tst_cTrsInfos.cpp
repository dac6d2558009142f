// The device collection: keys without letter case, order kept across removals, and a
// repeated Add that hands back the record held.
#include "ModelFixture.h"

namespace {

using modeltest::EmptyModel;

QStringList keys() {
  QStringList out;
  for (const auto& t : gTrsInfos()) out << t->TrsIndex;
  return out;
}

TEST_F(EmptyModel, DevicesAreFoundWhateverTheLetterCaseAndAddedOnce) {
  auto first = gTrsInfos().Add("0Xab12cd34ef56");
  first->SysName = "amp";
  EXPECT_EQ(gTrsInfos().Item("0XAB12CD34EF56"), first);
  EXPECT_EQ(gTrsInfos().Item("0xab12CD34ef56"), first);
  // A repeated key, in any case, is the record held: what the caller fills is kept.
  auto again = gTrsInfos().Add("0XAB12CD34EF56");
  EXPECT_EQ(again, first);
  again->Remark = "kept";
  EXPECT_EQ(gTrsInfos().Item("0Xab12cd34ef56")->Remark, "kept");
  EXPECT_EQ(first->TrsIndex, "0Xab12cd34ef56");  // the key as first written
  EXPECT_EQ(gTrsInfos().Count(), 1);
  EXPECT_EQ(gTrsInfos().Item("10.0.0.1"), nullptr);
}

TEST_F(EmptyModel, OrderIsKeptAcrossRemovalsAndARemovedRecordStaysUsable) {
  for (const char* k : {"10.0.0.3", "10.0.0.1", "10.0.0.2", "10.0.0.4"}) gTrsInfos().Add(k);
  auto held = gTrsInfos().Item("10.0.0.1");
  gTrsInfos().Remove("10.0.0.1");
  gTrsInfos().Remove("10.9.9.9");  // a missing key is ignored
  EXPECT_EQ(keys(), QStringList({"10.0.0.3", "10.0.0.2", "10.0.0.4"}));
  EXPECT_EQ(gTrsInfos().Item("10.0.0.1"), nullptr);
  EXPECT_EQ(held->TrsIndex, "10.0.0.1");  // whoever held it still may read it
  gTrsInfos().Add("10.0.0.1");
  EXPECT_EQ(keys(), QStringList({"10.0.0.3", "10.0.0.2", "10.0.0.4", "10.0.0.1"}));
  EXPECT_NE(gTrsInfos().Item("10.0.0.1"), held);
  EXPECT_EQ(gTrsInfos().Count(), 4);
}

// A look-up spelled as the key was given and one spelled otherwise find the same
// record, and neither finds it once it is removed under any spelling.
TEST_F(EmptyModel, ARecordRemovedUnderAnotherSpellingIsGoneUnderEvery) {
  auto held = gTrsInfos().Add("0Xab12");
  gTrsInfos().Add("10.0.0.1");
  EXPECT_EQ(gTrsInfos().Item("0XAB12"), held);
  gTrsInfos().Remove("0xAB12");
  for (const char* k : {"0Xab12", "0XAB12", "0xab12"}) EXPECT_EQ(gTrsInfos().Item(k), nullptr) << k;
  // Added again under another spelling: that one is the key now, every spelling finds it.
  auto again = gTrsInfos().Add("0XAB12");
  EXPECT_NE(again, held);
  for (const char* k : {"0Xab12", "0XAB12", "0xab12"}) EXPECT_EQ(gTrsInfos().Item(k), again) << k;
  EXPECT_EQ(keys(), QStringList({"10.0.0.1", "0XAB12"}));
}

TEST_F(EmptyModel, TensOfThousandsOfDevicesAreHeldAndFound) {
  for (int i = 0; i < 40000; ++i) gTrsInfos().Add(QStringLiteral("10.%1.%2.1").arg(i / 256).arg(i % 256));
  EXPECT_EQ(gTrsInfos().Count(), 40000);
  EXPECT_EQ(gTrsInfos().Item("10.156.63.1")->TrsIndex, "10.156.63.1");
  EXPECT_EQ(gTrsInfos().Snapshot().back()->TrsIndex, "10.156.63.1");
}

}  // namespace

namespace {

// A copied collection (a copied device record carries its CMTS channels) has an index
// of its own: removing from the copy leaves the original whole.
TEST(KeyedCollection, ACopyKeepsItsOwnIndex) {
  KeyedCollection<QString> a;
  a.Insert("One", std::make_shared<QString>("1"));
  a.Insert("two", std::make_shared<QString>("2"));
  KeyedCollection<QString> b(a);
  EXPECT_TRUE(b.Remove("ONE"));
  EXPECT_EQ(b.Item("One"), nullptr);
  EXPECT_FALSE(b.Contains("One"));
  EXPECT_EQ(*b.Item("two"), "2");
  EXPECT_EQ(*b.Item("Two"), "2");
  EXPECT_EQ(b.Count(), 1);
  EXPECT_EQ(*a.Item("one"), "1");
  EXPECT_EQ(a.Count(), 2);
  a = b;
  EXPECT_EQ(a.Count(), 1);
  EXPECT_EQ(a.Item("one"), nullptr);
  EXPECT_EQ(a.Item("One"), nullptr);
  EXPECT_EQ(*a.Item("two"), "2");
  a.Insert("three", std::make_shared<QString>("3"));
  QStringList order;
  for (const auto& s : a) order << *s;
  EXPECT_EQ(order, (QStringList{"2", "3"}));
}

// Keys compare without regard to case however a look-up is spelled: an ASCII key in
// capitals or not, and keys beyond ASCII.
TEST(KeyedCollection, KeysMatchInAnyCase) {
  KeyedCollection<QString> c;
  c.Insert("0XAB12", std::make_shared<QString>("mac"));
  c.Insert("10.1.2.3", std::make_shared<QString>("ip"));
  c.Insert(QString::fromUtf8("Ärzte"), std::make_shared<QString>("umlaut"));
  c.Insert(QString::fromUtf8("çAğ"), std::make_shared<QString>("mixed"));
  // Longer than a look-up folds in place: its folded key is kept whole, not read
  // from a buffer that is gone.
  const QString longKey = QStringLiteral("0X") + QString(90, QLatin1Char('F')) + QStringLiteral("AB");
  c.Insert(longKey, std::make_shared<QString>("long"));
  const QByteArray longLower = longKey.toLower().toLatin1();
  const QByteArray longMixed = (longKey.left(50).toLower() + longKey.mid(50)).toLatin1();
  const QByteArray longPrefix = longLower.left(60);
  const struct {
    const char* key;
    const char* found;  // nullptr: not held
  } cases[] = {{"0xab12", "mac"},      {"0XaB12", "mac"},     {"0XAB12", "mac"},   {"0xab13", nullptr},
               {"10.1.2.3", "ip"},     {"10.1.2.4", nullptr}, {"ärzte", "umlaut"}, {"ÄRZTE", "umlaut"},
               {"arzte", nullptr},     {"ÇaĞ", "mixed"},      {"çağ", "mixed"},    {"cag", nullptr},
               {longLower.constData(), "long"}, {longMixed.constData(), "long"},
               {longPrefix.constData(), nullptr}};
  for (const auto& t : cases) {
    const auto item = c.Item(QString::fromUtf8(t.key));
    EXPECT_EQ(c.Contains(QString::fromUtf8(t.key)), t.found != nullptr) << t.key;
    EXPECT_EQ(c.Find(QString::fromUtf8(t.key)), item.get()) << t.key;
    if (t.found)
      EXPECT_TRUE(item && *item == QLatin1String(t.found)) << t.key;
    else
      EXPECT_EQ(item, nullptr) << t.key;
  }
  EXPECT_FALSE(c.Insert("0xAB12", std::make_shared<QString>("again")));
  EXPECT_TRUE(c.Remove("0xab12"));
  EXPECT_EQ(c.Item("0XAB12"), nullptr);
  EXPECT_FALSE(c.Insert(QString::fromLatin1(longMixed), std::make_shared<QString>("again")));
  EXPECT_TRUE(c.Remove(QString::fromLatin1(longLower)));
  EXPECT_FALSE(c.Contains(longKey));
  EXPECT_EQ(c.Count(), 3);
}

}  // namespace
