#include "cRftChannel.h"

#include <QVector>
#include <cmath>

const QString RftChannelPlan = QStringLiteral(
    "Z1 115|Z2 123|Z3 131|Z4 139|Z5 147|Z6 155|Z7 163|DS6 171|DS7 179|DS8 187|DS9 195|DS10 203|DS11 211|"
    "DS12 219|Z8 227|Z9 235|Z10 243|Z11 251|Z12 259|Z13 267|Z14 275|Z15 283|Z16 291|Z17 299|Z18 307|Z19 315|"
    "Z20 323|Z21 331|Z22 339|Z23 347|Z24 355|Z25 363|Z26 371|Z27 379|Z28 387|Z29 395|Z30 403|Z31 411|Z32 419|"
    "Z33 427|Z34 435|Z35 443|Z36 451|Z37 459|Z38 467|DS13 474|DS14 482|DS15 490|DS16 498|DS17 506|DS18 514|"
    "DS19 522|DS20 530|DS21 538|DS22 546|DS23 554|DS24 562|Z39 570|Z40 578|Z41 586|Z42 594|Z43 602|DS25 610|"
    "DS26 618|DS27 626|DS28 634|DS29 642|DS30 650|DS31 658|DS32 666|DS33 674|DS34 682|DS35 690|DS36 698|"
    "DS37 706|DS38 714|DS39 722|DS40 730|DS41 738|DS42 746|DS43 754|DS44 762|DS45 770|DS46 778|DS47 786|"
    "DS48 794|DS49 802|DS50 810|DS51 818|DS52 826|DS53 834|DS54 842|DS55 850|DS56 858");

namespace {

struct PlanEntry {
  QString Name;
  float Freq = 0;
};

const QVector<PlanEntry>& Plan() {
  static const QVector<PlanEntry> plan = [] {
    QVector<PlanEntry> out;
    for (const QString& entry : RftChannelPlan.split(QLatin1Char('|'))) {
      const QStringList parts = entry.split(QLatin1Char(' '));
      out.push_back({parts.value(0), parts.value(1).toFloat()});
    }
    return out;
  }();
  return plan;
}

// The leading decimal digits of a text as a number, 0 when there are none.
qint32 LeadingNumber(const QString& text) {
  qint32 n = 0;
  for (const QChar c : text) {
    if (!c.isDigit()) break;
    n = n * 10 + c.digitValue();
    if (n > 0xFFFF) break;
  }
  return n;
}

QString NameOf(const QString& caption) {
  const int blank = caption.indexOf(QLatin1Char(' '));
  return blank < 0 ? caption : caption.left(blank);
}

QString Hex2(qint32 v) { return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper(); }

bool IsHexDigits(const QString& text) {
  for (const QChar c : text)
    if (!c.isDigit() && !(c >= QLatin1Char('a') && c <= QLatin1Char('f')) &&
        !(c >= QLatin1Char('A') && c <= QLatin1Char('F')))
      return false;
  return true;
}

QString Entry(bool enabled, const QString& name, const std::vector<cRftChannel>& channels) {
  return (enabled ? QStringLiteral("01") : QStringLiteral("00")) + CompToHex(name, channels) + QStringLiteral("02") +
         ChannelCodeToHex(name) + QStringLiteral("00000000");
}

}  // namespace

void cRftChannel::FixChannelById(qint16 myChannelId) {
  ChannelId = myChannelId;
  const PlanEntry& e = Plan().at(myChannelId - 1);
  ChannelName = e.Name;
  Freq = e.Freq;
}

void cRftChannel::FixChannelByName(const QString& myChannelName) {
  ChannelName = myChannelName;
  const QVector<PlanEntry>& plan = Plan();
  for (int i = 0; i < plan.size(); ++i)
    if (plan[i].Name == myChannelName) {
      Freq = plan[i].Freq;
      ChannelId = static_cast<qint16>(i + 1);
      return;
    }
}

