// The OEM information file: the tool's output read back, the check byte, the record
// layout and its limits, and the logo.
#include "OEMFormat.h"
#include "OEMInfo.h"
#include "RaisedError.h"
#include "StationFolder.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

QByteArray bytes(std::initializer_list<int> list) {
  QByteArray out;
  for (int b : list) out.append(static_cast<char>(b));
  return out;
}

class OEMInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  // Writes a file holding `body` (scrambled, with its check byte) and opens it.
  bool OpenBody(const QByteArray& body) { return OpenRaw(OEMFormat::FileFromBody(body)); }
  bool OpenRaw(const QByteArray& file) {
    const QString path = dir_.filePath("OEMinfo.bin");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(file);
    f.close();
    return oem_.OpenFile(path);
  }
  static QByteArray ThreeRecords() {
    return OEMFormat::Record("AppName1", OEMFormat::TextElement("Veltrim")) +
           OEMFormat::Record("FactoryName", OEMFormat::TextElement("Maker & Sons")) +
           OEMFormat::Record("Tel", OEMFormat::TextElement("010-5555"));
  }
  void ExpectNoValues() {
    EXPECT_EQ(oem_.Variables().Count(), 0);
    for (const char* n : {"AppName1", "FactoryName", "Tel", "OEMImage"}) EXPECT_EQ(oem_.GetValue(n), "") << n;
  }

  QTemporaryDir dir_;
  OEMInfo oem_;
};

TEST_F(OEMInfoTest, DemoStationFileWrittenByTheToolReadsBackEveryValueAndTheLogo) {
  const QString path = QDir(testsupport::BuiltStation()).filePath("OEMinfo.bin");
  ASSERT_TRUE(QFile::exists(path)) << "build target veltrim_demo_station first";
  ASSERT_TRUE(oem_.OpenFile(path));

  QFile pairs(QStringLiteral(VELTRIM_SOURCE_DIR) + "/data/demo/OEMinfo.txt");
  ASSERT_TRUE(pairs.open(QIODevice::ReadOnly | QIODevice::Text));
  QTextStream in(&pairs);
  in.setEncoding(QStringConverter::Utf8);
  int expected = 0;
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.trimmed().isEmpty() || line.startsWith('#')) continue;
    const qsizetype eq = line.indexOf('=');
    EXPECT_EQ(oem_.GetValue(line.left(eq)), line.mid(eq + 1));
    EXPECT_EQ(oem_.Variables().Item(line.left(eq))->Syntax, OEMFormat::kTagText);
    ++expected;
  }
  EXPECT_EQ(oem_.GetValue("AppName1"), QString::fromUtf8("Veltrim HFC 网管"));
  EXPECT_EQ(oem_.Variables().Count(), expected + 1);  // and the logo
  ASSERT_FALSE(oem_.GetValue("OEMImage").isEmpty());
  EXPECT_EQ(oem_.Variables().Item("OEMImage")->Syntax, OEMFormat::kTagBytes);
  const QPixmap logo = oem_.GetImage();
  EXPECT_EQ(logo.size(), QSize(96, 96));
  // The logo stays in the control's picture box.
  EXPECT_EQ(oem_.findChild<QLabel*>("Picture1")->pixmap().size(), QSize(96, 96));
}

TEST_F(OEMInfoTest, RecordsOfTheEncoderReadBackInOrderAndNamesIgnoreCase) {
  const QByteArray body = ThreeRecords() + OEMFormat::Record("Count", OEMFormat::IntegerElement(-300)) +
                          OEMFormat::Record("Raw", OEMFormat::Element(4, bytes({0x0A, 0xFF})));
  ASSERT_TRUE(OpenBody(body));
  EXPECT_EQ(oem_.GetValue("AppName1"), "Veltrim");
  EXPECT_EQ(oem_.GetValue("FactoryName"), "Maker & Sons");
  EXPECT_EQ(oem_.GetValue("TEL"), "010-5555");
  EXPECT_EQ(oem_.GetValue("tel"), "010-5555");
  EXPECT_EQ(oem_.GetValue("Count"), "-300");
  EXPECT_EQ(oem_.GetValue("Raw"), "0AFF");
  EXPECT_EQ(oem_.GetValue("Missing"), "");
  const auto items = oem_.Variables().Items();
  ASSERT_EQ(items.size(), 5);
  EXPECT_EQ(items[0]->VarName, "AppName1");
  EXPECT_EQ(items[4]->VarName, "Raw");
  EXPECT_EQ(oem_.Variables().Item(2)->VarName, "FactoryName");
  EXPECT_EQ(oem_.Variables().Item(6), nullptr);
}

