#include "ModStringTrans.h"

#include "RaisedError.h"
#include "cMIBInfos.h"
#include "cMibEnums.h"
#include "cOidMib.h"
#include "modErr.h"
#include "modIPTable.h"
#include "modOid.h"
#include "modPublicFunction.h"
#include "modlanguage.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <cmath>
#include <limits>
#include <optional>

VELTRIM_LANG_SECTION("ModStringTrans")

namespace {

[[noreturn]] void conversionFailed() {
  throw RaisedError(kErrTypeMismatch, QStringLiteral("ModStringTrans"), QStringLiteral("Type mismatch"));
}

double toNumber(const QString& text) {
  double v = 0;
  if (!ReadNumber(text, &v)) conversionFailed();
  return v;
}

bool isNumber(const QString& text) { return ReadNumber(text, nullptr); }

// Whole numbers round half to even and must fit their type.
qint64 toWhole(double v, qint64 lo, qint64 hi) {
  const double r = std::nearbyint(v);
  if (!std::isfinite(r) || r < static_cast<double>(lo) || r > static_cast<double>(hi))
    conversionFailed();
  return static_cast<qint64>(r);
}

qint16 toInteger16(double v) { return static_cast<qint16>(toWhole(v, -32768, 32767)); }

// A double as decimal text with at most 15 significant digits.
QString generalText(double v) {
  QString s = QString::number(v, 'g', 15);
  s.replace(QLatin1Char('e'), QLatin1Char('E'));
  return s;
}

// `v` taken at 15 significant digits, then rounded half away from zero to
// `decimals` places; `leadingZero` false drops the "0" before the point below 1.
QString fixedText(double v, int decimals, bool leadingZero = true) {
  const QString e = QString::number(v, 'e', 14);  // d.dddddddddddddde±XX
  const bool negative = e.startsWith(QLatin1Char('-'));
  const QString body = negative ? e.mid(1) : e;
  const qsizetype ePos = body.indexOf(QLatin1Char('e'));
  QString digits = body.left(ePos);
  digits.remove(QLatin1Char('.'));
  const int exponent = body.mid(ePos + 1).toInt();
  int intDigits = exponent + 1;  // digits before the point
  // Shift so that the digit string holds everything from the units place down.
  if (intDigits < 1) {
    digits = QString(1 - intDigits, QLatin1Char('0')) + digits;
    intDigits = 1;
  }
  const int keep = intDigits + decimals;
  if (digits.size() < keep) digits += QString(keep - digits.size(), QLatin1Char('0'));
  QString kept = digits.left(keep);
  if (digits.size() > keep && digits[keep] >= QLatin1Char('5')) {
    int i = keep - 1;
    for (; i >= 0; --i) {
      if (kept[i] == QLatin1Char('9')) {
        kept[i] = QLatin1Char('0');
      } else {
        kept[i] = QChar(kept[i].unicode() + 1);
        break;
      }
    }
    if (i < 0) {
      kept.prepend(QLatin1Char('1'));
      ++intDigits;
    }
  }
  QString intPart = kept.left(intDigits);
  while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0'))) intPart.remove(0, 1);
  const QString fracPart = kept.mid(intDigits);
  bool zero = true;
  for (QChar c : kept)
    if (c != QLatin1Char('0')) zero = false;
  if (!leadingZero && intPart == QLatin1String("0")) intPart.clear();
  QString out = intPart;
  if (decimals > 0) out += QLatin1Char('.') + fracPart;
  if (negative && !zero) out.prepend(QLatin1Char('-'));
  return out;
}

// Val(): the number at the start of a text, 0 when it starts with none.
double leadingValue(const QString& text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && text[i].isSpace()) ++i;
  const qsizetype start = i;
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
  while (i < n && text[i].isDigit()) ++i;
  if (i < n && text[i] == QLatin1Char('.')) {
    ++i;
    while (i < n && text[i].isDigit()) ++i;
  }
  if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
    qsizetype j = i + 1;
    if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) ++j;
    if (j < n && text[j].isDigit()) {
      while (j < n && text[j].isDigit()) ++j;
      i = j;
    }
  }
  bool ok = false;
  const double v = text.mid(start, i - start).toDouble(&ok);
  return ok ? v : 0;
}

