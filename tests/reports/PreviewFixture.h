#pragma once
// What the preview, page set-up and alarm-handling text tests share: the built texts, a
// settings file of their own and a list of a given length.
#include "ListSnapshotOf.h"
#include "WindowChecks.h"
#include "cIniFile.h"
#include "modlanguage.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class PreviewFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    windowchecks::LoadBuiltTexts();
    gLanguage = 2;
    ASSERT_TRUE(dir.isValid());
    before_ = gIniFile().FileName;
    gIniFile().FileName = dir.filePath("AppSet.INI");
  }
  void TearDown() override {
    gIniFile().FileName = before_;
    gLanguage = 2;
  }
  // `items` rows of 3 columns, 300 twips high: 45 rows an A4 page.
  static ListPictures List(int items) {
    ListPictures p;
    p.List.FontName = "WenQuanYi Micro Hei";
    for (int c = 1; c <= 3; ++c) p.List.Columns.append({QStringLiteral("列%1").arg(c), 2400, ReportColumn::kLeft, c});
    for (int i = 1; i <= items; ++i) {
      ReportItem item;
      item.Text = QStringLiteral("item%1").arg(i);
      item.SubItems = QStringList{QStringLiteral("a%1").arg(i), QStringLiteral("b%1").arg(i)};
      item.Height = 300;
      p.List.Items.append(item);
    }
    return p;
  }

  QTemporaryDir dir;

 private:
  QString before_;
};
