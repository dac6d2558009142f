#pragma once
// The RF tester's channel plan and its setting strings. The tester holds which channels it
// measures, and the compensation of each, as rows of 8-byte entries written as 16 hex
// digits; it reports its measured levels in rows of the same grid. The channel windows
// decode those rows into channel records and code a selection back into rows.
#include "cOidMib.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <vector>

// The 94 channels in plan order, "name MHz" separated by "|".
extern const QString RftChannelPlan;
constexpr int kRftPlanChannels = 94;
// The tester holds at most this many setting strings, and has at most this many ports.
constexpr int kRftMaxRows = 10;
constexpr int kRftMaxPorts = 4;
// Hex digits of one entry.
constexpr int kRftEntryDigits = 16;

// The tester's objects, as the windows compare and send them.
namespace RftOid {
inline const QString EntryLength = QLatin1String(cOidMib::kRftEntryLength);
inline const QString StringCount = QLatin1String(cOidMib::kRftStringCount);
inline const QString SettingString = QLatin1String(cOidMib::kRftSettingString);
inline const QString LevelString = QLatin1String(cOidMib::kRftLevelString);
}  // namespace RftOid

class cRftChannel {
 public:
  qint16 ChannelId = 0;  // plan position 1..94; 0 when the name is not in the plan
  QString ChannelName;   // "Z" or "DS" and the channel number
  float Freq = 0;        // MHz
  float Comp = 0;        // dB, in tenths as the entry carries it
  bool ChannelEnable = false;

  // Name and frequency of plan position 1..94.
  void FixChannelById(qint16 myChannelId);
  // Plan position and frequency of a plan name (case-sensitive); other names leave them.
  void FixChannelByName(const QString& myChannelName);
  // Decodes one entry. An empty text changes nothing; a text that is not 16 hex digits
  // leaves the record disabled and unnamed.
  void FixMeFromSettingString(const QString& mySetting);
};

// The setting strings as the windows keep them: slot n - 1 holds string n.
using RftSettingStrings = std::array<QString, kRftMaxRows>;

struct RftChannelList {
  std::vector<cRftChannel> Channels;  // W x N records, channel k in row k / W + 1
  qint16 Enabled = 0;
};

// W x N records decoded from the stored strings (rows beyond the slots read as empty).
RftChannelList LoadRftChannels(qint16 dataWidth, qint16 rowCount, const RftSettingStrings& strings);

// The compensation byte of the channel a caption ("Z5 147MHz", or a bare name) names,
// taken from the first record of that name (0 when none), as two hex digits.
QString CompToHex(const QString& caption, const std::vector<cRftChannel>& channels);
// The code byte of the channel a caption names: DS n is n, Z n is 128 + n.
QString ChannelCodeToHex(const QString& caption);

// The selection window's rows: one enabled entry per checked caption, in order.
QStringList BuildRftSettingStrings(const QStringList& checkedCaptions, const std::vector<cRftChannel>& channels,
                                   qint16 dataWidth);
// The level window's rows: every record, enabled or not, with its own compensation.
QStringList BuildCompSettingStrings(const std::vector<cRftChannel>& channels, qint16 dataWidth);
// Cuts coded entries into rows of W x 16 digits, the last one padded with "0".
// No rows for W of 0 or below, or for an empty text.
QStringList CutSettingText(const QString& text, qint16 dataWidth);

// The level of entry c (from 0) of a level string, in whole dBuV (tenths rounded, ties to
// even). A missing entry, or one whose first four digits are not hex, reads as 0.
qint32 RftLevelAt(const QString& levelString, int entry);
// A whole compensation as the level window labels it: "+3", "0", "-2".
QString FormatComp(qint32 n);

// The level chart's bars: twips per dBuV, the left edge of bar k (from 1) of n spread over
// a drawing area of width A with bars w0 wide (between margins of 100).
constexpr qint32 kRftTwipsPerDb = 40;
qint32 RftBarLeft(qint32 areaWidth, qint32 enabledCount, qint32 k, qint32 barWidth);
