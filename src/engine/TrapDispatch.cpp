#include "TrapDispatch.h"

#include "AlarmRecorder.h"
#include "AlarmTableStore.h"
#include "AnswerHandling.h"
#include "DbConnection.h"
#include "EngineGuard.h"
#include "EngineTransport.h"
#include "QVADO2.h"
#include "RaisedError.h"
#include "RegistrationSteps.h"
#include "SnmpEngine.h"
#include "SnmpLog.h"
#include "cDirInfo.h"
#include "cHEInfos.h"
#include "cHeInfo.h"
#include "cMIBInfo.h"
#include "cMIBInfos.h"
#include "cOidMib.h"
#include "cTrsInfo.h"
#include "cStationOptions.h"
#include "cTrsInfos.h"
#include "modOid.h"
#include "modPublicFunction.h"
#include "modSnmpUNPack.h"
#include "modlanguage.h"

#include <QDateTime>

#include <cmath>

VELTRIM_LANG_SECTION("frmSnmp")

namespace {

constexpr char kScteTrapEnterprise[] = "1.3.6.1.4.1.5591.1.0";
constexpr char kNscrtvRoot[] = "1.3.6.1.4.1.17409.1";
constexpr char kScteRoot[] = "1.3.6.1.4.1.5591.1";
constexpr char kEntityNotifications[] = "1.3.6.1.2.1.47.2.0";
constexpr char kHecDebug[] = "1.3.6.1.4.1.17409.1.88.6";
constexpr char kHechDebug[] = "1.3.6.1.4.1.17409.1.89.4";
constexpr char kValueReport[] = "1.3.6.1.4.1.17409.1.90.1.1.5.1";
constexpr char kReportIgnored1[] = "1.3.6.1.4.1.17409.1.90.1.2.4.1";
constexpr char kReportIgnored2[] = "1.3.6.1.4.1.17409.1.90.1.4.6.1";
constexpr char kScteAlarmColumns[] = "1.3.6.1.4.1.5591.1.11.2.1.1.1.2.3.1.";
// A slice of the queue takes at most this long, so that the socket is read between;
// each slice ends in a commit, which costs a disk flush on an embedded database.
constexpr qint64 kSliceMs = 50;
// Traps arriving one after the other wait this long for the ones behind them, so that
// a stream is stored in slices of many traps rather than a commit for each.
constexpr int kGatherMs = 10;
constexpr qint64 kRefusedLogEveryMs = 60'000;

constexpr qint64 kOverflowReportMs = 1000;
constexpr qint32 kFreshReadingsWaiting = 1000;
// The HMS alarm states, 1 (nominal) to 7 (discrete minor): the alarm type of the
// alarm log (SCTE-HMS-ALARMS-MIB alarmLogInformation, octet 5).
constexpr qint16 kFirstAlarmState = 1;
constexpr qint16 kLastAlarmState = 7;
// The state an overflow of the trap queue is recorded with: alarms may be missing.
constexpr qint16 kTrapsDroppedState = 6;

// The writes of one slice commit together, on either engine: an alarm's rows are
// stored whole or not at all, and on SQLite each statement would otherwise be a
// commit of its own, each waiting for the disk.
class SliceTransaction {
 public:
  SliceTransaction() : conn_(gADO().Connection()) {
    if (!conn_.IsOpen()) return;
    try {
      conn_.BeginTrans();
      open_ = true;
    } catch (const RaisedError&) {
    }
  }
  // True when the slice's rows are stored.
  bool Commit() {
    if (!open_) return true;
    open_ = false;
    try {
      conn_.CommitTrans();
      return true;
    } catch (const RaisedError& e) {
      rollBack();
      HandleErrorText(e);
      return false;
    }
  }
  void RollBack() {
    if (!open_) return;
    open_ = false;
    rollBack();
  }
  ~SliceTransaction() { Commit(); }
  SliceTransaction(const SliceTransaction&) = delete;
  SliceTransaction& operator=(const SliceTransaction&) = delete;

 private:
  void rollBack() {
    try {
      conn_.RollbackTrans();
    } catch (const RaisedError&) {
    }
  }
  static void HandleErrorText(const RaisedError& e) {
    SnmpLog::WriteErrLine(QStringLiteral("Trap rows not stored: ") + e.Description);
  }
  DbConnection& conn_;
  bool open_ = false;
};

// One trap of a slice as a unit of the connection's, so that on PostgreSQL a failing
// statement costs that trap's writes only.
class SliceUnit {
 public:
  explicit SliceUnit(DbConnection& conn) : conn_(conn) { conn_.BeginUnit(); }
  ~SliceUnit() { conn_.EndUnit(); }
  SliceUnit(const SliceUnit&) = delete;
  SliceUnit& operator=(const SliceUnit&) = delete;

 private:
  DbConnection& conn_;
};

// A queued trap in one buffer: numbers in seven-bit groups (most are small, and the
// fields a received trap leaves empty take an octet), texts as UTF-8 after their
// length. A decoded message of three bindings keeps a dozen strings and shared
// bindings, several times the room.
class Packer {
 public:
  void Int(qint64 v) {
    // Zig-zag, so that a negative number stays short too.
    quint64 u = (static_cast<quint64>(v) << 1) ^ static_cast<quint64>(v >> 63);
    while (u >= 0x80) {
      out_.append(static_cast<char>(u | 0x80));
      u >>= 7;
    }
    out_.append(static_cast<char>(u));
  }
  void Text(const QString& s) {
    const QByteArray u = s.toUtf8();
    Int(u.size());
    out_.append(u);
  }
  QByteArray Take() {
    out_.squeeze();
    return std::move(out_);
  }