TEST_F(OEMInfoTest, WrongCheckByteGivesFalseAndNoValues) {
  QByteArray file = OEMFormat::FileFromBody(ThreeRecords());
  file[file.size() - 1] = static_cast<char>(file[file.size() - 1] ^ 0x01);
  EXPECT_FALSE(OpenRaw(file));
  ExpectNoValues();
  // A body byte changed instead of the check byte fails the same way.
  file = OEMFormat::FileFromBody(ThreeRecords());
  file[3] = static_cast<char>(file[3] ^ 0x40);
  EXPECT_FALSE(OpenRaw(file));
  ExpectNoValues();
}

TEST_F(OEMInfoTest, FileNameMatchesWithoutCase) {
  ASSERT_TRUE(OpenBody(ThreeRecords()));  // written as OEMinfo.bin
  OEMInfo other;
  EXPECT_TRUE(other.OpenFile(dir_.filePath("OEMInfo.Bin")));
  EXPECT_EQ(other.GetValue("Tel"), "010-5555");
}

TEST_F(OEMInfoTest, FailureAfterASuccessLeavesNoStaleValues) {
  ASSERT_TRUE(OpenBody(ThreeRecords()));
  EXPECT_FALSE(oem_.OpenFile(dir_.filePath("absent.bin")));
  ExpectNoValues();
}

TEST_F(OEMInfoTest, ShortFilesAndBodies) {
  EXPECT_FALSE(OpenRaw(QByteArray()));                 // empty
  // A check byte alone (right for an empty body) is no file either.
  EXPECT_FALSE(OpenBody(QByteArray()));
  EXPECT_TRUE(OpenBody(bytes({0x30, 0x03, 1, 2, 3})));  // five body bytes: no records
  ExpectNoValues();
}

TEST_F(OEMInfoTest, RecordRunningPastTheEndIsRefusedAndEarlierRecordsStay) {
  QByteArray second = OEMFormat::Record("FactoryName", OEMFormat::TextElement("Maker"));
  const QByteArray third = OEMFormat::Record("Tel", OEMFormat::TextElement("010"));
  second[1] = static_cast<char>(second.size() + third.size());  // longer than the rest
  const QByteArray body = OEMFormat::Record("AppName1", OEMFormat::TextElement("Veltrim")) + second + third;
  EXPECT_FALSE(OpenBody(body));
  EXPECT_EQ(oem_.GetValue("AppName1"), "Veltrim");
  EXPECT_EQ(oem_.GetValue("FactoryName"), "");
  EXPECT_EQ(oem_.GetValue("Tel"), "");
  EXPECT_EQ(oem_.Variables().Count(), 1);
}

