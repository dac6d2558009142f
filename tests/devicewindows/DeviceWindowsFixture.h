#pragma once
// Recording stand-ins for what the device windows open and ask (rights, message
// boxes, the alarm pages, the value-setting dialog, the RF channel windows, the
// password prompt), and a station on a network database with the built texts.
#include "AlarmPageWindows.h"
#include "AnsiCodec.h"
#include "DialogHooks.h"
#include "HecPasswordPrompt.h"
#include "MainWindowHooks.h"
#include "ModelFixture.h"
#include "RfChannelWindows.h"
#include "StationFolder.h"
#include "ValueSettingWindow.h"
#include "WindowChecks.h"
#include "cIniFile.h"
#include "cMIBInfos.h"
#include "cMibEnums.h"
#include "cMibTables.h"
#include "cRfChannelS.h"
#include "modErr.h"
#include "modLoadMib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

namespace dwtest {

class Hooks : public MainWindowHooks {
 public:
  Hooks() { StationContext::Current().Install<MainWindowHooks>(this); }
  QWidget* MainWindow() override { return nullptr; }
  bool IsPanelInset(const QString&) override { return false; }
  void SetPanelText(const QString& key, const QString& text) override {
    if (key == QLatin1String("Message")) Status << text;
  }
  void SetMsgTimer(qint16) override {}
  bool chkAuth(int id) override { return Rights.contains(id); }
  QString WorkerName() override { return QStringLiteral("op"); }
  QString LoginName() override { return QStringLiteral("op"); }
  QSet<int> Rights;
  QStringList Status;
};

class Dialogs : public DialogHooks {
 public:
  Dialogs() { StationContext::Current().Install<DialogHooks>(this); }
  int ShowMsgbox(const QString& prompt, int buttons, const QString&) override {
    Boxes << QStringLiteral("%1:%2").arg(buttons).arg(prompt);
    return MsgBoxStyle::kOk;
  }
  void AddPopupMessage(const QString&) override {}
  QString GetValue(const QString&, const QString&, const QString&) override { return QString(); }
  QStringList Boxes;
};

class AlarmPages : public AlarmPageWindows {
 public:
  bool ShowAnalog(const QString& k, const QString& o, const QString& i, const QString& v) override {
    Calls << "analog " + k + " " + o + " " + i + " " + v;
    return true;
  }
  bool ShowDisCrete(const QString& k, const QString& o, const QString& i, const QString& v) override {
    Calls << "discrete " + k + " " + o + " " + i + " " + v;
    return true;
  }
  bool IsAlarmPageVisible() override { return Visible; }
  QStringList Calls;
  bool Visible = false;
};

class ValueSetting : public ValueSettingWindow {
 public:
  void Open(const cTrsInfo& d, const QString& o, const QString& i, const QString& v, QWidget*) override {
    Calls << "set " + d.TrsIndex + " " + o + " " + i + " " + v;
  }
  void OpenAt(const QString& a, const QString& c, const QString& o, const QString& i, const QString& v,
              QWidget*) override {
    Calls << "set at " + a + " " + c + " " + o + " " + i + " " + v;
  }
  QStringList Calls;
};

class RfWindows : public RfChannelWindows {
 public:
  void ShowMap(const cRfChannelS& channels, const QString& title) override {
    QStringList levels;
    for (const auto& c : channels) levels << QString::number(c->RfLevel);
    Calls << "map " + title + " " + levels.join(',');
  }
  void SetChannelCount(qint16 n) override { Calls << QStringLiteral("channels %1").arg(n); }
  void SetSettingCount(qint16 n) override { Calls << QStringLiteral("settings %1").arg(n); }
  void PutSettingData(const QString& v, const QString& i) override { Calls << "setting " + i + "=" + v; }
  void PutDataData(const QString& v, const QString& i) override { Calls << "data " + i + "=" + v; }
  void ShowSetting(const QString& k, const QString& t) override { Calls << "showsetting " + k + " " + t; }
  void ShowData(const QString& k, const QString& t, int port) override {
    Calls << QStringLiteral("showdata %1 %2 %3").arg(k, t).arg(port);
  }
  QStringList Calls;
};

class Password : public HecPasswordPrompt {
 public:
  QString Ask() override {
    ++Asked;
    return Answer;
  }
  QString Answer;
  int Asked = 0;
};

// A network database per engine, the built texts in English, and a station folder of
// its own (AppSet.INI and TrsPic\AppSet.INI in it).
class Station : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    windowchecks::LoadBuiltTexts();
    gLanguage = 2;
    StationFolder::SetAppPath(dir_.path());
    QDir(dir_.path()).mkpath(QStringLiteral("TrsPic"));
    gIniFile().FileName = dir_.filePath(QStringLiteral("AppSet.INI"));
    gTrsPicIni().FileName = dir_.filePath(QStringLiteral("TrsPic/AppSet.INI"));
    gCrtInfo().IsDebug = false;
  }
  void TearDown() override {
    gCrtInfo().IsDebug = false;
    gLanguage = 2;
    ModelDb::TearDown();
  }
  // A device stored as TrsInfo row, in the model.
  std::shared_ptr<cTrsInfo> AddDevice(const QString& key, qint32 mibType = 2, const QString& heip = QString()) {
    auto t = gTrsInfos().Add(key);
    t->MIBType = mibType;
    t->HEIP = heip;
    t->CommunityRead = QStringLiteral("public");
    t->CommunityWrite = QStringLiteral("private");
    t->isOnline = true;
    conn().Execute(QStringLiteral("INSERT INTO TrsInfo (TrsIndex) VALUES (?)"), {key});
    return t;
  }
  void StoreVariable(const QString& key, const QString& oid, const QString& index, const QString& value) {
    conn().Execute(QStringLiteral("INSERT INTO TrsVariable (TrsIndex, OID, \"Index\", EValue) VALUES (?, ?, ?, ?)"),
                   {key, oid, index, value});
  }

  Hooks hooks;
  Dialogs dialogs;
};

// A dictionary object for a test.
inline cMIBInfo* Object(const QString& oid, qint32 dataType, qint32 access, qint32 page = 1,
                        const QString& name = QString()) {
  cMIBInfo* o = gMIBInfos().Item(oid);
  if (!o) o = gMIBInfos().Add(oid);
  o->DataType = dataType;
  o->Access = access;
  o->AdvanceOption = page;
  o->DspEnable = true;
  o->IsActive = true;
  o->ValueScale = 1;
  o->VarCs = o->VarEn = name.isEmpty() ? QStringLiteral("obj ") + oid.section(QLatin1Char('.'), -1) : name;
  if (dataType == 130 && !gMibTables().Item(oid)) gMibTables().Add(oid, 1);
  return o;
}

// The error file starts empty; it stays where its first line was written, so that
// folder is made again when an earlier test's folder went.
inline void ClearErrFile() {
  if (ErrFilePath().isEmpty()) return;
  QDir().mkpath(QFileInfo(ErrFilePath()).path());
  QFile::remove(ErrFilePath());
}

inline QString ErrFileText() {
  QFile f(ErrFilePath());
  return f.open(QIODevice::ReadOnly) ? AnsiCodec::FromAnsi(f.readAll()) : QString();
}

inline void ClearDictionary() { ReleaseMibs(); }

}  // namespace dwtest