 private:
  QByteArray out_;
};

class Unpacker {
 public:
  explicit Unpacker(const QByteArray& in) : at_(in.constData()), end_(in.constData() + in.size()) {}
  qint64 Int() {
    quint64 u = 0;
    for (int shift = 0; at_ < end_ && shift < 64; shift += 7) {
      const auto b = static_cast<quint8>(*at_++);
      u |= static_cast<quint64>(b & 0x7F) << shift;
      if (b < 0x80) break;
    }
    return static_cast<qint64>(u >> 1) ^ -static_cast<qint64>(u & 1);
  }
  bool AtEnd() const { return at_ >= end_; }
  QString Text() {
    const qint64 n = Int();
    if (n <= 0 || end_ - at_ < n) return QString();
    const QString s = QString::fromUtf8(at_, n);
    at_ += n;
    return s;
  }

 private:
  const char* at_;
  const char* end_;
};

QByteArray pack(const cSnmpMessage& m) {
  Packer p;
  p.Text(m.IpInTrap);
  p.Text(m.RemoteIP);
  p.Int(m.RemotePort);
  p.Text(m.Community);
  p.Text(m.Enterprise);
  for (qint64 n : {qint64(m.Exception), qint64(m.ExceptionIndex), qint64(m.GenericTrap), qint64(m.ID),
                   qint64(m.MaxRepetition), qint64(m.SpecificTrap), qint64(m.SnmpCommandType), qint64(m.UpTime),
                   qint64(m.PollingLevel), qint64(m.WaitingInterval)})
    p.Int(n);
  p.Text(m.Tag);
  p.Text(m.LogicInfo);
  p.Int(m.Variables->Count());
  for (const auto& v : *m.Variables) {
    p.Int(v->Accessible);
    p.Text(v->Description);
    p.Text(v->VarName);
    p.Text(v->OID);
    p.Int(v->Repeat ? 1 : 0);
    p.Int(v->Status);
    p.Int(v->Syntax);
    p.Text(v->Value);
    p.Text(v->Tag);
    p.Int(v->Exception);
  }
  return p.Take();
}

cSnmpMessage unpack(const QByteArray& packed) {
  Unpacker u(packed);
  cSnmpMessage m;
  m.IpInTrap = u.Text();
  m.RemoteIP = u.Text();
  m.RemotePort = static_cast<qint32>(u.Int());
  m.Community = u.Text();
  m.Enterprise = u.Text();
  m.Exception = static_cast<qint32>(u.Int());
  m.ExceptionIndex = static_cast<qint32>(u.Int());
  m.GenericTrap = static_cast<qint32>(u.Int());
  m.ID = static_cast<qint32>(u.Int());
  m.MaxRepetition = static_cast<qint32>(u.Int());
  m.SpecificTrap = static_cast<qint32>(u.Int());
  m.SnmpCommandType = static_cast<qint32>(u.Int());
  m.UpTime = static_cast<quint32>(u.Int());
  m.PollingLevel = static_cast<qint32>(u.Int());
  m.WaitingInterval = static_cast<qint16>(u.Int());
  m.Tag = u.Text();
  m.LogicInfo = u.Text();
  const qint64 n = u.Int();
  m.Variables->Reserve(static_cast<int>(qMin<qint64>(n, 64)));
  for (qint64 i = 0; i < n && !u.AtEnd(); ++i) {
    auto v = std::make_shared<cSnmpVariable>();
    v->Accessible = static_cast<qint32>(u.Int());
    v->Description = u.Text();
    v->VarName = u.Text();
    v->OID = u.Text();
    v->Repeat = u.Int() != 0;
    v->Status = static_cast<qint32>(u.Int());
    v->Syntax = static_cast<qint32>(u.Int());
    v->Value = u.Text();
    v->Tag = u.Text();
    v->Exception = static_cast<qint32>(u.Int());
    m.Variables->Append(std::move(v));
  }
  return m;
}

QString hostOf(const QString& address) {
  if (address.isEmpty()) return QString();
  return ParseIpPort(address).Ip;
}

// The family a device's traps are read under: the device's own, else the tree the
// trap's enterprise belongs to.
qint32 familyOf(const cTrsInfo& trs, const QString& enterprise) {
  if (trs.MIBType != 0) return trs.MIBType;
  return AnswerHandling::GetOidMibType(enterprise.isEmpty() ? QStringLiteral("1.3.6.1.4.1.5591") : enterprise);
}

QString textOfHex(const QString& hex) {
  try {
    return HexToString(hex);
  } catch (const RaisedError&) {
    return hex;
  }
}

// The community as text where it can be a device key of the MAC form: twelve or
// fourteen characters, each one octet. Any other community is no key, and is not
// turned into text for nothing at every trap.
QString communityKey(const QString& hex) {
  return hex.size() == 24 || hex.size() == 28 ? textOfHex(hex) : QString();
}

qint32 hexNumber(const QString& hex, qsizetype position) {
  bool ok = false;
  const qint32 n = hex.mid(position - 1, 2).toInt(&ok, 16);
  if (!ok || hex.size() < position + 1)
    throw RaisedError(kErrTypeMismatch, QStringLiteral("TrapDispatch"),
                      QStringLiteral("Alarm log information too short: ") + hex);
  return n;
}

// The alarm-log octets from hex position `from` (counted from 1), `count` octets.
QByteArray logOctets(const QString& hex, qsizetype from, qsizetype count) {
  if (from < 1 || count < 0 || hex.size() < from - 1 + 2 * count)
    throw RaisedError(kErrTypeMismatch, QStringLiteral("TrapDispatch"),
                      QStringLiteral("Alarm log information too short: ") + hex);
  return HexToBytes(hex.mid(from - 1, 2 * count));
}

qint16 stateNumber(const QString& value) {
  bool ok = false;
  const double d = value.trimmed().toDouble(&ok);
  if (!ok || d < -32768.5 || d > 32767.5)
    throw RaisedError(kErrTypeMismatch, QStringLiteral("TrapDispatch"), QStringLiteral("Bad alarm state: ") + value);
  return static_cast<qint16>(std::lround(d));
}

bool holdsCurrentValue(const QString& value) {
  return textOfHex(value).toUpper().contains(QLatin1String("CURRE"));
}

// A MAC as a device holds it or a binding carries it, without "0X" and separators.
QString macDigits(const QString& mac) {
  QString d = mac.trimmed().toUpper();
  if (d.startsWith(QLatin1String("0X"))) d.remove(0, 2);
  d.remove(QLatin1Char(':')).remove(QLatin1Char('-')).remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
  return d;
}

// What the log says of a trap: its sender, agent address, enterprise and numbers.
QString described(const cSnmpMessage& msg) {
  return QStringLiteral("from %1:%2 (agent %3, enterprise %4, generic %5, specific %6)")
      .arg(msg.RemoteIP)
      .arg(msg.RemotePort)
      .arg(msg.IpInTrap.isEmpty() ? QStringLiteral("none") : msg.IpInTrap, msg.Enterprise)
      .arg(msg.GenericTrap)
      .arg(msg.SpecificTrap);
}

QString describedV2(const cSnmpMessage& msg, const QString& notification) {
  return QStringLiteral("SNMPv2 notification %1 from %2:%3")
      .arg(notification.isEmpty() ? QStringLiteral("(none)") : notification, msg.RemoteIP)
      .arg(msg.RemotePort);
}

QString keysOf(const std::vector<TrsPtr>& devices) {
  QStringList keys;
  for (const TrsPtr& t : devices) keys << t->TrsIndex;
  return keys.join(QStringLiteral(", "));
}

}  // namespace

