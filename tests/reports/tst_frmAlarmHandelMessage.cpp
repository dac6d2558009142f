// The editor of the ready-made alarm-handling texts, driven through its widgets: what
// opening it stores, editing, adding, deleting, the keys, a file it cannot write, and
// its pictures in both languages.
#include "ModalAnswerer.h"
#include "PreviewFixture.h"
#include "StatusPanel.h"
#include "TestSupport.h"
#include "WindowChecks.h"
#include "cIniFile.h"
#include "frmAlarmHandelMessage.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class AlarmHandelEditor : public PreviewFixture {
 protected:
  static void Store(const QStringList& entries, int count = -1) {
    gIniFile().SetString("SysOption", "AlarmHandelMessageCount", QString::number(count < 0 ? entries.size() : count));
    for (int i = 0; i < entries.size(); ++i)
      gIniFile().SetString("AlarmHandelMessage", QString("Message%1").arg(i + 1), entries[i]);
  }
  // The count and Message1 ... Message<count> as the file holds them now.
  static QStringList Stored() {
    QStringList out;
    const int n = gIniFile().GetString("SysOption", "AlarmHandelMessageCount", "").toInt();
    for (int i = 1; i <= n; ++i) out << gIniFile().GetString("AlarmHandelMessage", QString("Message%1").arg(i), "");
    return out;
  }
  static QStringList Rows(const frmAlarmHandelMessage& w) {
    QStringList out;
    for (int i = 0; i < w.List1->count(); ++i) out << w.List1->item(i)->text();
    return out;
  }
  static void ClickRow(frmAlarmHandelMessage& w, int row) {
    QListWidgetItem* item = w.List1->item(row);
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, {}, w.List1->visualItemRect(item).center());
  }
  static void Type(frmAlarmHandelMessage& w, const QString& text) {
    w.Text1->selectAll();
    QTest::keyClicks(w.Text1, text);
  }
  static void Open(frmAlarmHandelMessage& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }
};

TEST_F(AlarmHandelEditor, OpeningShowsTheNonEmptyTextsAndStoresThemWithoutGaps) {
  Store({"A", "", "C"});
  frmAlarmHandelMessage w;
  EXPECT_EQ(Rows(w), (QStringList{"A", "C"}));
  EXPECT_EQ(Stored(), (QStringList{"A", "C"}));
  // The old third key stays in the file, beyond the count.
  EXPECT_EQ(gIniFile().GetString("AlarmHandelMessage", "Message3", ""), "C");
  EXPECT_EQ(w.Mode(), 0);
  EXPECT_TRUE(w.Text1->text().isEmpty());
  EXPECT_EQ(w.List1->currentRow(), -1);
}

TEST_F(AlarmHandelEditor, CountsThatAreNoNumberOrPointBeyondTheTexts) {
  const struct {
    const char* count;
    QStringList shown;
  } cases[] = {
      {"many", {}},          // nothing read: the editor stores the empty list it shows
      {"99999", {}},         // beyond 16 bits
      {"5", {"A", "B"}},     // more than the file holds
      {"1", {"A"}},          // fewer: the rest is not read
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    Store({"A", "B"});
    gIniFile().SetString("SysOption", "AlarmHandelMessageCount", c.count);
    frmAlarmHandelMessage w;
    EXPECT_EQ(Rows(w), c.shown);
    EXPECT_EQ(Stored(), c.shown);
  }
}

TEST_F(AlarmHandelEditor, AClickedRowIsEditedInPlace) {
  Store({"Fibre cut", "Power off", "Crew sent"});
  frmAlarmHandelMessage w;
  Open(w);
  EXPECT_TRUE(w.Text1->hasFocus());
  ClickRow(w, 1);
  EXPECT_EQ(w.Mode(), 2);
  EXPECT_EQ(w.Text1->text(), "Power off");
  EXPECT_TRUE(w.Text1->hasFocus());
  EXPECT_EQ(w.cmdUpdate->property("Tag").toString(), "2");
  Type(w, "Power restored");
  // Enter in the text presses the default button.
  QTest::keyClick(w.Text1, Qt::Key_Return);
  EXPECT_EQ(Rows(w), (QStringList{"Fibre cut", "Power restored", "Crew sent"}));
  EXPECT_EQ(Stored(), Rows(w));
  EXPECT_EQ(w.Mode(), 2);
  EXPECT_EQ(w.Text1->text(), "Power restored");
  // The same row again is replaced again; a click brings its stored text back.
  Type(w, "typed, not stored");
  ClickRow(w, 1);
  EXPECT_EQ(w.Text1->text(), "Power restored");
}