void cRftChannel::FixMeFromSettingString(const QString& mySetting) {
  if (mySetting.isEmpty()) return;
  // A short or garbled entry is a channel the tester does not measure.
  if (mySetting.size() != kRftEntryDigits || !IsHexDigits(mySetting)) {
    *this = cRftChannel();
    return;
  }
  quint8 b[8];
  for (int i = 0; i < 8; ++i) b[i] = static_cast<quint8>(mySetting.mid(i * 2, 2).toUInt(nullptr, 16));
  ChannelEnable = b[0] != 0;
  Comp = static_cast<float>(static_cast<qint8>(b[1])) / 10.0f;
  ChannelName = b[3] >= 128 ? QStringLiteral("Z%1").arg(b[3] - 128) : QStringLiteral("DS%1").arg(b[3]);
  Freq = static_cast<float>(b[4] * 65536 + b[5] * 256 + b[6]);
  FixChannelByName(ChannelName);
}

RftChannelList LoadRftChannels(qint16 dataWidth, qint16 rowCount, const RftSettingStrings& strings) {
  RftChannelList out;
  if (dataWidth <= 0 || rowCount <= 0) return out;
  out.Channels.reserve(static_cast<size_t>(dataWidth) * static_cast<size_t>(rowCount));
  for (int r = 0; r < rowCount; ++r) {
    const QString row = r < kRftMaxRows ? strings[static_cast<size_t>(r)] : QString();
    for (int c = 0; c < dataWidth; ++c) {
      cRftChannel channel;
      channel.FixMeFromSettingString(row.mid(c * kRftEntryDigits, kRftEntryDigits));
      if (channel.ChannelEnable) ++out.Enabled;
      out.Channels.push_back(channel);
    }
  }
  return out;
}

QString CompToHex(const QString& caption, const std::vector<cRftChannel>& channels) {
  const QString name = NameOf(caption);
  double comp = 0;
  for (const cRftChannel& c : channels)
    if (c.ChannelName == name) {
      comp = c.Comp;
      break;
    }
  double v = comp * 10;
  if (v < 0) v += 256;
  return Hex2(static_cast<qint32>(std::nearbyint(v)));
}

QString ChannelCodeToHex(const QString& caption) {
  const QString name = NameOf(caption);
  if (name.startsWith(QLatin1Char('D'))) return Hex2(LeadingNumber(name.mid(2)));
  return Hex2(128 + LeadingNumber(name.mid(1)));
}

QStringList CutSettingText(const QString& text, qint16 dataWidth) {
  QStringList out;
  if (dataWidth <= 0) return out;
  const int length = dataWidth * kRftEntryDigits;
  for (int at = 0; at < text.size(); at += length) out << text.mid(at, length).leftJustified(length, QLatin1Char('0'));
  return out;
}

QStringList BuildRftSettingStrings(const QStringList& checkedCaptions, const std::vector<cRftChannel>& channels,
                                   qint16 dataWidth) {
  QString text;
  for (const QString& caption : checkedCaptions) text += Entry(true, caption, channels);
  return CutSettingText(text, dataWidth);
}

QStringList BuildCompSettingStrings(const std::vector<cRftChannel>& channels, qint16 dataWidth) {
  QString text;
  for (const cRftChannel& c : channels) text += Entry(c.ChannelEnable, c.ChannelName, channels);
  return CutSettingText(text, dataWidth);
}

qint32 RftLevelAt(const QString& levelString, int entry) {
  const QString digits = levelString.mid(entry * kRftEntryDigits, 4);
  if (digits.size() != 4 || !IsHexDigits(digits)) return 0;
  const qint16 tenths = static_cast<qint16>(digits.toUShort(nullptr, 16));
  return static_cast<qint32>(std::nearbyint(tenths / 10.0));
}

QString FormatComp(qint32 n) { return n >= 1 ? QStringLiteral("+%1").arg(n) : QString::number(n); }

qint32 RftBarLeft(qint32 areaWidth, qint32 enabledCount, qint32 k, qint32 barWidth) {
  if (enabledCount <= 0) return 0;
  const double x = (areaWidth - 200) / static_cast<double>(enabledCount) * (k - 0.5) - barWidth / 2.0 + 100;
  return static_cast<qint32>(std::nearbyint(x));
}
