#pragma once
// The station options that the engine, the main window and the head-end service read
// while the program runs. Options of this station live in AppSet.INI (sections
// SysOption and SNMPSetting); options shared by every station on the network database
// live in the CommInfo table. The settings dialogs edit them; everyone else reads the
// getters below, never a dialog's controls.
//
// Reload rule: the first read loads every option of the settings dialog at once and
// the values stay as loaded until Unload() (the dialog's OK and Cancel, the toolbar's
// sound switch) or Load(); a read after Unload() loads them afresh, so it sees what
// another station sharing the database has saved meanwhile. Loading writes a missing
// AppSet.INI key with its default, never a CommInfo row, and shows nothing: the
// checked fields are checked when the operator saves. A field whose stored text fails
// its check is held as the text a save would put in its place.
//
// The dialog's controls and the getters that stand for them:
//   chkInfo(11) AskBeforeDeviceDelete      chkInfo(61) ShowTrsMacAddress
//   chkInfo(12) PowerInDbm                 chkInfo(62) ShowTrsIPAddress
//   chkInfo(13) MaximizeOnAlarm            chkInfo(63) ShowHEIPAddress
//   chkInfo(14) AskBeforeDeviceUnload      chkInfo(71) RefreshHeOnBoot
//   chkInfo(21) SpeakerTones               chkInfo(72) HeAutoDetect
//   chkInfo(22) AlarmSound                 chkInfo(73) AutoRefreshHe
//   chkInfo(23) AlarmPopup                 chkInfo(74) TrsDetectByTrap
//   lblFile     AlarmFile, PlayableAlarmFile   chkInfo(91) DetectIpNeEnable
//   chk31(h)    IsInspectionHour(h), InspectionHours   chkInfo(92) RemoteCmReading
//   txtInfo(32) RandPollingInterval        txtInfo(91) and DetectIpNeInteval: DetectIpNeInteval
//   txtInfo(41) ReadCommunity              txtInfo(44) SnmpTimeOut
//   txtInfo(42) WriteCommunity             txtInfo(45) SnmpRetryTimes
//   txtInfo(43) TrapCommunity              optInfo(51..53) AddressingMode
//   optInfo(81), (82) SingleMap            map page, Cmts frame: GisEnabled, CmtsOptionShown
// Switches() and Fields() hold the same map as data, for the dialog and the tests.
// The advanced switches (keys read at every call):
//   chkInfo(10) SpecialTransponderEnabled  chkInfo(16) AlarmPropertyBulkShown
//   chkInfo(11) ShowReports                chkInfo(17) HeRemoteDebugShown
//   chkInfo(12) IpTransponderEnabled       chkInfo(18) SystemUnlocked
//   chkInfo(13) GisEnabled                 chkInfo(19) HecEnabled
//   chkInfo(14) RemoteCenterShown          chkInfo(20) CmtsOptionShown
//   chkInfo(15) LanguageOptionShown
#include "QVCommonInfo.h"
#include "StationMarker.h"
#include "cAdvancedValues.h"
#include "cOptionValues.h"

#include <QObject>
#include <optional>
#include <vector>

class cIniFile;
class DbConnection;
class cStationOptions;

// A check box of the settings dialog and its store.
struct OptionSwitch {
  int Index;      // chkInfo(Index)
  bool Shared;    // CommInfo, else AppSet.INI SysOption
  const char* Key;
  bool Default;   // the state while nothing is stored
  bool cOptionValues::*Field;
  bool (cStationOptions::*Getter)() const;
};

// A checked text field of the settings dialog.
struct OptionField {
  int Index;  // txtInfo(Index)
  int Page;   // the dialog's page that holds it
  int Minimum, Maximum;
  const char* Fallback;  // what a refused text is replaced by
  int CaptionText;       // the dialog's numbered text that names the field
  QString cOptionValues::*Field;
  int (cStationOptions::*Getter)() const;
};

// Why a save was refused: the field, its page, its message.
struct cOptionRefusal {
  int Index = 0;
  int Page = 0;
  QString Fallback;
  QString Description;
};

class cStationOptions : public QObject {
  Q_OBJECT

 public:
  cStationOptions(cIniFile& ini, DbConnection& db, QObject* parent = nullptr);

  static const std::vector<OptionSwitch>& Switches();
  static const std::vector<OptionField>& Fields();
  // A stored switch: a number (non-zero is on) or "True"/"False"; nothing otherwise.
  static std::optional<bool> ReadSwitch(const QString& text);
  // The inspection hours of a stored mask: a whole number in plain decimal ticks the
  // hours of its bits (any value from 2^23 up ticks 23:00, a negative value none);
  // any other text gives 0:00 and 12:00.
  static quint32 ReadInspectionHours(const QString& text);

  // Reading the stores now, and forgetting what was read.
  void Load();
  void Unload();
  bool IsLoaded() const { return loaded_.has_value(); }
  // The values as loaded (loading them first when needed).
  const cOptionValues& Values() const;