// The pattern of the scales shown with a fixed number of decimals: 0.1 .. 0.00000001.
std::optional<int> decimalsOfScale(float scale) {
  static const float scales[] = {0.1f, 0.01f, 0.001f, 0.0001f, 0.00001f, 0.000001f, 0.0000001f, 0.00000001f};
  for (int i = 0; i < 8; ++i)
    if (scale == scales[i]) return i + 1;
  return std::nullopt;
}

bool isHeadEndPowerWithOffset1087(const QString& oid) {
  return oid == gOidMib().heOpTxInputRFPower() || oid == gOidMib().heOpRxOutputPower();
}

bool isHeadEndLevelWithOffset600(const QString& oid) {
  return oid == gOidMib().heRFSwitchInputRFLevel() || oid == gOidMib().heRFAmpOutputLevel();
}

// days-hours:minutes:seconds.hundredths; nothing when a part is missing or no number.
std::optional<double> readTimeTicks(const QString& text) {
  const QStringList day = text.split(QLatin1Char('-'));
  if (day.size() < 2) return std::nullopt;
  const QStringList hms = day[1].split(QLatin1Char(':'));
  if (hms.size() < 3) return std::nullopt;
  const QStringList sec = hms[2].split(QLatin1Char('.'));
  if (sec.size() < 2) return std::nullopt;
  double d = 0, h = 0, m = 0, s = 0, hundredths = 0;
  if (!ReadNumber(day[0], &d) || !ReadNumber(hms[0], &h) || !ReadNumber(hms[1], &m) ||
      !ReadNumber(sec[0], &s) || !ReadNumber(sec[1], &hundredths))
    return std::nullopt;
  return (d * 24 * 3600 + h * 3600 + m * 60 + s) * 100 + hundredths;
}

}  // namespace

float GetValueScale(const cMIBInfo& object, const TrsValueSource* device) {
  float scale = object.ValueScale;
  if (!device) return scale;
  const QString vendor = device->MainFactory.toUpper();
  const bool lightwave = vendor.contains(QLatin1String("LIGHTWAVE"));
  if (!lightwave && !vendor.contains(QLatin1String("ONLAN")) &&
      !vendor.contains(QLatin1String("TERABAND")))
    return scale;
  struct VendorScale {
    const char* Oid;
    float Lightwave;
    float Others;
  };
  static const VendorScale table[] = {
      {"1.3.6.1.4.1.17409.1.3.1.13", 0.1f, 0.1f},
      {"1.3.6.1.4.1.17409.1.11.4.1.2", 0.1f, 0.1f},
      {"1.3.6.1.4.1.17409.1.11.4.1.3", 0.0001f, 0.0001f},
      {"1.3.6.1.4.1.17409.1.11.4.1.4", 1.0f, 0.1f},
      {"1.3.6.1.4.1.17409.1.11.7.1.2", 0.001f, 0.1f},
      {"1.3.6.1.4.1.17409.1.11.2", 0.01f, 0.1f},
  };
  for (const VendorScale& v : table)
    if (object.MibOid == QLatin1String(v.Oid)) return lightwave ? v.Lightwave : v.Others;
  return scale;
}

// One text for each special value, in order:
// LangText numbers: 1-6
QString SpecialValueText(const QString& value) {
  static const char* specials[] = {"2002", "2001", "2000", "1999", "1998", "1997"};
  for (int i = 0; i < 6; ++i)
    if (value == QLatin1String(specials[i])) return LangText(i + 1);
  return value;
}

