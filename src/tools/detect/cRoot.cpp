#include "cRoot.h"

#include "cMIBInfos.h"
#include "cMibEnums.h"
#include "modSondrel.h"

#include <QDir>
#include <QStringList>

namespace sondrel {

QString gCommunityRead;
QString gCommunityWrite;

namespace {

const QString kCommunitySection = QStringLiteral("CommunitySetting");
const QString kCommunityKey = QStringLiteral("TransponderCommunity");
const QString kOptionSection = QStringLiteral("SysOption");

// The objects whose values the trap-table window sets.
const char* const kTrapAddressOids[] = {"1.3.6.1.4.1.17409.1.3.3.1.7.1.2",
                                        "1.3.6.1.4.1.17409.1.90.7.3.1.1.2",
                                        "1.3.6.1.4.1.33826.3.3.1.1.2"};
const char* const kTrapEnableOids[] = {"1.3.6.1.4.1.17409.1.3.3.1.7.1.4",
                                       "1.3.6.1.4.1.17409.1.90.7.3.1.1.4",
                                       "1.3.6.1.4.1.33826.3.3.1.1.4"};

}  // namespace

DetectSettings& gDetectSettings() {
  static DetectSettings settings;
  return settings;
}

cIniFile& gIniFile() {
  static cIniFile file;
  return file;
}

void AddMibInfo(const QString& MibOid, const QString& OIDName, qint32 DataType) {
  cMIBInfo* info = gMIBInfos().Add(MibOid);
  info->OIDName = OIDName;
  info->DataType = DataType;
  info->ValueScale = 1.0f;
  info->Access = 1;
  info->AdvanceOption = 1;
  info->MaxValue = 1000000.0f;
  info->MinValue = -1000000.0f;
  info->DspEnable = true;
  info->IsActive = true;
  info->VarCs = OIDName;
  info->VarEn = OIDName;
}

void RegisterTrapTableMibs() {
  for (const char* oid : kTrapAddressOids)
    AddMibInfo(QString::fromLatin1(oid), QStringLiteral("TrapIpAddress"), 64);
  for (const char* oid : kTrapEnableOids)
    AddMibInfo(QString::fromLatin1(oid), QStringLiteral("TrapEnable"), 128);
}

void AddMibEnumItem(const QString& MibOid, qint16 EValue, const QString& Text) {
  cMibEnumItems* items = gMibEnums().Find(MibOid);
  if (!items) items = gMibEnums().Add(MibOid);
  MibEnumItem* item = items->Add(EValue);
  item->EName = Text;
  item->VarCs = Text;
  item->VarEn = Text;
}

void RegisterTrapEnableEnums() {
  for (const char* oid : kTrapEnableOids) {
    AddMibEnumItem(QString::fromLatin1(oid), 1, QStringLiteral("Enable"));
    AddMibEnumItem(QString::fromLatin1(oid), 2, QStringLiteral("Disable"));
  }
}

void ParseCommunity(const QString& Text) {
  const QStringList parts = Text.split(QLatin1Char('|'));
  gCommunityRead = parts.value(0);
  if (parts.size() < 2) return;
  gCommunityWrite = parts.at(1);
}

void SaveCommunity() {
  gIniFile().SetString(kCommunitySection, kCommunityKey,
                       gCommunityRead + QLatin1Char('|') + gCommunityWrite);
}

void LoadSettings(const QString& folder) {
  gIniFile().FileName = QDir(folder).filePath(QStringLiteral("Sondrel.ini"));
  ParseCommunity(gIniFile().GetString(kCommunitySection, kCommunityKey,
                                      QStringLiteral("KOVRAN|KOVRAN")));
  DetectSettings& s = gDetectSettings();
  const DetectSettings defaults;
  const QString address =
      gIniFile().GetString(kOptionSection, QStringLiteral("BroadcastAddress"), defaults.BroadcastAddress);
  s.BroadcastAddress = IsValidIp(address) ? address.trimmed() : defaults.BroadcastAddress;
  bool ok = false;
  const int port = gIniFile()
                       .GetString(kOptionSection, QStringLiteral("AgentPort"),
                                  QString::number(defaults.AgentPort))
                       .trimmed()
                       .toInt(&ok);
  s.AgentPort = ok && port >= 1 && port <= 65535 ? port : defaults.AgentPort;
}

}  // namespace sondrel