TrapDispatch::TrapDispatch(SnmpEngine& engine, QObject* parent) : QObject(parent), engine_(engine) {
  slice_.setSingleShot(true);
  connect(&slice_, &QTimer::timeout, this, [this] { drainSlice(kSliceMs); });
  overflowReport_.setSingleShot(true);
  overflowReport_.setInterval(kOverflowReportMs);
  connect(&overflowReport_, &QTimer::timeout, this, [this] { reportOverflow(); });
  clock_.start();
}

TrapDispatch::Options TrapDispatch::StationOptions(cStationOptions& options) {
  Options o;
  o.MaximizeOnTrap = [&options] { return options.MaximizeOnAlarm(); };
  o.DetectByTrap = [&options] { return options.TrsDetectByTrap(); };
  o.DefaultCommunity = [&options] { return options.ReadCommunity(); };
  return o;
}

void TrapDispatch::status(const QString& text, bool forced) const {
  if (engine_.StatusMessage) engine_.StatusMessage(text, forced);
}

// ---------------------------------------------------------------- arrival and slices

void TrapDispatch::Manager_Trap(qint32 element, const cSnmpMessage& Message) {
  Q_UNUSED(element);
  enqueue(false, Message);
}

void TrapDispatch::Manager_TrapV2(qint32 element, const cSnmpMessage& Message) {
  Q_UNUSED(element);
  enqueue(true, Message);
}

qint64 TrapDispatch::QueueLimit() {
  if (limit_ < 0) {
    bool ok = false;
    const qint64 n = engine_.Setting(QStringLiteral("TrapQueueLimit"), QString::number(kDefaultQueueLimit))
                         .trimmed()
                         .toLongLong(&ok);
    limit_ = ok && n > 0 ? n : kDefaultQueueLimit;
  }
  return limit_;
}

void TrapDispatch::enqueue(bool v2, const cSnmpMessage& msg) {
  if (static_cast<qint64>(pending_.size()) >= QueueLimit()) {
    overflow(v2, msg);
    return;
  }
  pending_.push_back(Arrival{v2, pack(msg)});
  if (!draining_ && !slice_.isActive()) slice_.start(kGatherMs);
}

void TrapDispatch::overflow(bool v2, const cSnmpMessage& msg) {
  ++dropped_;
  engine_.CountSnmpEvent(SnmpEngine::kDroppedTrap);
  if (overflowDropped_++ == 0)
    overflowSince_ = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // Whose alarms may be missing: the device the trap came from, when it is its own.
  TrsPtr trs = v2 ? FindTrsByIp(msg) : GetTrsOfTrap(msg);
  if (trs && (v2 || IsTrapSenderOf(*trs, msg.RemoteIP))) ++overflowByDevice_[trs->TrsIndex];
  // The first drop is told at once, the others at most once a second.
  if (!overflowReport_.isActive()) reportOverflow();
}

void TrapDispatch::reportOverflow() {
  const qint64 fresh = dropped_ - droppedLogged_;
  if (fresh == 0) {
    endOverflow();
    return;
  }
  droppedLogged_ = dropped_;
  const QString line = QStringLiteral("Trap queue full (%1 traps): %2 traps dropped, %3 since the start")
                           .arg(QueueLimit())
                           .arg(fresh)
                           .arg(dropped_);
  SnmpLog::WriteErrLine(line);
  status(line, true);
  overflowReport_.start();
}

// A second without a drop: the overflow is over, and recorded by the next slice.
void TrapDispatch::endOverflow() {
  if (overflowDropped_ == 0) return;
  QString device;
  qint64 most = 0;
  for (auto it = overflowByDevice_.cbegin(); it != overflowByDevice_.cend(); ++it)
    if (it.value() > most) {
      most = it.value();
      device = it.key();
    }
  const QString line = QStringLiteral("Trap queue overflow over: %1 traps dropped since %2")
                           .arg(overflowDropped_)
                           .arg(overflowSince_);
  SnmpLog::WriteErrLine(line);
  status(line, true);
  if (!device.isEmpty()) {
    overflowsDue_.push_back(OverflowRow{device, overflowDropped_});
    if (!draining_ && !slice_.isActive()) slice_.start(kGatherMs);
  }
  overflowDropped_ = 0;
  overflowByDevice_.clear();
}