QString EValueToDsp(const QString& oid, const QString& valueIn, const TrsValueSource* device) {
  const cMIBInfo* object = gMIBInfos().Item(oid);
  if (!object) return valueIn;
  QString value = valueIn;
  try {
    const float scale = GetValueScale(*object, device);
    if (isHeadEndPowerWithOffset1087(oid)) {
      const QString t = SpecialValueText(value);
      if (!isNumber(t)) return t;
      const double v = toNumber(value);
      if (v < 600) value = generalText(v + 1087);
    } else if (isHeadEndLevelWithOffset600(oid)) {
      const double v = toNumber(value);
      if (v < 500) value = generalText(v + 600);
    } else if (oid == gOidMib().heOpTxUnitRFLevelDriveStatus()) {
      const QString t = SpecialValueText(value);
      if (!isNumber(t)) return t;
    }
    switch (object->DataType) {
      case MibDataType::kScaledInteger: {
        const double raw = value.isEmpty() ? 0.0 : toNumber(value);
        const double product = raw * static_cast<double>(scale);
        QString r = generalText(product);
        if (const auto decimals = decimalsOfScale(scale)) r = fixedText(toNumber(r), *decimals);
        if (IsFnOpticalPowerOid(oid) && FnMwToDbmOn()) {
          const double mw = toNumber(r);
          if (mw == 0) return QStringLiteral("-30.0");
          const double dbm = 10.0 * std::log10(mw);
          if (!std::isfinite(dbm)) return value;
          return fixedText(dbm, 1);
        }
        return r;
      }
      case MibDataType::kText:
        return HexToString(value);
      case MibDataType::kMaskPrefix:
        return PrefixToMask(toInteger16(toNumber(value)));
      case MibDataType::kTimeTicks:
        return TimeTicksToDsp(toNumber(value));
      case MibDataType::kEnumerated: {
        const qint16 n = toInteger16(leadingValue(value));
        const cMibEnumItems* list = gMibEnums().Find(oid);
        if (!list) return value;
        return list->EnumItemByEValue(n)->DspName();
      }
      case MibDataType::kDateAndTime:
        return DateAndTimeToDsp(value);
      case MibDataType::kPosixTime:
        return PosixTimeToDsp(value);
      default:
        return value;
    }
  } catch (...) {
    return value;
  }
}

namespace {

// What a typed number is divided by: the scale as the dictionary writes it, without the
// noise of its single precision.
double scaleDivisor(float scale) { return QString::number(static_cast<double>(scale), 'g', 7).toDouble(); }

bool showsDbm(const QString& oid) { return IsFnOpticalPowerOid(oid) && FnMwToDbmOn(); }

}  // namespace

std::optional<DisplayRange> ScaledValueRange(const QString& oid, const TrsValueSource* device) {
  const cMIBInfo* object = gMIBInfos().Item(oid);
  if (!object || object->DataType != MibDataType::kScaledInteger) return std::nullopt;
  const double divisor = scaleDivisor(GetValueScale(*object, device));
  if (divisor <= 0) return std::nullopt;
  const double lowest = static_cast<double>(std::numeric_limits<qint32>::min()) * divisor;
  const double highest = static_cast<double>(std::numeric_limits<qint32>::max()) * divisor;
  if (!showsDbm(oid)) return DisplayRange{lowest, highest};
  // A level in dBm goes out in milliwatts to one decimal: from 0.05 mW (less is 0) up to
  // the largest value the object holds; the bounds to one decimal, inside the range.
  return DisplayRange{std::ceil(100.0 * std::log10(0.05)) / 10.0, std::floor(100.0 * std::log10(highest)) / 10.0};
}

QString DspToEValue(const QString& oid, const QString& text, const TrsValueSource* device) {
  const cMIBInfo* object = gMIBInfos().Item(oid);
  // A Set of "0" to an object nobody knows could do anything to the device.
  if (!object) RaiseUserError(LangText(7) + oid);
  const QString caption = object->DspName();
  const float scale = GetValueScale(*object, device);
  switch (object->DataType) {
    case MibDataType::kScaledInteger: {
      QString number = CheckNumeric(text, caption);
      if (number.isEmpty()) RaiseUserError(caption + LangText(12));
      // A number the object cannot hold is the operator's mistake, named with the range
      // (a level in dBm below it is refused as too low, below).
      if (const auto range = ScaledValueRange(oid, device))
        if (!showsDbm(oid) || toNumber(number) > range->Maximum)
          CheckNumberRange(number, caption, range->Minimum, range->Maximum);
      if (showsDbm(oid)) {
        number = fixedText(std::pow(10.0, toNumber(number) / 10.0), 1, false);
        // Below 0.05 mW the level would go out as 0 mW.
        if (toNumber(number) == 0) RaiseUserError(caption + LangText(10));
      }
      const double divisor = scaleDivisor(scale);
      if (divisor == 0)
        throw RaisedError(11, QStringLiteral("DspToEValue"), QStringLiteral("Division by zero"));
      const double q = toNumber(number) / divisor;
      const double r = std::nearbyint(q);
      if (!(r >= std::numeric_limits<qint32>::min() && r <= std::numeric_limits<qint32>::max()))
        throw RaisedError(6, QStringLiteral("DspToEValue"), QStringLiteral("Overflow"));
      return QString::number(static_cast<qint32>(r));
    }
    case MibDataType::kText:
      return StringToHex(text);
    case MibDataType::kMaskPrefix:
      return QString::number(MaskToPrefix(text));
    case MibDataType::kIpAddress:
      return CheckIpAddress(text, caption);
    case MibDataType::kTimeTicks: {
      // An unreadable text would otherwise go out as "0".
      const std::optional<double> ticks = readTimeTicks(text);
      if (!ticks) RaiseUserError(caption + LangText(11));
      return generalText(*ticks);
    }
    case MibDataType::kEnumerated: {
      const cMibEnumItems* list = gMibEnums().Item(oid);
      const MibEnumItem* item = list->EnumItemByDsp(text);
      if (item == list->FallbackItem()) RaiseUserError(caption + LangText(8));
      return QString::number(item->EValue);
    }
    case MibDataType::kDateAndTime: {
      if (text.trimmed().isEmpty()) RaiseUserError(caption + LangText(9));
      try {
        return DspToDateAndTime(text);
      } catch (const RaisedError&) {
        RaiseUserError(caption + LangText(9));
      }
    }
    case MibDataType::kPosixTime: {
      const std::optional<QString> seconds = DspToPosixTime(text);
      if (!seconds) RaiseUserError(caption + LangText(9));
      return *seconds;
    }
    default:
      return text;
  }
}

