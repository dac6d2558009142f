// Input checks, their error-3000 descriptions, SQL quoting and the error file.
#include "DialogHooks.h"
#include "LanguageFixture.h"
#include "StationFolder.h"
#include "TestSupport.h"
#include "modErr.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>

namespace {

// Texts that show which number a description used.
void UseMarkerTexts() {
  std::vector<langfixture::Row> rows;
  for (int n : {1, 3, 7, 8, 10, 12, 16, 17, 18, 19, 22, 23, 24, 25, 26, 27})
    rows.push_back({"modErr", QStringLiteral("lFunction.%1").arg(n), QStringLiteral("[C%1]").arg(n),
                    QStringLiteral("[T%1]").arg(n)});
  langfixture::SetTexts(rows);
  gLanguage = 2;
}

class ModErr : public ::testing::Test {
 protected:
  void SetUp() override { UseMarkerTexts(); }
};

using Check = std::function<QString(const QString&, const QString&)>;
struct CheckCase {
  const char* routine;
  Check check;
  QString value;
  QString result;       // when accepted
  QString description;  // when refused: the whole description
};

Check range(float lo, float hi) {
  return [lo, hi](const QString& v, const QString& c) { return CheckSingleRange(v, c, lo, hi); };
}
Check numberRange(double lo, double hi) {
  return [lo, hi](const QString& v, const QString& c) { return CheckNumberRange(v, c, lo, hi); };
}
Check length(int max) {
  return [max](const QString& v, const QString& c) { return CheckTextLength(v, c, max); };
}

TEST_F(ModErr, ChecksAcceptTrimOrRefuseWithTheirText) {
  const Check notEmpty = CheckNotEmpty, numeric = CheckNumeric, integer = CheckInteger,
              positive = CheckPositiveInteger, date = CheckDate, ip = CheckIpAddress;
  const std::vector<CheckCase> cases = {
      {"CheckNotEmpty", notEmpty, "  ab c ", "ab c", {}},
      {"CheckNotEmpty", notEmpty, "   ", {}, "Port[T12]"},
      {"CheckNotEmpty", notEmpty, "", {}, "Port[T12]"},
      {"CheckNumeric", numeric, " 12 ", "12", {}},
      {"CheckNumeric", numeric, "   ", "", {}},
      {"CheckNumeric", numeric, "-1.5e3", "-1.5e3", {}},
      {"CheckNumeric", numeric, "12a", {}, "Port[T3]"},
      {"CheckNumeric", numeric, "0065535", "0065535", {}},
      {"CheckNumeric", numeric, "1234567890123", "1234567890123", {}},
      {"CheckNumeric", numeric, ".", {}, "Port[T3]"},
      {"CheckNumeric", numeric, "inf", {}, "Port[T3]"},
      {"CheckInteger", integer, "-3", "-3", {}},
      {"CheckInteger", integer, "0", "0", {}},
      {"CheckInteger", integer, "  ", "", {}},
      {"CheckInteger", integer, "2.5", {}, "Port[T8]"},
      {"CheckInteger", integer, "x", {}, "Port[T3]"},
      {"CheckPositiveInteger", positive, " 5", "5", {}},
      {"CheckPositiveInteger", positive, " ", "", {}},
      {"CheckPositiveInteger", positive, "0", {}, "Port[T7]"},
      {"CheckPositiveInteger", positive, "-1", {}, "Port[T7]"},
      {"CheckPositiveInteger", positive, "2.5", {}, "Port[T7]"},
      {"CheckPositiveInteger", positive, "x", {}, "Port[T3]"},
      {"CheckSingleRange", range(1, 16), "16", "16", {}},
      {"CheckSingleRange", range(1, 16), " 1 ", "1", {}},
      {"CheckSingleRange", range(1, 16), "17", {}, "Port[T1]1[T1]16"},
      {"CheckSingleRange", range(1, 16), "0.99", {}, "Port[T1]1[T1]16"},
      {"CheckSingleRange", range(0.5f, 65535), "70000", {}, "Port[T1]0.5[T1]65535"},
      // Numbers beyond single precision are outside every range.
      {"CheckSingleRange", range(1, 16), "1e39", {}, "Port[T1]1[T1]16"},
      {"CheckSingleRange", range(-16, 16), "-1e39", {}, "Port[T1]-16[T1]16"},
      {"CheckSingleRange", range(1, 16), "1e308", {}, "Port[T1]1[T1]16"},
      {"CheckSingleRange", range(1, 16), "abc", {}, "Port[T3]"},
      {"CheckSingleRange", range(1, 16), "  ", {}, "Port[T3]"},
      // Double precision and the bounds as typed: a 32-bit threshold at scale 0.1.
      {"CheckNumberRange", numberRange(-214748364.8, 214748364.7), "214748364.7", "214748364.7", {}},
      {"CheckNumberRange", numberRange(-214748364.8, 214748364.7), " -214748364.8 ", "-214748364.8", {}},
      {"CheckNumberRange", numberRange(-214748364.8, 214748364.7), "214748364.75", {},
       "Port[T25]-214748364.8[T26]214748364.7[T27]"},
      {"CheckNumberRange", numberRange(-214748364.8, 214748364.7), "99999999999999999999999", {},
       "Port[T25]-214748364.8[T26]214748364.7[T27]"},
      {"CheckNumberRange", numberRange(1, 16), "1e400", {}, "Port[T3]"},
      {"CheckNumberRange", numberRange(1, 16), "abc", {}, "Port[T3]"},
      {"CheckNumberRange", numberRange(1, 16), "  ", {}, "Port[T3]"},
      // Characters, as the database counts them, after trimming.
      {"CheckTextLength", length(3), " abc ", "abc", {}},
      {"CheckTextLength", length(3), "abcd", {}, "Port[T23]3[T24]"},
      {"CheckTextLength", length(3), QString::fromUtf8("区域区"), QString::fromUtf8("区域区"), {}},
      {"CheckTextLength", length(2), QString::fromUtf8("😀😀"), QString::fromUtf8("😀😀"), {}},
      {"CheckTextLength", length(2), QString::fromUtf8("😀😀😀"), {}, "Port[T23]2[T24]"},
      {"CheckDate", date, " 2024-02-29 13:05:00 ", "2024-02-29 13:05:00", {}},
      {"CheckDate", date, "2024/12/31", "2024/12/31", {}},
      {"CheckDate", date, "13:05", "13:05", {}},
      {"CheckDate", date, "   ", "", {}},
      {"CheckDate", date, "2023-02-29", {}, "Port[T10]"},
      {"CheckDate", date, "hello", {}, "Port[T10]"},
      {"CheckIpAddress", ip, "10.0.0.1", "10.0.0.1", {}},
      {"CheckIpAddress", ip, " 10.0.0.1", " 10.0.0.1", {}},  // returned unchanged
      {"CheckIpAddress", ip, "192.168.1.256", {}, "Port[T19]"},
      {"CheckIpAddress", ip, "192.168.1", {}, "Port[T19]"},
      {"CheckIpAddress", ip, "10.0.0.1.9", {}, "Port[T19]"},  // a fifth part is refused
      {"CheckIpAddress", ip, "a.b.c.d", {}, "Port[T19]"},
      {"CheckIpAddress", ip, "", {}, "Port[T19]"},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(std::string(c.routine) + "(\"" + c.value.toStdString() + "\")");
    if (c.description.isNull()) {
      EXPECT_EQ(c.check(c.value, QStringLiteral("Port")), c.result);
      continue;
    }
    try {
      c.check(c.value, QStringLiteral("Port"));
      ADD_FAILURE() << "accepted";
    } catch (const RaisedError& e) {
      EXPECT_EQ(e.Number, kUserError);
      EXPECT_EQ(e.Source, QStringLiteral("[T16]"));
      EXPECT_EQ(e.Description, c.description);
    }
  }
}

TEST_F(ModErr, RaiseUserErrorCarriesSourceAndDescription) {
  try {
    RaiseUserError(QStringLiteral("bad"));
  } catch (const RaisedError& e) {
    EXPECT_EQ(e.Number, 3000);
    EXPECT_EQ(e.Source, QStringLiteral("[T16]"));
    EXPECT_EQ(e.Description, QStringLiteral("bad"));
    return;
  }
  FAIL() << "nothing raised";
}

TEST_F(ModErr, TextToDateVarRewritesInTheGivenFormat) {
  const QString f = QStringLiteral("yyyy-mm-dd HH:nn:ss");
  EXPECT_EQ(TextToDateVar("2024-3-5 7:08:09", "DateAndTime2Dsp", f), "2024-03-05 07:08:09");
  EXPECT_EQ(TextToDateVar(" 2024/12/31 ", "DateAndTime2Dsp", f), "2024-12-31 00:00:00");
  EXPECT_EQ(TextToDateVar("   ", "DateAndTime2Dsp", f), "");
  EXPECT_EQ(TextToDateVar("2024-3-5", "d", QStringLiteral("dd/mm/yy")), "05/03/24");
  EXPECT_THROW(TextToDateVar("2024-13-01", "d", f), RaisedError);
}

TEST_F(ModErr, IpToLongReadsFourBytesAsSigned) {
  struct {
    const char* text;
    qint32 value;
  } good[] = {{"192.168.0.1", -1062731775}, {"10.0.0.1", 167772161}, {"255.255.255.255", -1},
              {"0.0.0.0", 0},               {" 1 . 2 .3.4", 16909060}, {"10.0.0.1.9", 167772161},
              {"1.2.3.4.", 16909060},       {"010.0.0.001", 167772161}};
  for (const auto& c : good) EXPECT_EQ(IpToLong(c.text), c.value) << c.text;
  struct {
    const char* text;
    int number;
  } bad[] = {{"10.0.0", 9},         {"", 9},           {"10.0.0.x", 13}, {"10.0.0.256", 13}, {"10..0.1", 13},
             {"1.2.3.-4", 13},       {"1000.0.0.1", 13}, {"1.2.3.", 13},   {".1.2.3", 13},     {"1.2.3.4x", 13},
             {"256.0.0.1", 13}};
  for (const auto& c : bad) {
    try {
      IpToLong(c.text);
      ADD_FAILURE() << c.text << " accepted";
    } catch (const RaisedError& e) {
      EXPECT_EQ(e.Number, c.number) << c.text;
    }
  }
}

TEST_F(ModErr, SqlQuoteAndEscapeDoubleEveryQuoteOnce) {
  EXPECT_EQ(SqlQuote("  O'Brien "), "'O''Brien'");
  EXPECT_EQ(SqlQuote(""), "''");
  EXPECT_EQ(SqlQuote("   "), "''");
  EXPECT_EQ(SqlQuote("''"), "''''''");
  EXPECT_EQ(SqlEscape("a'b''c"), "a''b''''c");
  EXPECT_EQ(SqlEscape(QString::fromUtf16(u" a\0b' ", 6)), "ab''");
}

// One station folder for the whole program: the error file's path is fixed by the
// first line written.
QString Station() {
  static QTemporaryDir dir;
  return dir.path();
}

class HandleErrorTest : public ModErr {
 protected:
  void SetUp() override {
    ModErr::SetUp();
    StationFolder::SetAppPath(Station());
    QFile::remove(ErrFile());
  }
  static QString ErrFile() { return QDir(Station()).filePath("ErrFile.txt"); }
  static QByteArray ReadErrFile() {
    QFile f(ErrFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

// The program's message box, recorded.
class BoxHooks : public DialogHooks {
 public:
  BoxHooks() : installed_(this) {}
  int ShowMsgbox(const QString& prompt, int buttons, const QString& title) override {
    Shown.push_back({prompt, title, buttons});
    return MsgBoxStyle::kOk;
  }
  void AddPopupMessage(const QString&) override {}
  QString GetValue(const QString&, const QString&, const QString&) override { return {}; }
  struct Box {
    QString Prompt, Title;
    int Buttons;
  };
  std::vector<Box> Shown;

 private:
  ScopedService<DialogHooks> installed_;
};

// The caught error's description goes to the program's own box (warning, OK, empty
// title), never to the system box nor the error file; outside a catch nothing shows.
TEST_F(HandleErrorTest, ShowErrDescriptionShowsTheCaughtDescription) {
  testsupport::MessageBoxRecorder system;
  BoxHooks boxes;
  const std::vector<std::pair<std::function<void()>, QString>> cases = {
      {[] { RaiseUserError("Port must be a number"); }, "Port must be a number"},
      {[] { throw RaisedError(kErrProvider, "db", "no such table"); }, "no such table"},
      {[] { throw std::runtime_error("bad state"); }, "bad state"},
  };
  for (const auto& [raise, description] : cases) {
    try {
      raise();
    } catch (...) {
      ShowErrDescription();
    }
  }
  ShowErrDescription();
  ASSERT_EQ(boxes.Shown.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(boxes.Shown[i].Prompt, cases[i].second);
    EXPECT_EQ(boxes.Shown[i].Buttons, MsgBoxStyle::kOkOnly | MsgBoxStyle::kExclamation);
    EXPECT_EQ(boxes.Shown[i].Title, "");
  }
  EXPECT_TRUE(system.Boxes.empty());
  EXPECT_FALSE(QFile::exists(ErrFile()));
}

TEST_F(HandleErrorTest, OwnErrorsAreShownAloneAndNotLogged) {
  testsupport::MessageBoxRecorder boxes;
  HandleError("op", 3000, "Port[T3]");
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, "Port[T3]");
  EXPECT_EQ(boxes.Boxes[0].Title, "[T16]");
  EXPECT_EQ(boxes.Boxes[0].Icon, SystemMessageBox::Icon::Warning);
  HandleError("op", 0, "nothing");
  EXPECT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_FALSE(QFile::exists(ErrFile()));
}

TEST_F(HandleErrorTest, UnexpectedErrorWritesOneGbkLineByteForByte) {
  langfixture::SetTexts({{"modErr", "lFunction.16", "系统错误", "System error"},
                         {"modErr", "lFunction.17", "意外错误：", "Unexpected error: "},
                         {"modErr", "lFunction.18", "已记录", "Logged"},
                         {"modErr", "lFunction.22", "错误时间：", "Error time: "}});
  gLanguage = 1;
  testsupport::MessageBoxRecorder boxes;
  const QString before = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
  HandleError("读取失败", 13, "打不开");
  const QString after = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");

  ASSERT_EQ(boxes.Boxes.size(), 2u);
  EXPECT_EQ(boxes.Boxes[0].Text, "意外错误：13，打不开");
  EXPECT_EQ(boxes.Boxes[0].Title, "系统错误");
  EXPECT_EQ(boxes.Boxes[0].Icon, SystemMessageBox::Icon::Warning);
  EXPECT_EQ(boxes.Boxes[1].Text, "已记录");
  EXPECT_EQ(boxes.Boxes[1].Title, "系统错误");
  EXPECT_EQ(boxes.Boxes[1].Icon, SystemMessageBox::Icon::Information);
  EXPECT_EQ(ErrFilePath(), ErrFile());

  const QByteArray line = ReadErrFile();
  ASSERT_GE(line.size(), 10 + 19);
  const QByteArray stamp = line.mid(10, 19);
  EXPECT_TRUE(stamp == before.toLatin1() || stamp == after.toLatin1()) << stamp.constData();
  const QByteArray expected = QByteArray::fromHex("B4EDCEF3CAB1BCE4A3BA") + stamp +
                              QByteArray::fromHex("A3AC4572724E756D626572A3BA") + "13" +
                              QByteArray::fromHex("A3AC536F75726365A3BA") +
                              QByteArray::fromHex("B6C1C8A1CAA7B0DC") + QByteArray::fromHex("A3AC") +
                              QByteArray::fromHex("B4F2B2BBBFAA") + "\r\n";
  EXPECT_EQ(line.toHex(' ').toStdString(), expected.toHex(' ').toStdString());
}

TEST_F(HandleErrorTest, CaughtErrorsAppendOneLineEach) {
  testsupport::MessageBoxRecorder boxes;
  try {
    throw RaisedError(kErrProvider, "QtSql", "locked");
  } catch (...) {
    HandleError("save");
  }
  try {
    throw std::runtime_error("boom");
  } catch (...) {
    HandleError("load");
  }
  HandleError("no error pending");  // outside a catch: nothing to report
  const QList<QByteArray> lines = ReadErrFile().split('\n');
  ASSERT_EQ(lines.size(), 3);  // two lines and the empty rest after the last LF
  EXPECT_TRUE(lines[0].endsWith("ErrNumber\xA3\xBA-2147467259\xA3\xACSource\xA3\xBAsave\xA3\xAClocked\r"))
      << lines[0].constData();
  EXPECT_TRUE(lines[1].contains("Source\xA3\xBAload\xA3\xAC" "boom\r"));
  EXPECT_TRUE(lines[1].startsWith("[T22]"));
  EXPECT_EQ(boxes.Boxes.size(), 4u);
  EXPECT_EQ(boxes.Boxes[0].Text, QStringLiteral("[T17]-2147467259，locked"));
}

TEST_F(HandleErrorTest, UnwritableFileStopsAfterTheFirstBox) {
  HandleError("first", 5, "sets the path");  // fixes ErrFilePath in this folder
  QFile::remove(ErrFile());
  ASSERT_TRUE(QDir(Station()).mkdir("ErrFile.txt"));
  testsupport::MessageBoxRecorder boxes;
  HandleError("op", 13, "x");
  EXPECT_EQ(boxes.Boxes.size(), 1u);
  QDir(Station()).rmdir("ErrFile.txt");
}

}  // namespace
