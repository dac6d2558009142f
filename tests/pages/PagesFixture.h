#pragma once
// The station's pages over an engine with recording transports, on a network database
// of each engine, with the built station's language texts. PagesDb: an NSCRTV receiver
// "10.0.0.7" whose output level (scale 0.1) has an alarm-property row at index 1.
// PageDb: devices and stored variables made by each test, the program's message box
// recorded, the operator's rights, and pictures of a window in both languages.
#include "DialogHooks.h"
#include "EngineFixture.h"
#include "MainWindowHooks.h"
#include "StationFolder.h"
#include "TranslateForm.h"
#include "WindowChecks.h"
#include "cIniFile.h"
#include "cMIBInfos.h"
#include "cMibEnums.h"
#include "cMibTables.h"
#include "modlanguage.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(", ").toStdString() << ']'; }

namespace pagestest {

const QString kParam = QStringLiteral("1.3.6.1.4.1.17409.1.10.5.1.2");
const QString kColumns = QStringLiteral("1.3.6.1.4.1.17409.1.1.1.1.");
const QString kRowIndex = QStringLiteral("13.1.3.6.1.4.1.17409.1.10.5.1.2.1");

inline void LoadTexts(int language) {
  gLanguage = language;
  LoadLanguageTable(QStringLiteral("Common"), gCommonLanguages());
  LoadLanguageTable(QStringLiteral("Veltrim"), gAppLanguages());
}

inline QString Text(const char* section, int n) {
  return GetLanguageText(QString::fromLatin1(section), QStringLiteral("lFunction.%1").arg(n));
}

// The station folder in `station` with the built texts (English loaded) and its own
// settings file, in which values show in the parameters' own units (no dBm).
inline bool UseStationFolder(const QTemporaryDir& station) {
  if (!station.isValid()) return false;
  for (const char* f : {"Language.db", "SysInfo.db"})
    QFile::copy(testsupport::BuiltStation() + "/" + f, station.filePath(f));
  StationFolder::SetAppPath(station.path());
  QFile ini(station.filePath("AppSet.INI"));
  if (!ini.open(QIODevice::WriteOnly)) return false;
  ini.write("[SysOption]\r\nFnMwToDbm=0\r\n");
  ini.close();
  gIniFile().FileName = ini.fileName();
  LoadTexts(2);
  return true;
}

class PagesDb : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    ASSERT_TRUE(UseStationFolder(station));
    gMIBInfos().Clear();
    cMIBInfo* level = enginetest::AddObject(kParam, 2, 2);
    level->ValueScale = 0.1f;
    level->VarEn = level->VarCs = QStringLiteral("Output level");
    const char* names[] = {nullptr, nullptr, "Enable", "State", "HIHI", "HI", "LO", "LOLO", "Dead band"};
    for (int c = 2; c <= 8; ++c) {
      cMIBInfo* col = enginetest::AddObject(kColumns + QString::number(c), c == 2 ? 4 : 2);
      col->VarEn = col->VarCs = QString::fromLatin1(names[c]);
    }
    gMIBInfos().Item(kColumns + "3")->DataType = MibDataType::kEnumerated;
    if (!gMibEnums().Find(kColumns + "3")) {
      MibEnumItem* nominal = gMibEnums().Add(kColumns + "3")->Add(1);
      nominal->VarCs = nominal->VarEn = nominal->EName = QStringLiteral("nominal");
    }
    engine = enginetest::MakeEngine(settings, log);
    trs = gTrsInfos().Add(QStringLiteral("10.0.0.7"));
    trs->MIBType = 2;
    trs->CommunityRead = QStringLiteral("public");
    trs->CommunityWrite = QStringLiteral("private");
    trs->isOnline = true;
    AddRow(QStringLiteral("0A"), 600, 500, 0, -100, 20);
  }
  void TearDown() override {
    engine.reset();
    gMIBInfos().Clear();
    ModelDb::TearDown();
  }

  void AddRow(const QString& enable, int hihi, int hi, int lo, int lolo, int deadBand) {
    conn().Execute(QStringLiteral("DELETE FROM TrsProperty"));
    conn().Execute(QStringLiteral("INSERT INTO TrsProperty (TrsIndex, OID, \"Index\", AlarmEnable, CrtAlarmState, "
                                  "AlarmHIHI, AlarmHI, AlarmLO, AlarmLOLO, AlarmDeadBand) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {trs->TrsIndex, kParam, QStringLiteral("1"), enable, 1, hihi, hi, lo, lolo, deadBand});
  }

  // The requests of a PDU type as "column=value" (the column by its name above).
  QStringList Requests(qint32 pdu) const {
    static const char* names[] = {nullptr, nullptr, "Enable", "State", "HIHI", "HI", "LO", "LOLO", "DeadBand"};
    QStringList out;
    for (const auto& r : log) {
      if (r.Message.SnmpCommandType != pdu) continue;
      const QString oid = r.Message.Variables->Item(1)->OID;
      QString name = oid;
      for (int c = 2; c <= 8; ++c)
        if (oid == kColumns + QString::number(c) + "." + kRowIndex) name = QString::fromLatin1(names[c]);
      out << (pdu == 163 ? name + "=" + r.Message.Variables->Item(1)->Value : name);
    }
    return out;
  }
  QStringList Sets() const { return Requests(163); }
  QStringList Gets() const { return Requests(160); }

  // The device reporting a column of the row (kind as the engine numbers it).
  void Report(qint32 kind, const QString& value) {
    emit engine->UpDatePrpValue(trs, kind, kParam, QStringLiteral("1"), value, 0);
  }

  QTemporaryDir station;
  enginetest::Settings settings;
  std::vector<enginetest::SentRequest> log;
  std::unique_ptr<SnmpEngine> engine;
  TrsPtr trs;
};

// Every message box as its prompt; answered OK.
class RecordedBoxes : public DialogHooks {
 public:
  RecordedBoxes() : installed_(this) {}
  int ShowMsgbox(const QString& prompt, int, const QString&) override {
    Shown << prompt;
    return MsgBoxStyle::kOk;
  }
  void AddPopupMessage(const QString& message) override { Shown << message; }
  QString GetValue(const QString&, const QString&, const QString&) override { return QString(); }
  QStringList Shown;

 private:
  ScopedService<DialogHooks> installed_;
};

// The rights the logged-in operator holds, and the status bar.
class Rights : public MainWindowHooks {
 public:
  explicit Rights(QSet<int> held = {}) : Held(std::move(held)), installed_(this) {}
  QWidget* MainWindow() override { return nullptr; }
  bool IsPanelInset(const QString&) override { return false; }
  void SetPanelText(const QString& key, const QString& text) override {
    if (key == QLatin1String("Message")) Status << text;
  }
  void SetMsgTimer(qint16) override {}
  bool chkAuth(int authId) override { return Held.contains(authId); }
  QString WorkerName() override { return QStringLiteral("tester"); }
  QString LoginName() override { return QStringLiteral("tester"); }
  QSet<int> Held;
  QStringList Status;  // the status texts shown

 private:
  ScopedService<MainWindowHooks> installed_;
};

inline cMIBInfo* AddEntry(const QString& oid, const QString& name, qint32 dataType = 2, qint32 access = 2,
                          float scale = 1, bool shown = true) {
  cMIBInfo* m = gMIBInfos().Item(oid);
  if (!m) m = gMIBInfos().Add(oid);
  m->DataType = dataType;
  m->Access = access;
  m->ValueScale = scale;
  m->DspEnable = shown;
  m->IsActive = true;
  m->VarEn = name;
  m->VarCs = name + QStringLiteral("名");
  m->Description = name + QStringLiteral(" tip");
  return m;
}

// The model on a network database, the station folder in a temporary folder (so the
// settings file is the test's own) and an engine over recording transports.
class PageDb : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    oldPath_ = StationFolder::AppPath();
    StationFolder::SetAppPath(station_.path());
    oldIni_ = gIniFile().FileName;
    gIniFile().FileName = station_.filePath("AppSet.INI");
    gMIBInfos().Clear();
    gMibTables().Clear();
    engine = enginetest::MakeEngine(settings, sent);
  }
  void TearDown() override {
    engine.reset();
    gMIBInfos().Clear();
    gMibTables().Clear();
    StationFolder::SetAppPath(oldPath_);
    gIniFile().FileName = oldIni_;
    ModelDb::TearDown();
  }
  void exec(const QString& sql, const QVariantList& params = {}) { conn().Execute(sql, params); }
  void storeVariable(const QString& trs, const QString& oid, const QString& index, const QString& value) {
    exec("INSERT INTO TrsVariable (TrsIndex, OID, \"Index\", EValue, ReceiveTime) VALUES (?, ?, ?, ?, ?)",
         {trs, oid, index, value, "2026-12-01 10:00:00"});
  }
  TrsPtr addDevice(const QString& key) {
    TrsPtr t = gTrsInfos().Add(key);
    t->CommunityRead = "public";
    t->CommunityWrite = "private";
    t->isOnline = true;
    return t;
  }

  enginetest::Settings settings;
  std::vector<enginetest::SentRequest> sent;
  std::unique_ptr<SnmpEngine> engine;
  RecordedBoxes boxes;

 private:
  QTemporaryDir station_;
  QString oldPath_, oldIni_;
};

// Runs `make` once in each language (1 Chinese, 2 English) with the built texts,
// checks every caption and saves the window's picture as <name>_zh / <name>_en.
inline void InBothLanguages(const QString& name, const std::function<QWidget*()>& make,
                            const QStringList& dataLabels = {}) {
  windowchecks::LoadBuiltTexts();
  const int before = gLanguage;
  for (int language : {1, 2}) {
    gLanguage = language;
    QWidget* w = make();
    w->show();
    QApplication::processEvents();
    SCOPED_TRACE(language == 1 ? "zh" : "en");
    windowchecks::ExpectEveryCaptionTranslated(w, dataLabels);
    windowchecks::ExpectNothingClipped(w);
    windowchecks::SavePicture(w, name + (language == 1 ? QStringLiteral("_zh") : QStringLiteral("_en")));
    delete w;
  }
  gLanguage = before;
}

}  // namespace pagestest