qint16 GetSetValueType(const QString& oid) {
  const cMIBInfo* object = gMIBInfos().Item(oid);
  if (!object)
    throw RaisedError(91, QStringLiteral("GetSetValueType"),
                      QStringLiteral("Object variable or With block variable not set: ") + oid);
  switch (object->DataType) {
    case MibDataType::kEnumerated:
    case MibDataType::kMaskPrefix:
    case MibDataType::kPosixTime:
      return 2;
    case MibDataType::kText:
    case MibDataType::kDateAndTime:
      return 4;
    default:
      return static_cast<qint16>(object->DataType);
  }
}

QString DateAndTimeToDsp(const QString& hex) {
  const QString format = QStringLiteral("yyyy-mm-dd HH:nn:ss");
  try {
    const QByteArray b = HexToBytes(hex);
    if (b.size() < 7 || static_cast<quint8>(b[0]) >= 128) conversionFailed();
    auto octet = [&b](int i) { return static_cast<int>(static_cast<quint8>(b[i])); };
    const int year = octet(0) * 256 + octet(1);
    // Octets that name no calendar date fall back to the current time, like any
    // other unreadable value.
    const QDate date(year, octet(2), octet(3));
    const QTime time(octet(4), octet(5), octet(6));
    if (!date.isValid() || !time.isValid()) conversionFailed();
    return TextToDateVar(QStringLiteral("%1-%2-%3 %4:%5:%6")
                             .arg(year).arg(octet(2)).arg(octet(3))
                             .arg(octet(4)).arg(octet(5)).arg(octet(6)),
                         QStringLiteral("DateAndTime2Dsp"), format);
  } catch (...) {
    return TextToDateVar(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                         QStringLiteral("DateAndTime2Dsp"), format);
  }
}

QString DspToDateAndTime(const QString& text) {
  // Raises error 3000 for a text that reads as no date.
  const QString stamp = TextToDateVar(text, QStringLiteral("DateAndTime"), QStringLiteral("yyyymmddHHnnss"));
  if (stamp.size() != 14) RaiseUserError(QStringLiteral("DateAndTime") + LangText(9));
  const int year = stamp.left(4).toInt();
  QByteArray octets;
  octets.append(static_cast<char>(year / 256));
  octets.append(static_cast<char>(year % 256));
  for (int i = 4; i < 14; i += 2) octets.append(static_cast<char>(stamp.mid(i, 2).toInt()));
  octets.append('\0');
  return BytesToHex(octets);
}