  // The first field, in save order, whose text a save would refuse.
  std::optional<cOptionRefusal> Check(const cOptionValues& v) const;
  // Checks every field first and writes nothing when one is refused; otherwise
  // writes every option (the CommInfo rows in one transaction) and holds the values.
  std::optional<cOptionRefusal> Save(const cOptionValues& v);
  // Writes the shared rows that a new network database lacks, with the values the
  // dialog shows for them. Rows that hold a value are left alone.
  void WriteSharedDefaults();
  // The sound file chosen in the dialog is stored at once, without Apply.
  void SaveAlarmFile(const QString& path);
  // The toolbar's sound switch: stores chkWav and lets the next read load afresh.
  void SetAlarmSound(bool on);

  // Check boxes.
  bool AskBeforeDeviceDelete() const { return Values().chkDvcDel; }
  bool PowerInDbm() const { return Values().FnMwToDbm; }
  bool MaximizeOnAlarm() const { return Values().chkAlarmMaxForm; }
  bool AskBeforeDeviceUnload() const { return Values().chkTrsDown; }
  // Read from CommInfo at every call: tones follow another station's switch at once.
  bool SpeakerTones() const;
  bool AlarmSound() const { return Values().chkWav; }
  bool AlarmPopup() const { return Values().chkAlarmPopupBox; }
  bool ShowTrsMacAddress() const { return Values().chkTrsMacAddress; }
  bool ShowTrsIPAddress() const { return Values().chkTrsIPAddress; }
  bool ShowHEIPAddress() const { return Values().chkHEIPAddress; }
  bool RefreshHeOnBoot() const { return Values().ReflashHeOnBoot; }
  bool HeAutoDetect() const { return Values().chkHeAutoDected; }
  bool AutoRefreshHe() const { return Values().chkAutoReflashHE; }
  bool TrsDetectByTrap() const { return Values().TrsDetectByTrap; }
  bool DetectIpNeEnable() const { return Values().DetectIpNeEnable; }
  bool RemoteCmReading() const { return Values().RemoteCmReading; }

  // The alarm sound file as stored, and the same only when it names an existing
  // .wav file (the one path of the shared database the station opens); else "".
  QString AlarmFile() const { return Values().AlarmFile; }
  QString PlayableAlarmFile() const;

  quint32 InspectionHours() const { return Values().PollingInterval; }
  bool IsInspectionHour(int hour) const;
  int RandPollingInterval() const;
  int SnmpTimeOut() const;
  int SnmpRetryTimes() const;
  int DetectIpNeInteval() const;
  QString ReadCommunity() const { return Values().SnmpCommunity0; }
  QString WriteCommunity() const { return Values().SnmpCommunity1; }
  QString TrapCommunity() const { return Values().SnmpCommunity2; }
  AccessMode AddressingMode() const { return Values().SnmpAccessMode; }
  bool SingleMap() const { return Values().SingleMap; }

  // The advanced switches, read from AppSet.INI at every call.
  bool SpecialTransponderEnabled() const;
  bool ShowReports() const;
  bool IpTransponderEnabled() const;
  bool GisEnabled() const;
  bool RemoteCenterShown() const;
  bool LanguageOptionShown() const;
  bool AlarmPropertyBulkShown() const;
  bool HeRemoteDebugShown() const;
  bool SystemUnlocked() const;
  bool HecEnabled() const;
  bool CmtsOptionShown() const;

  cAdvancedValues LoadAdvanced() const;
  // The marker switches (boxes 14 and 18): whether the station has its marker yet,
  // and a typed marker checked against it (nothing is written until SaveAdvanced).
  bool HasMarker(int index) const;
  StationMarker::EntryResult EnterMarker(int index, const QString& text) const;
  // The head-end controller password (SysOption/HecPasswordHash): whether the station
  // has one, and a new one, of which only the salted hash is written (at once).
  bool HasHecPassword() const;
  void SetHecPassword(const QString& password);
  // Writes the eleven switches, then applies them at once: the menus' model is sent
  // with AdvancedApplied and the system-unlock state of the run follows box 18.
  void SaveAdvanced(const cAdvancedValues& v);
  // What the switches stored now show in the main window.
  cAdvancedMenus AdvancedMenus() const;

 signals:
  void Saved();
  // A saved change of what device and head-end node texts show.
  void DeviceFacesChanged();
  void AdvancedApplied(const cAdvancedMenus& menus);

 private:
  bool iniSwitch(const char* key, const char* dflt) const;
  QString shared(const QString& name) const;
  int fieldValue(int index) const;

  cIniFile& ini_;
  DbConnection& db_;
  QVCommonInfo common_;
  mutable std::optional<cOptionValues> loaded_;
};

// The station's options over AppSet.INI and the shared connection.
cStationOptions& gStationOptions();
