#pragma once
// The tool's start-up: the few dictionary objects it registers, its settings in
// "Sondrel.ini" and the community pair every request uses.
#include "cIniFile.h"

#include <QString>

namespace sondrel {

// The community pair of GetRequest/GetNextRequest and of SetRequest.
extern QString gCommunityRead;
extern QString gCommunityWrite;

// Where the detection broadcast and the reset go; settings, so that a test or a
// segment with a directed broadcast address can name its own.
struct DetectSettings {
  QString BroadcastAddress = QStringLiteral("255.255.255.255");
  qint32 AgentPort = 161;
};
DetectSettings& gDetectSettings();

// "Sondrel.ini" in the tool's folder, once LoadSettings has named it.
cIniFile& gIniFile();

// The registrations and the settings, in start-up order.
void RegisterTrapTableMibs();
void RegisterTrapEnableEnums();
void AddMibInfo(const QString& MibOid, const QString& OIDName, qint32 DataType);
void AddMibEnumItem(const QString& MibOid, qint16 EValue, const QString& Text);
// Points gIniFile at folder/Sondrel.ini and reads the communities and the broadcast
// target (a malformed address or port keeps the default).
void LoadSettings(const QString& folder);
// "read|write": part 0 the read community, part 1 the write community, parts after
// them ignored; without a "|" only the read community changes.
void ParseCommunity(const QString& Text);
// Writes the current pair to Sondrel.ini.
void SaveCommunity();

}  // namespace sondrel