// One row per overflow, opened and closed at once: it is over, and a later overflow
// opens a row of its own.
void TrapDispatch::recordOverflow() {
  std::vector<OverflowRow> due;
  due.swap(overflowsDue_);
  for (const OverflowRow& o : due) {
    const TrsPtr trs = gTrsInfos().Item(o.TrsIndex);
    if (!trs) continue;
    const QString count = QString::number(o.Dropped);
    engine_.OnTrapAlarm(trs, AlarmRecorder::kTrapsDroppedOid, QString(), count, kTrapsDroppedState);
    engine_.OnTrapAlarm(trs, AlarmRecorder::kTrapsDroppedOid, QString(), count, 1);
  }
}

void TrapDispatch::Drain() { drainSlice(-1); }

void TrapDispatch::drainSlice(qint64 budgetMs) {
  if (draining_ || (pending_.empty() && overflowsDue_.empty())) return;
  draining_ = true;
  AlarmRecorder& recorder = engine_.Alarms();
  DbConnection& conn = gADO().Connection();
  QElapsedTimer spent;
  spent.start();
  {
    recorder.BeginBatch();
    SliceTransaction transaction;
    // Each device's state is folded from its rows once for the slice, not once a trap.
    AlarmTableStore& tables = engine_.alarmTables();
    tables.DeferStates();
    while (!pending_.empty() && (budgetMs < 0 || spent.elapsed() < budgetMs)) {
      Arrival a = std::move(pending_.front());
      pending_.pop_front();
      cSnmpMessage msg = unpack(a.Message);
      SliceUnit unit(conn);
      if (a.V2)
        handleTrapV2(msg);
      else
        handleTrap(msg);
    }
    if (!overflowsDue_.empty()) {
      SliceUnit unit(conn);
      recordOverflow();
    }
    for (const TrsPtr& trs : tables.TakeDeferred()) {
      SliceUnit unit(conn);
      guarded([&] { tables.CalcTrsAlarmState(trs); });
    }
    bool stored = recorder.StoreBatch();
    if (stored)
      stored = transaction.Commit();
    else
      transaction.RollBack();
    recorder.EndBatch(stored);
    if (stored) emit Stored(handled_);
  }
  draining_ = false;
  // A backlog goes on at once.
  if (!pending_.empty()) slice_.start(0);
}

// ---------------------------------------------------------------- the two handlers

void TrapDispatch::HandleTrap(const cSnmpMessage& msg) {
  cSnmpMessage own(msg);
  handleTrap(own);
}

void TrapDispatch::HandleTrapV2(const cSnmpMessage& msg) { handleTrapV2(msg); }

void TrapDispatch::handleTrap(cSnmpMessage& msg) {
  try {
    if (IsHecDebugTrap(msg)) return;
    const std::vector<TrsPtr> candidates = TrapCandidates(msg);
    if (candidates.size() > 1) {
      ambiguous("ambiguous", msg, described(msg), candidates);
      return;
    }
    if (candidates.empty()) {
      HandleUnknownTrapSource(msg);
      dropped("no device", msg.RemoteIP,
              QStringLiteral("Trap dropped: ") + described(msg) + QStringLiteral(": no device matches"));
      return;
    }
    const TrsPtr& trs = candidates.front();
    if (!IsTrapSenderOf(*trs, msg.RemoteIP)) {
      refuse(trs, msg);
      return;
    }
    MaximizeMainOnTrap();
    trs->IsSnmpTimerOut = false;
    switch (msg.GenericTrap) {
      case 2:
      case 3:
        if (!trs->IsHe() && !trs->HEIP.isEmpty()) {
          const auto he = trs->ParentHEInfo();
          const auto dir = he ? he->DirInfo() : nullptr;
          if (dir && dir->DirType != 5 && options_.SendChkTrsInfo) options_.SendChkTrsInfo(trs);
        }
        break;
      case 6: DispatchEnterpriseTrap(trs, msg); break;
      default: break;
    }
    ++handled_;
  } catch (const RaisedError& e) {
    failedTrap(msg, described(msg), e.Description);
  } catch (const std::exception& e) {
    failedTrap(msg, described(msg), QString::fromLocal8Bit(e.what()));
  }
}

void TrapDispatch::handleTrapV2(const cSnmpMessage& msg) {
  try {
    const std::vector<TrsPtr> candidates = TrapV2Candidates(msg);
    if (candidates.size() > 1) {
      ambiguous("ambiguous v2", msg, describedV2(msg, GetTrapV2Oid(msg)), candidates);
      return;
    }
    if (candidates.empty()) {
      dropped("no device v2", msg.RemoteIP, QStringLiteral("Trap dropped: ") + describedV2(msg, GetTrapV2Oid(msg)) +
                                QStringLiteral(": no device matches"));
      return;
    }
    const TrsPtr& trs = candidates.front();
    MaximizeMainOnTrap();
    trs->IsSnmpTimerOut = false;
    DispatchTrapV2(trs, msg);
    ++handled_;
  } catch (const RaisedError& e) {
    failedTrap(msg, describedV2(msg, GetTrapV2Oid(msg)), e.Description);
  } catch (const std::exception& e) {
    failedTrap(msg, describedV2(msg, GetTrapV2Oid(msg)), QString::fromLocal8Bit(e.what()));
  }
}

void TrapDispatch::failedTrap(const cSnmpMessage& msg, const QString& what, const QString& why) {
  status(QStringLiteral("Found A Trap Error: ") + why, true);
  dropped("failed", msg.RemoteIP, QStringLiteral("Trap dropped: ") + what + QStringLiteral(": its handling failed: ") + why);
}

bool TrapDispatch::IsHecDebugTrap(const cSnmpMessage& msg) {
  if (msg.GenericTrap != 6) return false;
  if (msg.Enterprise != QLatin1String(kHecDebug) && msg.Enterprise != QLatin1String(kHechDebug)) return false;
  emit HecDebugTrap(msg);
  return true;
}

