// The analog-alarm page over recording transports: filling, the enable bits, the column
// OIDs, the send order one set at a time with the read-back, the threshold checks before
// any set, polls that never send, OK sending every mark, and only the page's own
// time-outs and refusals counting.
#include "PagesFixture.h"
#include "frmPrpAlarm.h"
#include "modErr.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

using namespace pagestest;

namespace {

class AlarmPage : public PagesDb {
 protected:
  std::unique_ptr<frmPrpAlarm> Open() {
    auto page = std::make_unique<frmPrpAlarm>(*engine);
    EXPECT_TRUE(page->ShowAnalog(trs->TrsIndex, kParam, "1", "41.5"));
    return page;
  }
  // The alarm-property columns under the names the shipped dictionary gives them.
  static void UseShippedColumnNames() {
    DbSource source;
    source.FilePath = testsupport::BuiltStation() + "/SysInfo.db";
    DbConnection sysInfo;
    sysInfo.Open(source);
    for (int c = 3; c <= 8; ++c) {
      const QString oid = kColumns + QString::number(c);
      const DbRows r = sysInfo.Select("SELECT DspName, EngName FROM MIB WHERE OID = ?", {oid});
      ASSERT_EQ(r.Rows.size(), 1) << oid.toStdString();
      gMIBInfos().Item(oid)->VarCs = r.Rows[0][0].toString();
      gMIBInfos().Item(oid)->VarEn = r.Rows[0][1].toString();
    }
    sysInfo.Close();
  }
  static void Type(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
  }
};

TEST_P(AlarmPage, FilledFromTheRowWithTheColumnOids) {
  frmPrpAlarm none(*engine);
  EXPECT_FALSE(none.ShowAnalog(trs->TrsIndex, kParam, "2", "1"));

  auto page = Open();
  EXPECT_EQ(page->txtPrp->text(), "41.5");
  // Thresholds in the parameter's display units (scale 0.1).
  EXPECT_EQ(page->txtLevel[0]->text(), "60.0");
  EXPECT_EQ(page->txtLevel[3]->text(), "-10.0");
  EXPECT_EQ(page->txtLevel[4]->text(), "2.0");
  // "0A": HIHI and LO enabled.
  EXPECT_TRUE(page->chkAlarmEnable[0]->isChecked());
  EXPECT_FALSE(page->chkAlarmEnable[1]->isChecked());
  EXPECT_TRUE(page->chkAlarmEnable[2]->isChecked());
  EXPECT_FALSE(page->chkAlarmEnable[3]->isChecked());
  EXPECT_EQ(page->lblCaption[0]->text(), "HIHI");
  EXPECT_EQ(page->windowTitle(), Text("frmPrpAlarm", 3) + "10.0.0.7]");
  EXPECT_EQ(page->ColumnOid(0) + "." + page->RowIndex(),
            "1.3.6.1.4.1.17409.1.1.1.1.4.13.1.3.6.1.4.1.17409.1.10.5.1.2.1");
  EXPECT_FALSE(page->cmdApply->isEnabled());

  page->chkAlarmEnable[2]->click();
  EXPECT_TRUE(page->cmdApply->isEnabled());
  page->cmdApply->click();
  EXPECT_EQ(Sets(), QStringList{"Enable=08"});
  EXPECT_EQ(page->StateImage(), "Go");
  EXPECT_EQ(log.back().Level, 0);
  EXPECT_EQ(log.back().Message.Tag, "0");
}

TEST_P(AlarmPage, OneSetAtATimeInTheSendOrderThenReadBack) {
  auto page = Open();
  Type(page->txtLevel[2], "1");
  Type(page->txtLevel[0], "65");
  page->chkAlarmEnable[3]->click();
  page->cmdApply->click();
  EXPECT_EQ(Sets(), QStringList{"HIHI=650"});
  EXPECT_FALSE(page->cmdApply->isEnabled());
  Report(4, "650");
  EXPECT_EQ(Sets(), (QStringList{"HIHI=650", "LO=10"}));
  Report(6, "10");
  EXPECT_EQ(Sets(), (QStringList{"HIHI=650", "LO=10", "Enable=0B"}));
  EXPECT_TRUE(Gets().isEmpty());
  Report(2, "0B");
  // Nothing is left to send: the columns set are read back from the device.
  EXPECT_FALSE(page->cmdApply->isEnabled());
  EXPECT_EQ(page->StateImage(), "OK");
  EXPECT_EQ(Gets(), (QStringList{"HIHI", "LO", "Enable"}));
  EXPECT_EQ(log.back().Level, 1);
  Report(4, "650");
  Report(6, "5");  // the device kept another value
  Report(2, "0B");
  EXPECT_TRUE(page->lblStatus->text().startsWith(Text("frmPrpAlarm", 7))) << page->lblStatus->text().toStdString();
  EXPECT_TRUE(page->lblStatus->text().contains("LO set to 1.0, device holds 0.5"));
  EXPECT_EQ(page->txtLevel[2]->text(), "0.5");

  // A read-back that agrees says so.
  log.clear();
  Type(page->txtLevel[1], "52");
  page->cmdApply->click();
  Report(5, "520");
  Report(5, "520");
  EXPECT_EQ(page->lblStatus->text(), Text("frmPrpAlarm", 6));
}

TEST_P(AlarmPage, TheThresholdsAreCheckedBeforeAnySet) {
  // The row: HIHI 60, HI 50, LO 0, LOLO -10, dead band 2; HIHI and LO enabled.
  const struct {
    const char* Name;
    int Row;
    const char* Text;
    int Untick;  // an enable box to clear first, -1 none
    const char* Sent;
    int Rule;  // 0 accepted, 4 order, 5 dead band
    const char* Lower;
    const char* Upper;
  } cases[] = {
      {"accepted", 0, "70", -1, "HIHI=700", 0, "", ""},
      {"LO above HIHI", 2, "61", -1, "", 4, "LO", "HIHI"},
      {"HIHI down to LO", 0, "0", -1, "", 4, "LO", "HIHI"},
      {"dead band as wide as the gap", 4, "60", -1, "", 5, "LO", "HIHI"},
      {"a disabled HI takes no part", 1, "90", -1, "HI=900", 0, "", ""},
      {"a cleared LO takes no part", 2, "61", 2, "LO=610", 0, "", ""},
  };
  for (const auto& c : cases) {
    log.clear();
    auto page = Open();
    if (c.Untick >= 0) page->chkAlarmEnable[static_cast<size_t>(c.Untick)]->click();
    Type(page->txtLevel[static_cast<size_t>(c.Row)], c.Text);
    page->cmdApply->click();
    const QStringList sent = Sets();
    if (c.Rule == 0) {
      ASSERT_FALSE(sent.isEmpty()) << c.Name;
      EXPECT_EQ(sent.first(), c.Sent) << c.Name;
      continue;
    }
    EXPECT_TRUE(sent.isEmpty()) << c.Name;
    EXPECT_TRUE(page->cmdApply->isEnabled()) << c.Name;
    const QString said = Text("frmPrpAlarm", 4).arg(c.Rule == 4 ? Text("ThresholdCheck", 1).arg(c.Lower, c.Upper)
                                                                : Text("ThresholdCheck", 2).arg("Dead band", c.Lower, c.Upper));
    EXPECT_EQ(page->lblStatus->text(), said) << c.Name;
  }
}

TEST_P(AlarmPage, TextsThatAreNoNumbersAndTheScale) {
  auto page = Open();
  Type(page->txtLevel[0], "abc");
  page->cmdApply->click();
  EXPECT_TRUE(Sets().isEmpty());
  EXPECT_TRUE(page->lblStatus->text().contains("HIHI")) << page->lblStatus->text().toStdString();
  Type(page->txtLevel[0], "12.5");
  Type(page->txtLevel[1], "12");
  Type(page->txtLevel[2], "1");
  page->cmdApply->click();
  EXPECT_EQ(Sets(), QStringList{"HIHI=125"});
}

TEST_P(AlarmPage, ANumberBeyondTheParametersRangeIsRefusedNamingTheRowAndItsRange) {
  // The level's raw value is a 32-bit number at scale 0.1; a refusal names the row by its
  // caption on the page.
  const QString range = " must be from -214748364.8 to 214748364.7.";
  const QString rangeCs = "必须在 -214748364.8 到 214748364.7 之间！";
  const struct {
    int language;
    int row;
    const char* text;
    bool ok;  // pressed OK rather than Apply
    QString refusal;  // empty: accepted
    const char* sent;
  } cases[] = {
      {2, 0, "99999999999999999999999", false, "HIHI" + range, ""},
      {2, 0, "99999999999999999999999", true, "HIHI" + range, ""},
      {2, 3, "-214748364.9", false, "LOLO" + range, ""},
      {2, 4, "1e30", false, "Dead band" + range, ""},
      {1, 1, "214748365", false, "一般报警上限" + rangeCs, ""},
      {1, 0, "", false, "严重报警上限不能为空！", ""},
      {2, 0, "214748364.7", false, "", "HIHI=2147483647"},
  };
  const auto errFileSize = [] { return ErrFilePath().isEmpty() ? -1 : QFileInfo(ErrFilePath()).size(); };
  const qint64 errBefore = errFileSize();
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("%1 row %2 %3").arg(c.language).arg(c.row).arg(c.text).toStdString());
    LoadTexts(c.language);
    log.clear();
    auto page = Open();
    QLineEdit* box = page->txtLevel[static_cast<size_t>(c.row)];
    Type(box, c.text);
    if (c.text[0] == 0) QTest::keyClick(box, Qt::Key_Backspace);  // the operator empties it
    (c.ok ? page->cmdOK : page->cmdApply)->click();
    if (c.refusal.isEmpty()) {
      EXPECT_EQ(Sets(), QStringList{c.sent});
      continue;
    }
    EXPECT_TRUE(Sets().isEmpty());
    EXPECT_EQ(page->lblStatus->text(), c.refusal);
    EXPECT_NE(page->result(), QDialog::Accepted);
    if (c.row == 1 || (c.row == 0 && c.ok)) {
      page->show();
      windowchecks::ExpectNothingClipped(page.get());
      windowchecks::SavePicture(page.get(), QStringLiteral("frmPrpAlarm_range_%1").arg(c.language == 1 ? "zh" : "en"));
      page->hide();
    }
    EXPECT_TRUE(box->hasSelectedText() || box->text().isEmpty());
  }
  // An operator's mistake, not a program error: nothing in the error file.
  EXPECT_EQ(errFileSize(), errBefore);
  LoadTexts(2);
}

