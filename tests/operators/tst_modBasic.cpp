// The shared checks, the empty-to-NULL rule, the list filler and the error log.
#include "OperatorFixture.h"
#include "modBasic.h"
#include "modDBOperator.h"
#include "RaisedError.h"

#include <QFile>
#include <QLineEdit>
#include <QTreeWidget>

using namespace TavrelLib;

namespace {

using testsupport::MessageBoxRecorder;

QString text(int n) { return GetLanguageText("modBasic", QStringLiteral("lFunction.%1").arg(n)); }

class BasicTest : public OperatorDb {
 protected:
  void SetUp() override {
    OperatorDb::SetUp();
    Main();
    gLoginState().ConnectionName = Name();
  }
};

TEST(NullifyEmptyValues, StatementText) {
  const struct {
    const char* In;
    const char* Out;
  } cases[] = {
      {"VALUES ('a','',,1)", "VALUES ('a',NULL,NULL,1)"},
      {"(1,,,2)", "(1,NULL,NULL,2)"},
      {"x = ''''", "x = NULLNULL"},
      {"WHERE a = ?", "WHERE a = ?"},
  };
  for (const auto& c : cases) EXPECT_EQ(NullifyEmptyValues(QString(c.In)), QString(c.Out)) << c.In;
  const QVariantList out = NullifyEmptyValues(QVariantList{QString(), QString(""), QVariant(), "x", 0});
  EXPECT_FALSE(out[0].isValid());
  EXPECT_FALSE(out[1].isValid());
  EXPECT_FALSE(out[2].isValid());
  EXPECT_EQ(out[3], QVariant("x"));
  EXPECT_EQ(out[4], QVariant(0));
  EXPECT_FALSE(NullToEmpty(QVariant()).isValid());
}

TEST_P(BasicTest, EmptyTextsAreStoredAsNullAndNeverExist) {
  ExecuteSql("INSERT INTO WorkerGroup (GroupName, Description) VALUES (?, ?)", {QString("G"), QString("")});
  const DbRows rows = OpenRecordset("SELECT Description FROM WorkerGroup WHERE GroupName = ?", {QString("G")});
  ASSERT_EQ(rows.Rows.size(), 1);
  EXPECT_TRUE(rows.Rows[0][0].isNull());
  EXPECT_EQ(FieldText(rows, 0, "Description"), "");
  EXPECT_TRUE(RecordExists("WorkerGroup", "GroupName", QString("G")));
  EXPECT_FALSE(RecordExists("WorkerGroup", "Description", QString("")));
  EXPECT_FALSE(RecordExists("WorkerGroup", "GroupName", QString("g'; DROP TABLE WorkerGroup; --")));
  EXPECT_TRUE(RecordExists("WorkerGroup", "GroupName", QString("G")));
}

TEST_P(BasicTest, StatementsRaiseTheProvidersError) {
  try {
    OpenRecordset("SELECT NoSuchColumn FROM WorkerInfo");
    FAIL();
  } catch (const RaisedError& e) {
    EXPECT_EQ(e.Number, kErrProvider);
  }
  conn->Close();
  try {
    ExecuteSql("DELETE FROM WorkerInfo");
    FAIL();
  } catch (const RaisedError& e) {
    EXPECT_EQ(e.Number, kErrObjectClosed);
  }
}

VELTRIM_INSTANTIATE_ENGINES(BasicTest);

class BasicUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("VELTRIM_HOME", testsupport::BuiltStation().toUtf8());
    Main();
    gLanguage = 2;
    QDir::setCurrent(dir.path());
  }
  void TearDown() override { QDir::setCurrent(QDir::tempPath()); }
  QString Log() {
    QFile f(dir.filePath("SystemErrorLog.txt"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  QTemporaryDir dir;
};

TEST_F(BasicUiTest, ValidateTextBox) {
  QLineEdit box;
  const struct {
    QString Text;
    int Kind, First, Second;
    bool Ok;
    QString Reason;
  } cases[] = {
      {QString(10, QChar(0x4E2D)), 1, 20, 0, true, ""},  // ten Chinese characters are 20 bytes
      {QString(11, QChar(0x4E2D)), 1, 20, 0, false, text(1)},
      {"", 1, 20, 0, false, text(0)},
      {"2.5", 2, 1, 100, false, text(3)},
      {"0", 2, 1, 100, false, text(4) + "1 .. 100" + text(5)},
      {"101", 2, 1, 100, false, text(4) + "1 .. 100" + text(5)},
      {"abc", 2, 1, 100, false, text(2)},
      {"1", 2, 1, 100, true, ""},
      {"2.5", 3, 1, 100, true, ""},
      {"2026-13-01", 4, 0, 0, false, text(6)},
      {"2026-12-01", 4, 0, 0, true, ""},
      {"anything", 9, 0, 0, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text.toStdString());
    MessageBoxRecorder boxes;
    box.setText(c.Text);
    EXPECT_EQ(ValidateTextBox(&box, false, c.Kind, c.First, c.Second, "Name"), c.Ok);
    if (c.Ok) {
      EXPECT_TRUE(boxes.Boxes.empty());
    } else {
      ASSERT_EQ(boxes.Boxes.size(), 1u);
      EXPECT_EQ(boxes.Boxes[0].Text, "Name" + c.Reason);
      EXPECT_EQ(boxes.Boxes[0].Title, text(10));
    }
  }
  MessageBoxRecorder boxes;
  box.setText("");
  EXPECT_TRUE(ValidateTextBox(&box, true, 1, 20, 0, "Name"));
}

TEST_F(BasicUiTest, ShowAndLogErrorByNumber) {
  MessageBoxRecorder boxes;
  EXPECT_EQ(ShowAndLogError(76, "Path not found", "frmLogin", "cmdOK"), 0);
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, "Path not found");
  EXPECT_EQ(Log(), "");
  ShowAndLogError(68, "Device unavailable", "frmLogin", "cmdOK");
  EXPECT_EQ(boxes.Boxes[1].Text, "Device unavailable\n\n" + text(7));
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(ShowAndLogError(5, "boom", "frmLock", "cmdOk", false), 0);
  EXPECT_EQ(boxes.Boxes.size(), 2u);
  ShowAndLogError(3704, "closed", "frmLogin", "cmdOK");
  EXPECT_EQ(boxes.Boxes[2].Text, "closed\n\n" + text(8) + ": frmLogin.cmdOK");
  EXPECT_EQ(boxes.Boxes[2].Icon, SystemMessageBox::Icon::Critical);
  EXPECT_TRUE(Log().startsWith("3704    closed  " + text(8) + ": frmLogin.cmdOK  " + text(9) + ":"));
  ShowAndLogError(0, "zero", "frmLogin", "cmdOK");
  EXPECT_TRUE(Log().section('\n', 1, 1).startsWith("    zero  "));  // 0 gives an empty number
  boxes.Answer = SystemMessageBox::kYes;
  EXPECT_EQ(ShowAndLogError(76, "x", "w", "p", true, 2), 2);
}

TEST_F(BasicUiTest, AddListItemIgnoresADuplicateKey) {
  QTreeWidget list;
  AddListItem(&list, 3, "Ops", "Group");
  AddListItem(&list, 3, "Other", "Group");
  AddListItem(&list, 4, "Ana", "");
  ASSERT_EQ(list.topLevelItemCount(), 2);
  EXPECT_EQ(list.topLevelItem(0)->text(0), "Ops");
  EXPECT_EQ(list.topLevelItem(0)->data(0, Qt::UserRole).toString(), "Key3");
  EXPECT_FALSE(list.topLevelItem(0)->icon(0).isNull());
  EXPECT_TRUE(list.topLevelItem(1)->icon(0).isNull());
  EXPECT_EQ(FindListItem(&list, "Key4"), 1);
}

}  // namespace