// ---------------------------------------------------------------- the sender

std::vector<TrsPtr> TrapDispatch::devicesByHost(const QString& host) {
  if (host.isEmpty()) return {};
  std::vector<TrsPtr> out;
  const auto live = [&](const std::vector<std::weak_ptr<cTrsInfo>>& list) {
    out.clear();
    for (const auto& w : list) {
      TrsPtr t = w.lock();
      if (!t || gTrsInfos().Item(t->TrsIndex) != t || hostOf(t->IpAddress()) != host) return false;
      out.push_back(std::move(t));
    }
    return !out.empty();
  };
  // A changed collection rebuilds the index; so does a miss or a stale entry, at most
  // once a second (an address edited in place keeps the count).
  const bool changed = byHostCount_ != gTrsInfos().Count();
  if (!changed)
    if (const auto it = byHost_.constFind(host); it != byHost_.constEnd() && live(*it)) return out;
  if (!changed && byHostBuilt_.isValid() && byHostBuilt_.elapsed() < 1000 && !byHost_.contains(host)) return {};
  byHost_.clear();
  for (const auto& t : gTrsInfos()) {
    const QString h = hostOf(t->IpAddress());
    if (!h.isEmpty()) byHost_[h].push_back(t);
  }
  byHostCount_ = gTrsInfos().Count();
  byHostBuilt_.start();
  if (const auto it = byHost_.constFind(host); it != byHost_.constEnd() && live(*it)) return out;
  return {};
}

std::vector<TrsPtr> TrapDispatch::TrapCandidates(const cSnmpMessage& msg) {
  const auto one = [](const TrsPtr& t) { return t ? std::vector<TrsPtr>{t} : std::vector<TrsPtr>{}; };
  const QString c = communityKey(msg.Community);
  // A community that is a device key of the MAC form decides, found or not. Head-ends
  // relay with the bare twelve digits as well as with the key's "0X".
  if (IsMacHex(c)) {
    if (TrsPtr t = gTrsInfos().Item(c)) return {t};
    return one(c.size() == 12 ? gTrsInfos().Item(QStringLiteral("0X") + c) : nullptr);
  }
  // Six raw octets may be a MAC; when no device has it, they were a community after
  // all and the later rules still find the sender.
  if (IsMacHex(msg.Community) &&
      textOfHex(msg.Community) != (options_.DefaultCommunity ? options_.DefaultCommunity() : QString()))
    if (TrsPtr t = gTrsInfos().Item(QStringLiteral("0X") + msg.Community)) return {t};
  // The devices on the agent's host. A device on a port of its own keeps its port in
  // its address, which the agent address never carries.
  const std::vector<TrsPtr> onHost = devicesByHost(msg.IpInTrap);
  const auto sameMac = [](const cTrsInfo& t, const QString& mac) {
    const QString held = macDigits(t.MacAddress);
    return !held.isEmpty() && held == macDigits(mac);
  };
  // A binding holding a MAC: the key itself, or the six octets of a physical address.
  // Another device on the agent's host with that MAC is the same agent too.
  QString mac;
  for (const auto& v : *msg.Variables)
    if (IsMacHex(v->Value)) {
      if (mac.isEmpty()) mac = v->Value;
      TrsPtr t = gTrsInfos().Item(v->Value);
      if (!t && v->Value.size() == 12) t = gTrsInfos().Item(QStringLiteral("0X") + v->Value);
      if (!t) continue;
      std::vector<TrsPtr> found{t};
      for (const TrsPtr& o : onHost)
        if (o != t && sameMac(*o, v->Value)) found.push_back(o);
      return found;
    }
  if (onHost.size() <= 1) return onHost;
  // Several devices behind one agent address: the MAC the trap carries, then the tree
  // it comes from, tell them apart where they can.
  std::vector<TrsPtr> left = onHost;
  const auto narrow = [&left](const auto& keep) {
    std::vector<TrsPtr> kept;
    for (const TrsPtr& t : left)
      if (keep(*t)) kept.push_back(t);
    if (!kept.empty()) left = std::move(kept);
  };
  if (!mac.isEmpty()) narrow([&](const cTrsInfo& t) { return sameMac(t, mac); });
  if (const qint32 family = AnswerHandling::GetOidMibType(msg.Enterprise); family != 0 && left.size() > 1)
    narrow([family](const cTrsInfo& t) { return t.MIBType == family; });
  return left;
}

TrsPtr TrapDispatch::GetTrsOfTrap(const cSnmpMessage& msg) {
  const std::vector<TrsPtr> c = TrapCandidates(msg);
  return c.size() == 1 ? c.front() : nullptr;
}

std::vector<TrsPtr> TrapDispatch::TrapV2Candidates(const cSnmpMessage& msg) { return devicesByHost(msg.RemoteIP); }

TrsPtr TrapDispatch::FindTrsByIp(const cSnmpMessage& msg) {
  const std::vector<TrsPtr> c = TrapV2Candidates(msg);
  return c.size() == 1 ? c.front() : nullptr;
}

bool TrapDispatch::IsTrapSenderOf(const cTrsInfo& Trs, const QString& senderAddress) {
  if (senderAddress.isEmpty()) return false;
  if (hostOf(Trs.IpAddress()) == senderAddress) return true;
  if (!Trs.HEIP.isEmpty() && hostOf(Trs.HEIP) == senderAddress) return true;
  if (const auto he = Trs.ParentHEInfo(); he && hostOf(he->HEIP) == senderAddress) return true;
  if (const auto he = Trs.ToHEInfo(); he && hostOf(he->HEIP) == senderAddress) return true;
  return false;
}