TEST_P(AlarmPage, PollsNeverSendAndNeverOverwriteAnEdit) {
  auto page = Open();
  Type(page->txtLevel[1], "55");
  Report(4, "700");
  Report(5, "100");
  EXPECT_EQ(page->txtLevel[0]->text(), "70.0");
  EXPECT_EQ(page->txtLevel[1]->text(), "55");
  EXPECT_TRUE(Sets().isEmpty());
  EXPECT_TRUE(page->cmdApply->isEnabled());

  // While a set is on its way, a report of another column sends nothing further.
  Type(page->txtLevel[2], "2");
  page->cmdApply->click();
  EXPECT_EQ(Sets(), QStringList{"HI=550"});
  Report(8, "20");
  EXPECT_EQ(Sets(), QStringList{"HI=550"});
  Report(5, "550");
  EXPECT_EQ(Sets(), (QStringList{"HI=550", "LO=20"}));
}

TEST_P(AlarmPage, OkSendsEveryMarkAndCloses) {
  auto page = Open();
  Type(page->txtLevel[3], "-20");
  Type(page->txtLevel[0], "70");
  page->chkAlarmEnable[1]->click();
  page->cmdOK->click();
  EXPECT_EQ(Sets(), (QStringList{"HIHI=700", "LOLO=-200", "Enable=0E"}));
  EXPECT_EQ(page->result(), QDialog::Accepted);

  // Without an edit OK closes and sends nothing.
  log.clear();
  auto other = Open();
  other->cmdOK->click();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(other->result(), QDialog::Accepted);
}