TEST_F(AlarmHandelEditor, NewTextsAreAppendedAndUpdateTwiceAppendsTwice) {
  Store({"A"});
  frmAlarmHandelMessage w;
  Open(w);
  ClickRow(w, 0);
  QTest::mouseClick(w.cmdAddNew, Qt::LeftButton);
  EXPECT_EQ(w.Mode(), 0);
  EXPECT_TRUE(w.Text1->text().isEmpty());
  EXPECT_TRUE(w.Text1->hasFocus());
  EXPECT_TRUE(w.List1->selectedItems().isEmpty());
  QTest::keyClicks(w.Text1, "B");
  QTest::mouseClick(w.cmdUpdate, Qt::LeftButton);
  QTest::mouseClick(w.cmdUpdate, Qt::LeftButton);
  EXPECT_EQ(Rows(w), (QStringList{"A", "B", "B"}));
  EXPECT_EQ(Stored(), Rows(w));
  EXPECT_EQ(w.Mode(), 0);
  EXPECT_EQ(w.Text1->text(), "B");
}

TEST_F(AlarmHandelEditor, AnEmptyTextIsStoredAndDroppedAtTheNextOpening) {
  Store({"A"});
  {
    frmAlarmHandelMessage w;
    Open(w);
    QTest::mouseClick(w.cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(Rows(w), (QStringList{"A", ""}));
    EXPECT_EQ(Stored(), (QStringList{"A", ""}));
  }
  frmAlarmHandelMessage again;
  EXPECT_EQ(Rows(again), QStringList{"A"});
  EXPECT_EQ(Stored(), QStringList{"A"});
}

TEST_F(AlarmHandelEditor, DeleteRemovesThePickedRowAndNothingWithoutOne) {
  Store({"A", "B", "C"});
  frmAlarmHandelMessage w;
  Open(w);
  // Nothing picked: nothing goes, the list is stored again as it is.
  gIniFile().SetString("SysOption", "AlarmHandelMessageCount", "1");
  QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
  EXPECT_EQ(Rows(w), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(Stored(), Rows(w));
  // The second row picked and deleted; a new text then goes to the end.
  ClickRow(w, 1);
  QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
  EXPECT_EQ(Rows(w), (QStringList{"A", "C"}));
  EXPECT_EQ(Stored(), Rows(w));
  EXPECT_EQ(w.Mode(), 0);
  EXPECT_TRUE(w.Text1->text().isEmpty());
  EXPECT_TRUE(w.List1->selectedItems().isEmpty());
  QTest::keyClicks(w.Text1, "D");
  QTest::mouseClick(w.cmdUpdate, Qt::LeftButton);
  EXPECT_EQ(Rows(w), (QStringList{"A", "C", "D"}));
  EXPECT_EQ(Stored(), Rows(w));
}

TEST_F(AlarmHandelEditor, TheArrowKeysPickRowsAndTheFocusStaysInTheList) {
  Store({"A", "B", "C"});
  frmAlarmHandelMessage w;
  Open(w);
  ClickRow(w, 0);
  w.List1->setFocus();
  QTest::keyClick(w.List1, Qt::Key_Down);
  QTest::keyClick(w.List1, Qt::Key_Down);
  EXPECT_EQ(w.Mode(), 3);
  EXPECT_EQ(w.Text1->text(), "C");
  EXPECT_TRUE(w.List1->hasFocus());
}

// The history keeps a handling text in 100 characters: the box refuses more as it is
// typed, naming the limit, and a longer text stored by hand is refused on Save.
TEST_F(AlarmHandelEditor, ATextTakesAtMostTheHistorysHandlingWidth) {
  const QString refusal = QStringLiteral("Handling text may hold at most 100 characters.");
  StatusPanel status;
  Store({QString(130, QChar('y'))});
  frmAlarmHandelMessage w;
  Open(w);
  QTest::keyClicks(w.Text1, QString(100 + 2, QChar('x')));
  EXPECT_EQ(w.Text1->text(), QString(100, QChar('x')));
  EXPECT_EQ(status.Shown, QStringList(2, refusal));
  QTest::mouseClick(w.cmdUpdate, Qt::LeftButton);
  EXPECT_EQ(Stored(), (QStringList{QString(130, QChar('y')), QString(100, QChar('x'))}));

  status.Shown.clear();
  ClickRow(w, 0);
  QTest::mouseClick(w.cmdUpdate, Qt::LeftButton);
  EXPECT_EQ(status.Message, refusal);
  EXPECT_EQ(Stored(), (QStringList{QString(130, QChar('y')), QString(100, QChar('x'))}));
}

TEST_F(AlarmHandelEditor, ExitAndEscapeCloseWhatWasStoredStays) {
  Store({"A"});
  for (const std::function<void(QDialog*)>& way : std::initializer_list<std::function<void(QDialog*)>>{
           [](QDialog* d) { QTest::mouseClick(d->findChild<QPushButton*>("cmdExit"), Qt::LeftButton); },
           [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }}) {
    frmAlarmHandelMessage w;
    ModalAnswerer answer([&](QDialog* d) {
      QTest::keyClicks(w.Text1, "B");
      QTest::mouseClick(w.cmdUpdate, Qt::LeftButton);
      way(d);
    });
    w.exec();
    EXPECT_EQ(answer.Seen, QStringList{"frmAlarmHandelMessage"});
    EXPECT_FALSE(w.isVisible());
  }
  EXPECT_EQ(Stored(), (QStringList{"A", "B", "B"}));
}

TEST_F(AlarmHandelEditor, AFileThatCannotBeWrittenIsNamedInAMessage) {
  gIniFile().FileName = dir.path();  // a folder: nothing can be written
  testsupport::MessageBoxRecorder boxes;
  frmAlarmHandelMessage w;
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_TRUE(boxes.Boxes[0].Text.startsWith("The handling texts could not be saved")) << boxes.Boxes[0].Text.toStdString();
  EXPECT_TRUE(boxes.Boxes[0].Text.endsWith(QDir::toNativeSeparators(dir.path())));
  Open(w);
  QTest::keyClicks(w.Text1, "A");
  QTest::mouseClick(w.cmdUpdate, Qt::LeftButton);
  EXPECT_EQ(boxes.Boxes.size(), 2u);
  EXPECT_EQ(Rows(w), QStringList{"A"});
}

TEST_F(AlarmHandelEditor, PicturesInBothLanguages) {
  for (int language : {1, 2}) {
    gLanguage = language;
    const QString tag = language == 1 ? "zh" : "en";
    for (bool filled : {false, true}) {
      Store(filled ? (language == 1 ? QStringList{"光缆中断，已派人抢修", "电源恢复", "设备更换"}
                                    : QStringList{"Fibre cut, crew sent", "Power restored", "Unit replaced"})
                   : QStringList{});
      frmAlarmHandelMessage w;
      ModalAnswerer answer([&](QDialog* d) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        windowchecks::ExpectEveryCaptionTranslated(d);
        windowchecks::ExpectNothingClipped(d);
        EXPECT_TRUE(w.cmdUpdate->isDefault());
        EXPECT_EQ(QApplication::focusWidget(), w.Text1);
        EXPECT_EQ(w.windowTitle(), language == 1 ? "常用处理意见" : "Ready-made Handling Texts");
        if (filled) ClickRow(w, 1);
        windowchecks::SavePicture(d, QString("frmAlarmHandelMessage_%1_%2").arg(tag, filled ? "edit" : "empty"));
        // The list and the text grow with the window.
        const QSize list = w.List1->size();
        d->resize(d->size() + QSize(200, 100));
        QApplication::processEvents();
        EXPECT_GT(w.List1->width(), list.width());
        EXPECT_GT(w.List1->height(), list.height());
        // The text and its button share the top row, the list lies below them.
        EXPECT_LT(w.Text1->geometry().right(), w.cmdUpdate->geometry().left());
        EXPECT_NEAR(w.Text1->geometry().center().y(), w.cmdUpdate->geometry().center().y(), 3);
        EXPECT_GT(w.List1->geometry().top(), w.cmdUpdate->geometry().bottom());
        d->reject();
      });
      w.exec();
    }
  }
}

}  // namespace