bool TrapDispatch::RefusalLog::Due(const QString& key, qint64 now) {
  if (const auto it = logged_.find(key); it != logged_.end()) {
    if (now - it.value() < kRefusedLogEveryMs) return false;
    it.value() = now;
    return true;
  }
  if (logged_.size() >= kKept && (purgedAt_ < 0 || now - purgedAt_ >= 1000)) {
    // Those not refused for a minute are forgotten, at most once a second.
    purgedAt_ = now;
    for (auto it = logged_.begin(); it != logged_.end();)
      it = now - it.value() >= kRefusedLogEveryMs ? logged_.erase(it) : std::next(it);
  }
  if (logged_.size() >= kKept) {
    ++Unkept;
    return false;
  }
  logged_.insert(key, now);
  return true;
}

// One line a minute for each sender (or device), and one a minute for all those
// beyond the kept ones together.
void TrapDispatch::logRefusal(const QString& key, const QString& line) {
  const qint64 now = clock_.elapsed();
  if (refusedLogged_.Due(key, now)) {
    SnmpLog::WriteErrLine(line);
    status(line, false);
    return;
  }
  RefusalLog& log = refusedLogged_;
  if (log.Unkept == 0 || (log.UnkeptLoggedAt >= 0 && now - log.UnkeptLoggedAt < kRefusedLogEveryMs)) return;
  const QString more = QStringLiteral("Trap refused: %1 more traps of senders beyond the %2 logged in the last minute")
                           .arg(log.Unkept)
                           .arg(RefusalLog::kKept);
  log.Unkept = 0;
  log.UnkeptLoggedAt = now;
  SnmpLog::WriteErrLine(more);
  status(more, false);
}

void TrapDispatch::dropped(const char* reason, const QString& sender, const QString& line) {
  engine_.CountSnmpEvent(SnmpEngine::kDroppedTrap);
  logRefusal(QLatin1String(reason) + QLatin1Char(' ') + sender, line);
}

void TrapDispatch::ambiguous(const char* reason, const cSnmpMessage& msg, const QString& what,
                             const std::vector<TrsPtr>& candidates) {
  ++refused_;
  engine_.CountSnmpEvent(SnmpEngine::kDroppedTrap);
  logRefusal(QLatin1String(reason) + QLatin1Char(' ') + msg.RemoteIP,
             QStringLiteral("Trap refused: ") + what + QStringLiteral(" matches the devices ") + keysOf(candidates) +
                 QStringLiteral(", which it does not tell apart: filed on none"));
}

void TrapDispatch::refuse(const TrsPtr& Trs, const cSnmpMessage& msg) {
  ++refused_;
  engine_.CountSnmpEvent(SnmpEngine::kDroppedTrap);
  const QString sender = msg.RemoteIP + QLatin1Char(':') + QString::number(msg.RemotePort);
  logRefusal(msg.RemoteIP, QStringLiteral("Trap refused: from ") + sender + QStringLiteral(" for device ") +
                               Trs->TrsIndex + QStringLiteral(", which is neither its address nor its head-end's"));
}

bool TrapDispatch::knownObject(const TrsPtr& Trs, const TrapAlarmInfo& info) {
  if (gMIBInfos().Item(info.MibOid)) return true;
  dropped("unknown object", Trs->TrsIndex,
          QStringLiteral("Trap dropped: device %1 reported an alarm of %2, which the dictionary lacks")
              .arg(Trs->TrsIndex, info.MibOid.isEmpty() ? QStringLiteral("no object") : info.MibOid));
  return false;
}

bool TrapDispatch::stateInRange(const TrsPtr& Trs, const TrapAlarmInfo& info) {
  if (info.AlarmState >= kFirstAlarmState && info.AlarmState <= kLastAlarmState) return true;
  ++refused_;
  engine_.CountSnmpEvent(SnmpEngine::kDroppedTrap);
  logRefusal(QStringLiteral("state %1 of ").arg(info.AlarmState) + Trs->TrsIndex,
             QStringLiteral("Trap refused: device %1 reported the alarm state %2 for %3.%4, which is none of the "
                            "states %5 to %6")
                 .arg(Trs->TrsIndex)
                 .arg(info.AlarmState)
                 .arg(info.MibOid, info.MibIndex)
                 .arg(kFirstAlarmState)
                 .arg(kLastAlarmState));
  return false;
}

void TrapDispatch::HandleUnknownTrapSource(const cSnmpMessage& msg) {
  if (IsMacHex(communityKey(msg.Community))) {
    if (options_.DetectByTrap && options_.DetectByTrap()) CheckNewHeSource(msg);
    return;
  }
  if (msg.GenericTrap == 3) emit HELinkUp(msg.RemoteIP + QLatin1Char(':') + QString::number(msg.RemotePort));
}

void TrapDispatch::CheckNewHeSource(const cSnmpMessage& msg) {
  // A head-end typed without its port is the one on port 161.
  std::shared_ptr<cHeInfo> he;
  for (const auto& h : gHEInfos().Snapshot())
    if (KeyNamesEndpoint(h->HEIP, msg.RemoteIP, msg.RemotePort)) {
      he = h;
      break;
    }
  if (!he) {
    emit HELinkUp(msg.RemoteIP + QLatin1Char(':') + QString::number(msg.RemotePort));
    return;
  }
  if (options_.RefreshHe) options_.RefreshHe(he);
}

void TrapDispatch::MaximizeMainOnTrap() {
  if (options_.MaximizeOnTrap && options_.MaximizeOnTrap() && options_.MaximizeMain) options_.MaximizeMain();
}

// ---------------------------------------------------------------- dispatch

void TrapDispatch::unknownTrap(const TrsPtr& Trs, const cSnmpMessage& msg) {
  status(QStringLiteral("Unknown Trap! Enterprise = ") + msg.Enterprise + QStringLiteral(",SpecificTrap = ") +
             QString::number(msg.SpecificTrap),
         true);
  dropped("unknown trap", msg.RemoteIP,
          QStringLiteral("Trap dropped: ") + described(msg) + QStringLiteral(" of device ") + Trs->TrsIndex +
              QStringLiteral(": its enterprise and specific number are not handled"));
}