TEST_P(AlarmPage, OnlyThePagesOwnTimeOutsAndRefusalsCount) {
  TrsPtr other = gTrsInfos().Add("10.0.0.8");
  auto page = Open();
  Type(page->txtLevel[0], "65");
  Type(page->txtLevel[1], "52");
  page->cmdApply->click();
  const QString hihi = kColumns + "4";
  emit engine->SNMPTimeout(other, hihi, kRowIndex);
  emit engine->SNMPTimeout(trs, kParam, "1");
  EXPECT_EQ(page->StateImage(), "Go");
  EXPECT_FALSE(page->cmdApply->isEnabled());

  emit engine->SNMPTimeout(trs, hihi, kRowIndex);
  EXPECT_EQ(page->StateImage(), "TimeOut");
  EXPECT_TRUE(page->cmdApply->isEnabled());
  EXPECT_EQ(page->lblStatus->text(), Text("frmPrpAlarm", 9));
  // The marks stayed: Apply starts again with the first.
  page->cmdApply->click();
  EXPECT_EQ(Sets(), (QStringList{"HIHI=650", "HIHI=650"}));

  cSnmpMessage refused = enginetest::Answer("10.0.0.7", 161, "private", "0", {{hihi + "." + kRowIndex, "650"}}, 3);
  emit engine->TrsSnmpError(other, refused);
  EXPECT_EQ(page->StateImage(), "Go");
  emit engine->TrsSnmpError(trs, refused);
  EXPECT_EQ(page->StateImage(), "TimeOut");
  EXPECT_TRUE(page->cmdApply->isEnabled());
  EXPECT_EQ(page->lblStatus->text(), Text("frmPrpAlarm", 11).arg("HIHI", SnmpEngine::SnmpErrorText(3)));
  EXPECT_EQ(Sets().size(), 2);
}