TEST_F(OEMInfoTest, MalformedRecordsFail) {
  const QByteArray first = OEMFormat::Record("AppName1", OEMFormat::TextElement("V"));
  const QByteArray name = OEMFormat::TextElement("Tel");
  struct Case {
    const char* what;
    QByteArray record;
  } cases[] = {
      {"record of a name element only", OEMFormat::Element(0x30, name)},
      {"value element shorter than its record", OEMFormat::Element(0x30, name + bytes({4, 0x01, 0xAA, 0xBB}))},
      {"value element longer than its record", OEMFormat::Element(0x30, name + bytes({4, 0x03, 0xAA}))},
      {"value element without content", OEMFormat::Element(0x30, name + bytes({4, 0x00}))},
      {"duplicate name in other letter case", OEMFormat::Record("APPNAME1", OEMFormat::TextElement("W"))},
      {"integer of more than 64 bits", OEMFormat::Record("Big", OEMFormat::Element(2, QByteArray(9, '\x01')))},
      {"length over 32767", bytes({0x30, 0x82, 0x80, 0x00, 0x01, 0x02})},
      {"a lone byte after the records", bytes({0x30})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(OpenBody(first + c.record));
    EXPECT_EQ(oem_.GetValue("AppName1"), "V");
    EXPECT_EQ(oem_.Variables().Count(), 1);
  }
}

TEST(OEMFormatTest, LengthForms) {
  struct Case {
    QByteArray head;
    int header, content;
  } cases[] = {
      {bytes({4, 0x05}), 2, 5},
      {bytes({4, 0x80}), 2, 128},  // 0x80 is 128, not an indefinite length
      {bytes({4, 0x81, 0xC8}), 3, 200},
      {bytes({4, 0x82, 0x01, 0x00}), 4, 256},
  };
  for (const Case& c : cases) {
    int h = 0, l = 0;
    OEMFormat::ReadBerLength(c.head, &h, &l);
    EXPECT_EQ(h, c.header);
    EXPECT_EQ(l, c.content);
    // The encoder writes the same forms, and a whole value of that length reads back.
    const QByteArray element = OEMFormat::Element(4, QByteArray(c.content, '\x11'));
    EXPECT_EQ(element.left(c.header), c.head);
    EXPECT_EQ(OEMFormat::BerValueText(element), QString(c.content * 2, '1'));
  }
  int h = 0, l = 0;
  EXPECT_THROW(OEMFormat::ReadBerLength(bytes({4, 0x82, 0x80, 0x00}), &h, &l), RaisedError);
  EXPECT_THROW(OEMFormat::ReadBerLength(bytes({4, 0x82, 0x01}), &h, &l), RaisedError);
  EXPECT_THROW(OEMFormat::Element(4, QByteArray(32767, 'x')), RaisedError);
}

TEST(OEMFormatTest, ValueTextsByTag) {
  struct Case {
    int tag;
    QByteArray content;
    const char* text;
  } cases[] = {
      {4, bytes({0x0A, 0xFF}), "0AFF"},
      {2, bytes({0xFF}), "-1"},
      {2, bytes({0x01, 0x00}), "256"},
      {2, bytes({0x80, 0x00}), "-32768"},
      {0x41, bytes({0x7F}), "127"},
      {6, bytes({0x41, 0x00, 0x42, 0x00}), "AB"},
      {3, bytes({0x51, 0x7F, 0x41}), "\xe7\xbd\x91"},  // 网; the odd byte is left out
      {5, bytes({0x00}), "Null"},
      {0x30, bytes({0x00}), "Sequence"},
  };
  for (const Case& c : cases) {
    const QByteArray value = OEMFormat::Element(static_cast<quint8>(c.tag), c.content);
    EXPECT_EQ(OEMFormat::BerValueText(value), QString::fromUtf8(c.text)) << c.tag;
    const OEMVariable v = OEMFormat::ParseOemRecord(OEMFormat::TextElement("N") + value);
    EXPECT_EQ(v.VarName, "N");
    EXPECT_EQ(v.Syntax, c.tag);
    EXPECT_EQ(v.Value, QString::fromUtf8(c.text));
  }
}

TEST_F(OEMInfoTest, LogoLoadsFromMemoryAndBadLogosRaise) {
  StationFolder::SetAppPath(dir_.path());
  QImage image(5, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray png;
  {
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, "PNG");
  }
  ASSERT_TRUE(OpenBody(OEMFormat::Record("OEMImage", OEMFormat::Element(4, png))));
  EXPECT_EQ(oem_.GetImage().size(), QSize(5, 3));
  EXPECT_FALSE(QFile::exists(dir_.filePath("OemImage.Map")));

  ASSERT_TRUE(OpenBody(OEMFormat::Record("OEMImage", OEMFormat::Element(4, "not a picture"))));
  EXPECT_THROW(oem_.GetImage(), RaisedError);
  ASSERT_TRUE(OpenBody(ThreeRecords()));
  EXPECT_THROW(oem_.GetImage(), RaisedError);
}

TEST_F(OEMInfoTest, ControlKeepsItsSize) {
  const QSize fixed(28, 28);  // 420 twips
  EXPECT_EQ(oem_.size(), fixed);
  oem_.resize(300, 120);
  EXPECT_EQ(oem_.size(), fixed);
  EXPECT_EQ(oem_.findChild<QLabel*>("Label1")->text(), "OEM");
}

}  // namespace
