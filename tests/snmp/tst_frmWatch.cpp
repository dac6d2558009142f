// The traffic-watch window shows its texts in the interface language when it loads.
#include "DbConnection.h"
#include "frmWatch.h"
#include "tst_ManagerKit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

namespace {

struct Row {
  QString VarName, VarCs, VarEn;
};

// A Language.db of the window's own rows only, every text unlike the form's captions,
// so each one shown proves the translation read it.
const std::vector<Row> kRows = {
    {"Caption", QStringLiteral("流量监视窗"), "Traffic Watch"},
    {"fraDsp", QStringLiteral("显示的报文"), "Display"},
    {"cmdPause", QStringLiteral("暂停显示"), "Pause"},
    {"chkDsp.0", QStringLiteral("取下一个"), "Get next"},
    {"chkDsp.1", QStringLiteral("读取"), "Get request"},
    {"chkDsp.2", QStringLiteral("设置"), "Set request"},
    {"chkDsp.3", QStringLiteral("应答"), "Response PDU"},
    {"chkDsp.4", QStringLiteral("告警"), "Trap PDU"},
    {"chkDsp.5", QStringLiteral("错误"), "Errors"},
};

void WriteLanguageDb(const QString& folder) {
  DbConnection db;
  DbSource s;
  s.FilePath = QDir(folder).filePath(QStringLiteral("Language.db"));
  db.Open(s, true);
  db.Execute(QStringLiteral("CREATE TABLE \"Common\" (VarName TEXT, VarCs TEXT, VarEn TEXT)"));
  db.Execute(QStringLiteral(
      "CREATE TABLE \"Veltrim\" (ModName TEXT, VarName TEXT, VarCs TEXT, VarEn TEXT)"));
  for (const Row& r : kRows)
    db.Execute(QStringLiteral("INSERT INTO \"Veltrim\" VALUES ('frmWatch', ?, ?, ?)"),
               {r.VarName, r.VarCs, r.VarEn});
  db.Close();
}

TEST(frmWatch, TranslatesItsTextsWhenItLoads) {
  kit::Station station;
  WriteLanguageDb(station.dir.path());
  LoadLanguageTable(QStringLiteral("Common"), gCommonLanguages());
  LoadLanguageTable(QStringLiteral("Veltrim"), gAppLanguages());
  for (int language : {2, 1}) {
    SCOPED_TRACE(language);
    gLanguage = language;
    auto text = [language](const QString& key) {
      for (const Row& r : kRows)
        if (r.VarName == key) return language == 1 ? r.VarCs : r.VarEn;
      return QString();
    };
    frmWatch w;
    EXPECT_EQ(w.windowTitle(), text("Caption"));
    EXPECT_EQ(w.fraDsp->title(), text("fraDsp"));
    EXPECT_EQ(w.cmdPause->text(), text("cmdPause"));
    for (int i = 0; i < 6; ++i) {
      const QString key = QStringLiteral("chkDsp.%1").arg(i);
      EXPECT_EQ(w.chkDsp[i]->objectName(), QStringLiteral("chkDsp"));
      EXPECT_EQ(GetControlKey(w.chkDsp[i]), key);
      EXPECT_EQ(w.chkDsp[i]->text(), text(key));
    }
    EXPECT_EQ(w.lstDsp->objectName(), QStringLiteral("lstDsp"));
  }
  gLanguage = 2;
  // Back to the station's own texts for whatever runs next in this process.
  StationFolder::SetAppPath(testsupport::BuiltStation());
  LoadLanguageTable(QStringLiteral("Common"), gCommonLanguages());
  LoadLanguageTable(QStringLiteral("Veltrim"), gAppLanguages());
}

}  // namespace