void TrapDispatch::configChanged(const TrsPtr& Trs) {
  status(LangText(11) + Trs->TrsIndex + LangText(14), true);
  emit ConfigChanged(Trs);
  if (auto* steps = StationContext::Current().Get<RegistrationSteps>())
    steps->Rereg(*Trs);
  else
    engine_.TrsRegRequest(Trs, true);
}

void TrapDispatch::DispatchEnterpriseTrap(const TrsPtr& Trs, cSnmpMessage& msg) {
  const QString& e = msg.Enterprise;
  const qint32 n = msg.SpecificTrap;
  const auto askHeadEnd = [&] {
    if (options_.SendChkTrsInfo) options_.SendChkTrsInfo(Trs);
  };
  if (e == QLatin1String(kScteTrapEnterprise)) {
    if (n == 5)
      HandleScteAlarmTrap(Trs, *msg.Variables);
    else
      unknownTrap(Trs, msg);
    askHeadEnd();
  } else if (e == QLatin1String(kNscrtvRoot) || e == QLatin1String(kScteRoot)) {
    switch (n) {
      case 0: break;
      case 1: HandleHmsAlarmTrap(Trs, *msg.Variables); break;
      case 2: askHeadEnd(); break;
      default: unknownTrap(Trs, msg); break;
    }
  } else if (e == QLatin1String(kEntityNotifications)) {
    if (n == 1)
      configChanged(Trs);
    else
      unknownTrap(Trs, msg);
  } else if (e == QLatin1String(kValueReport)) {
    msg.Tag = TagText(RequestPurpose::Refresh);
    engine_.answers().ProcessResponseVars(Trs, msg);
  } else if (e != QLatin1String(kReportIgnored1) && e != QLatin1String(kReportIgnored2)) {
    dropped("unknown enterprise", msg.RemoteIP,
            QStringLiteral("Trap dropped: ") + described(msg) + QStringLiteral(" of device ") + Trs->TrsIndex +
                QStringLiteral(": its enterprise is not handled"));
  }
  // The two other NSCRTV report enterprises carry nothing the station keeps.
}

QString TrapDispatch::GetTrapV2Oid(const cSnmpMessage& msg) {
  const QString wanted = cOidMib().snmpV2TrapOid() + QStringLiteral(".0");
  for (const auto& v : *msg.Variables)
    if (v->OID == wanted) return v->Value;
  return QString();
}

void TrapDispatch::DispatchTrapV2(const TrsPtr& Trs, const cSnmpMessage& msg) {
  const cOidMib mib(Trs->MIBType);
  const QString o = GetTrapV2Oid(msg);
  if (o == mib.TrapV2Scte())
    HandleTrapV2Alarm(Trs, *msg.Variables);
  else if (o == mib.TrapV2ConfigChanged())
    configChanged(Trs);
  else
    unknownTrap(Trs, msg);
}

// ---------------------------------------------------------------- the alarm traps

void TrapDispatch::queueFreshReading(const TrsPtr& Trs, const TrapAlarmInfo& info) {
  // In a flood of alarm traps the readings would queue far faster than the device is
  // read: past this many waiting on-demand reads a new one would come long after newer
  // traps of the parameter, and the queue (and each purge of it) would grow without
  // bound. The trap itself is still stored.
  if (const EngineTransport* t = engine_.GetManagerOfTrs(*Trs); t && t->BufferCount(1) >= kFreshReadingsWaiting)
    return;
  engine_.SendTrsSnmp(Trs->TrsIndex, info.MibOid + QLatin1Char('.') + info.MibIndex, QString(), QString(),
                      SnmpPdu::kGet, 1, RequestPurpose::Device);
}

// Steps 5 to 7 of every alarm trap: the state cell stored, announced, the alarm recorded.
void TrapDispatch::storeAndAnnounce(const TrsPtr& Trs, const TrapAlarmInfo& info, qint32 mibType,
                                    bool announceValue) {
  const AlarmTableCell cell = MakeAlarmStateCell(info, mibType);
  const QString state = QString::number(info.AlarmState);
  engine_.alarmTables().SaveAlarmTableVar(Trs, cell, state);
  if (announceValue) queueFreshReading(Trs, info);
  emit UpDatePrpValue(Trs, cell.EntryName, cell.MibOid, cell.MibIndex, state, 0);
  if (announceValue) emit UpDateEvalue(Trs, cell.MibOid, cell.MibIndex, info.EValue);
  engine_.OnTrapAlarm(Trs, info.MibOid, info.MibIndex, info.EValue, info.AlarmState);
}

void TrapDispatch::HandleScteAlarmTrap(const TrsPtr& Trs, const cSnmpVariableS& Variables) {
  const qint32 family = familyOf(*Trs, QString::fromLatin1(kScteRoot));
  if (engine_.AlertBeep) engine_.AlertBeep(QStringLiteral("OIDAlarm"));
  const TrapAlarmInfo info = DecodeScteAlarmVars(Variables, family);
  if (!knownObject(Trs, info) || !stateInRange(Trs, info)) return;
  queueFreshReading(Trs, info);
  storeAndAnnounce(Trs, info, family, false);
  emit UpDateTrsState(Trs);
}