// The five rows tell HIHI, HI, LO, LOLO and the dead band apart, whatever the
// dictionary calls the columns, and each caption is shown whole.
TEST_P(AlarmPage, TheFiveThresholdCaptionsDifferAndFit) {
  UseShippedColumnNames();
  for (int language : {1, 2}) {
    SCOPED_TRACE(language);
    LoadTexts(language);
    auto page = Open();
    page->show();
    QSet<QString> captions;  // as far as each label shows them
    for (int i = 0; i <= 5; ++i) {
      QLabel* label = page->lblCaption[static_cast<size_t>(i)];
      const QString text = QString(label->text()).remove('&');
      const int room = label->contentsRect().width();
      QString seen;
      for (const QChar c : text)
        if (label->fontMetrics().horizontalAdvance(seen + c) <= room) seen += c;
        else break;
      if (i < 5) captions.insert(seen);
      EXPECT_LE(label->fontMetrics().horizontalAdvance(text), room) << text.toStdString();
    }
    EXPECT_EQ(captions.size(), 5) << QStringList(captions.values()).join(" | ").toStdString();
  }
}

TEST_P(AlarmPage, PicturesInBothLanguages) {
  UseShippedColumnNames();
  for (int language : {1, 2}) {
    LoadTexts(language);
    auto page = Open();
    page->show();
    QTest::qWait(20);
    windowchecks::SavePicture(page.get(), QStringLiteral("frmPrpAlarm_%1").arg(language == 1 ? "zh" : "en"));
    windowchecks::ExpectEveryCaptionTranslated(page.get(), {"imgDown", "lblStatus"});
    windowchecks::ExpectNothingClipped(page.get());
    EXPECT_EQ(page->cmdApply->text(), language == 1 ? "应用(&A)" : "&Apply");
    EXPECT_EQ(page->fraSet->title(), language == 1 ? "门限属性" : "Thresholds");
    // The buttons stand right of the frames, the result line below them.
    EXPECT_GE(page->cmdOK->x(), page->fraSet->geometry().right());
    EXPECT_GE(page->lblStatus->y(), page->fraSet->geometry().bottom());
    EXPECT_LE(page->lblStatus->geometry().bottom(), page->height());
    for (QCheckBox* c : page->chkAlarmEnable) EXPECT_GE(c->width(), c->sizeHint().width()) << language;
    EXPECT_TRUE(page->cmdOK->isDefault());
  }
}

VELTRIM_INSTANTIATE_ENGINES(AlarmPage);

}  // namespace