QString PosixTimeToDsp(const QString& seconds) {
  double n = 0;
  if (!ReadNumber(seconds, &n)) return seconds;
  qint64 s = static_cast<qint64>(std::nearbyint(n));
  // The agent counts unsigned; the INTEGER on the wire may have come as negative.
  if (s < 0 && s >= std::numeric_limits<qint32>::min()) s += qint64{1} << 32;
  if (s < 0 || s > std::numeric_limits<quint32>::max()) return seconds;
  return QDateTime::fromSecsSinceEpoch(s).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<QString> DspToPosixTime(const QString& text) {
  if (text.trimmed().isEmpty()) return std::nullopt;
  QString stamp;
  try {
    stamp = TextToDateVar(text, QStringLiteral("PosixTime"), QStringLiteral("yyyymmddHHnnss"));
  } catch (const RaisedError&) {
    return std::nullopt;
  }
  if (stamp.size() != 14) return std::nullopt;
  const QDateTime at(QDate(stamp.left(4).toInt(), stamp.mid(4, 2).toInt(), stamp.mid(6, 2).toInt()),
                     QTime(stamp.mid(8, 2).toInt(), stamp.mid(10, 2).toInt(), stamp.mid(12, 2).toInt()));
  if (!at.isValid()) return std::nullopt;
  const qint64 s = at.toSecsSinceEpoch();
  if (s < 0 || s > std::numeric_limits<quint32>::max()) return std::nullopt;
  // Above the largest INTEGER the count goes out as its 32-bit pattern.
  return QString::number(static_cast<qint32>(static_cast<quint32>(s)));
}

QString TimeTicksToDsp(double ticks) {
  QString out;
  try {
    const qint64 s = static_cast<qint64>(toWhole(ticks / 100.0, std::numeric_limits<qint32>::min(),
                                                 std::numeric_limits<qint32>::max()));
    auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    out += two(s / 86400);
    out += QLatin1Char('-') + two((s % 86400) / 3600);
    out += QLatin1Char(':') + two((s % 3600) / 60);
    out += QLatin1Char(':') + two(s % 60);
  } catch (...) {
  }
  return out;
}

QString DspToTimeTicks(const QString& text) {
  const std::optional<double> ticks = readTimeTicks(text);
  return ticks ? generalText(*ticks) : QStringLiteral("0");
}

void GetTableOidKind(TableOidParts& parts, qint32 mibType) {
  static const cOidMib::Role columns[] = {
      cOidMib::ranalogParameterOID,  cOidMib::ranalogAlarmEnable,   cOidMib::ranalogAlarmState,
      cOidMib::ranalogAlarmHIHI,     cOidMib::ranalogAlarmHI,       cOidMib::ranalogAlarmLO,
      cOidMib::ranalogAlarmLOLO,     cOidMib::ranalogAlarmDeadband, cOidMib::rdiscreteParameterOID,
      cOidMib::rdiscreteAlarmValue,  cOidMib::rdiscreteAlarmEnable, cOidMib::rdiscreteAlarmState,
      cOidMib::rcurrentAlarmAlarmState,
  };
  parts.Kind = 14;
  for (int i = 0; i < 13; ++i) {
    if (parts.ColumnOid == cOidMib::Oid(columns[i], mibType)) {
      parts.Kind = i + 1;
      return;
    }
  }
}

void GetTableOidKind(TableOidParts& parts) { GetTableOidKind(parts, gOidMib().MIBType); }

TableOidParts SplitTableOid(const QString& oid, qint16 position, qint32 mibType) {
  TableOidParts parts;
  // The index OID must start after a "." that ends the column's OID.
  if (position < 2 || position > oid.size() || oid[position - 2] != QLatin1Char('.'))
    RaiseUserError(QStringLiteral("Oid Nodes Error:") + oid);
  const QString head = oid.left(position - 2);
  if (!head.contains(QLatin1Char('.'))) RaiseUserError(QStringLiteral("Oid Nodes Error:") + oid);
  parts.ColumnOid = GetOidParent(head);
  const qint32 announced = GetOidLastIndex(head);
  QString tail = oid.mid(position - 1);
  const qint32 carried = static_cast<qint32>(tail.count(QLatin1Char('.')) + 1);
  if (carried == announced) {
    parts.SecondIndex = 0;
  } else if (carried == announced + 1) {
    parts.SecondIndex = GetOidLastIndex(tail);
    tail = GetOidParent(tail);
  } else {
    RaiseUserError(QStringLiteral("Oid Nodes Error:") + oid);
  }
  const OidParts split = SplitOid(tail);
  parts.ParamOid = split.ObjectOid;
  parts.ParamIndex = split.Instance;
  GetTableOidKind(parts, mibType);
  return parts;
}

TableOidParts SplitTableOid(const QString& oid, qint16 position) {
  return SplitTableOid(oid, position, gOidMib().MIBType);
}