void TrapDispatch::HandleHmsAlarmTrap(const TrsPtr& Trs, const cSnmpVariableS& Variables) {
  const qint32 family = familyOf(*Trs, QString());
  if (engine_.AlertBeep) engine_.AlertBeep(QStringLiteral("OIDAlarm"));
  const TrapAlarmInfo info = DecodeHmsAlarmVars(Variables, family);
  if (!info.IsValid) {
    dropped("no alarm log", Trs->TrsIndex,
            QStringLiteral("Trap dropped: the alarm trap of device %1 carries no alarm-log information").arg(Trs->TrsIndex));
    return;
  }
  if (!knownObject(Trs, info) || !stateInRange(Trs, info)) return;
  const cOidMib mib(family);
  engine_.answers().ProcessScalarVar(Trs, mib.NeStatus() + QStringLiteral(".0"), info.NeStatusText, RequestPurpose::Other);
  if (info.IsCurrentValue) {
    engine_.alarmTables().SaveAlarmTableVar(Trs, MakeAlarmStateCell(info, family), QString::number(info.AlarmState));
    engine_.answers().ProcessScalarVar(Trs, info.MibOid + QLatin1Char('.') + info.MibIndex, info.EValue, RequestPurpose::Other);
    return;
  }
  storeAndAnnounce(Trs, info, family, true);
}

void TrapDispatch::HandleTrapV2Alarm(const TrsPtr& Trs, const cSnmpVariableS& Variables) {
  const qint32 family = familyOf(*Trs, QString::fromLatin1(kScteRoot));
  if (engine_.AlertBeep) engine_.AlertBeep(QStringLiteral("OIDAlarm"));
  const TrapAlarmInfo info = DecodeScteAlarmVars(Variables, family);
  if (!knownObject(Trs, info) || info.MibOid == cOidMib(family).TrapV2CcorModelAddRemove() || !stateInRange(Trs, info))
    return;
  emit UpDateEvalue(Trs, info.MibOid, info.MibIndex, info.EValue);
  Trs->SaveTrsVariable(info.MibOid, info.MibIndex, info.EValue);
  storeAndAnnounce(Trs, info, family, false);
  emit UpDateTrsState(Trs);
}

// ---------------------------------------------------------------- decoders

TrapAlarmInfo TrapDispatch::DecodeScteAlarmVars(const cSnmpVariableS& Variables, qint32 mibType) {
  TrapAlarmInfo info;
  const QString alarmText = cOidMib(mibType).AlarmText();
  const QString columns = QString::fromLatin1(kScteAlarmColumns);
  for (const auto& v : Variables) {
    QString p;
    try {
      p = GetOidParent(v->OID);
    } catch (const RaisedError&) {
      continue;
    }
    if (p == columns + QLatin1Char('2')) {
      const OidParts parts = SplitOid(v->Value);
      info.MibOid = parts.ObjectOid;
      info.MibIndex = parts.Instance;
      info.IsTableColumn = parts.IsTable;
      info.IsValid = true;
    } else if (p == columns + QLatin1Char('3')) {
      info.EValue = v->Value;
    } else if (p == columns + QLatin1Char('4')) {
      info.AlarmState = stateNumber(v->Value);
    } else if (p == alarmText) {
      info.IsCurrentValue = holdsCurrentValue(v->Value);
    }
  }
  info.NeStatusText = QStringLiteral("1");
  return info;
}

TrapAlarmInfo TrapDispatch::DecodeHmsAlarmVars(const cSnmpVariableS& Variables, qint32 mibType) {
  TrapAlarmInfo info;
  const cOidMib mib(mibType);
  const QString logInfo = mib.AlarmLogInfomationID();
  const QString alarmText = mib.AlarmText();
  for (const auto& v : Variables) {
    QString p;
    try {
      p = GetOidParent(v->OID);
    } catch (const RaisedError&) {
      continue;
    }
    if (p == logInfo) {
      const QString h = v->Value.toUpper();
      info.AlarmState = static_cast<qint16>(hexNumber(h, 9));
      info.NeStatusText = logOctets(h, 11, 1).toHex().toUpper();
      info.EValue = GetAlarmValueFromSnmp(h);
      const OidParts parts = SplitOid(DecodeAlarmLogOid(h));
      info.MibOid = parts.ObjectOid;
      info.MibIndex = parts.Instance;
      info.IsTableColumn = parts.IsTable;
      info.IsValid = true;
    } else if (p == alarmText) {
      info.IsCurrentValue = holdsCurrentValue(v->Value);
    }
  }
  return info;
}

QString TrapDispatch::GetAlarmValueFromSnmp(const QString& AlarmLogHEX) {
  const QString h = AlarmLogHEX.toUpper();
  const qint32 n = hexNumber(h, 15);
  const qint32 length = hexNumber(h, 2 * n + 19);
  if (h.size() < 2 * n + 20 + 2 * length)
    throw RaisedError(kErrTypeMismatch, QStringLiteral("TrapDispatch"),
                      QStringLiteral("Alarm log information too short: ") + h);
  return DecodeInteger(HexToBytes(h.right(2 * length)));
}

QString TrapDispatch::DecodeAlarmLogOid(const QString& AlarmLogHEX) {
  const QString h = AlarmLogHEX.toUpper();
  const qint32 n = hexNumber(h, 15);
  return DecodeOid(logOctets(h, 17, n));
}

AlarmTableCell TrapDispatch::MakeAlarmStateCell(const TrapAlarmInfo& info, qint32 mibType) {
  const cOidMib mib(mibType);
  AlarmTableCell cell;
  cell.MibOid = info.MibOid;
  cell.MibIndex = info.MibIndex;
  bool ok = false;
  const double value = info.EValue.trimmed().toDouble(&ok);
  // A value that is no number names no alarm value; the state is still kept.
  cell.DscAlarmValue = ok && std::fabs(value) < 2147483647.0 ? static_cast<qint32>(std::lround(value)) : 0;
  cell.AllLines = info.IsCurrentValue;
  const cMIBInfo* entry = gMIBInfos().Item(info.MibOid);
  if (entry && entry->DataType == 128) {
    cell.EntryName = 12;
    cell.EntryOid = mib.discreteAlarmState();
  } else {
    cell.EntryName = 3;
    cell.EntryOid = mib.analogAlarmState();
  }
  return cell;
}
