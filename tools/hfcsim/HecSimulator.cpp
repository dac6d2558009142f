#include "HecSimulator.h"
#include "TrapEncoding.h"

#include "modPublicFunction.h"
#include "modSnmpPack.h"
#include "modSnmpUNPack.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonArray>
#include <QNetworkDatagram>
#include <algorithm>
#include <cstdio>

namespace {

constexpr qint32 kGet = 160, kGetNext = 161, kResponse = 162, kSet = 163;
constexpr qint32 kInteger = 2, kOctets = 4, kNull = 5, kOid = 6, kIpAddress = 64, kTimeTicks = 67;
constexpr qint32 kNoSuchName = 2, kBadValue = 3;
constexpr int kRelayTimeoutMs = 2000;
constexpr int kPollMs = 1000;
constexpr int kMissedPollsOffline = 3;
const QString kRoot = QStringLiteral("1.3.6.1.4.1.17409.1.88");
const QString kHechRoot = QStringLiteral("1.3.6.1.4.1.17409.1.89");
const QString kDebugMode = kRoot + ".6.1.3.0";
const QString kSnmpMessages = kRoot + ".6.1.4.0";
const QString kMacMessages = kRoot + ".6.1.5.0";
const QString kUnicastTest = kRoot + ".4.8.0";
const QString kCarrierTest = kRoot + ".4.9.0";
const QString kTrsEntry = kRoot + ".3.12.0";
const QString kTrsDelete = kRoot + ".3.9.0";
const QString kClearCounters = kRoot + ".5.5.0";
constexpr int kDebugTrapMs = 500;
// Debug mode falls back to off when the station stops asserting it.
constexpr int kDebugHoldMs = 15000;

QString octets(const QString& text) { return BytesToHex(text.toUtf8()); }

cSnmpVariablePtr copyOf(const cSnmpVariable& v) { return std::make_shared<cSnmpVariable>(v); }

}  // namespace

HecSimulator::HecSimulator(const QJsonObject& config, QObject* parent)
    : QObject(parent), Config(config) {
  Address = config.value("address").toString();
  Port = static_cast<quint16>(config.value("port").toInt());
  Community = config.value("community").toString();
  Hech = config.value("hech").toBool(false);
  WriteCommunity = config.value("writeCommunity").toString();
  for (const QJsonValue& v : config.value("transponders").toArray()) {
    const QJsonObject o = v.toObject();
    Transponder t;
    t.Row = o.value("row").toInt();
    t.Name = o.value("name").toString();
    t.MacHex = o.value("mac").toString().toUpper();
    if (t.MacHex.startsWith(QLatin1String("0X"))) t.MacHex = t.MacHex.mid(2);
    t.Address = o.value("address").toString();
    t.Port = static_cast<quint16>(o.value("port").toInt());
    t.Community = o.value("community").toString();
    t.WriteCommunity = o.value("writeCommunity").toString();
    t.StatusOid = o.value("statusOid").toString();
    t.Online = o.value("online").toBool(true);
    Transponders.push_back(t);
  }
  agent.SendEnable = true;
  agent.BindAddress = Address;
  connect(&agent, &Agent::Receive, this, &HecSimulator::onReceive);
  connect(&Upstream, &QUdpSocket::readyRead, this, &HecSimulator::onRelayReadable);
  connect(&PollTimer, &QTimer::timeout, this, &HecSimulator::onPoll);
  connect(&ExpireTimer, &QTimer::timeout, this, &HecSimulator::onExpire);
  connect(&DebugTimer, &QTimer::timeout, this, &HecSimulator::onDebugTick);
  TrapTarget = config.value("trap").toString();
  if (Hech) readHechConfig(config);
}

bool HecSimulator::Start(QString* error) {
  QString failure;
  const auto onError = connect(&agent, &Agent::Error, this,
                               [&failure](qint32, const QString& description, const QString&) {
                                 failure = description;
                               });
  agent.OpenCommunication(Port);
  disconnect(onError);
  if (!failure.isEmpty() || agent.BoundPort() == 0) {
    if (error) *error = QStringLiteral("cannot bind %1:%2: %3").arg(Address).arg(Port).arg(failure);
    return false;
  }
  if (!Upstream.bind(QHostAddress(Address), 0)) {
    if (error) *error = QStringLiteral("cannot bind the relay socket: ") + Upstream.errorString();
    return false;
  }
  Up.start();
  PollTimer.start(kPollMs);
  ExpireTimer.start(100);
  DebugTimer.start(kDebugTrapMs);
  onPoll();
  sendLinkUp();
  return true;
}

void HecSimulator::sendLinkUp() {
  const QString target = Config.value("trap").toString();
  const int colon = target.lastIndexOf(QLatin1Char(':'));
  if (colon <= 0) return;
  cSnmpMessage& m = agent.Message;
  m = cSnmpMessage();
  m.SnmpCommandType = 164;
  m.Community = StringToHex(Community);
  m.Enterprise = Hech ? kHechRoot : kRoot;
  m.IpInTrap = Address;
  m.GenericTrap = 3;
  m.SpecificTrap = 0;
  m.RemoteIP = target.left(colon);
  m.RemotePort = target.mid(colon + 1).toInt();
  auto ifIndex = std::make_shared<cSnmpVariable>();
  ifIndex->OID = QStringLiteral("1.3.6.1.2.1.2.2.1.1.1");
  ifIndex->Syntax = kInteger;
  ifIndex->Value = QStringLiteral("1");
  m.Variables->Add(ifIndex);
  agent.Send();
}

void HecSimulator::readLive() {
  if (LivePath.isEmpty()) return;
  QFile f(LivePath);
  if (!f.open(QIODevice::ReadOnly)) return;
  const QJsonObject now = QJsonDocument::fromJson(f.readAll()).object();
  for (const char* key : {"name", "serial", "segment", "segmentMask"})
    if (now.contains(QLatin1String(key))) Config[QLatin1String(key)] = now.value(QLatin1String(key));
}

qint32 HecSimulator::nextId() {
  LastId = LastId >= 0x7FFFFFF ? 1 : LastId + 1;
  return LastId;
}

HecSimulator::OidKey HecSimulator::keyOf(const QString& oid) {
  OidKey key;
  for (const QString& part : oid.split(QLatin1Char('.'), Qt::SkipEmptyParts)) {
    bool ok = false;
    const uint arc = part.toUInt(&ok);
    if (!ok) return {};
    key.push_back(arc);
  }
  return key;
}

QString HecSimulator::textOf(const OidKey& key) {
  QStringList parts;
  for (const quint32 arc : key) parts << QString::number(arc);
  return parts.join(QLatin1Char('.'));
}

HecSimulator::Transponder* HecSimulator::byCommunity(const QString& communityHex) {
  // The station sends the MAC either as six raw octets or as its hex digits in text,
  // with or without "0X" in front.
  QString text = HexToString(communityHex).toUpper();
  if (text.startsWith(QLatin1String("0X"))) text = text.mid(2);
  for (Transponder& t : Transponders)
    if (communityHex.compare(t.MacHex, Qt::CaseInsensitive) == 0 || text == t.MacHex) return &t;
  return nullptr;
}

HecSimulator::Transponder* HecSimulator::byRow(int row) {
  for (Transponder& t : Transponders)
    if (t.Row == row) return &t;
  return nullptr;
}

std::map<HecSimulator::OidKey, HecSimulator::Object> HecSimulator::ownHechObjects() const {
  std::map<OidKey, Object> objs;
  const auto put = [&objs](const QString& oid, qint32 syntax, const QString& value,
                           bool writable = false) { objs[keyOf(oid)] = {syntax, value, writable}; };
  const QString ticks = QString::number(Up.elapsed() / 10);
  const QString name = Config.value("name").toString();
  const QString r = kHechRoot;
  put("1.3.6.1.2.1.1.1.0", kOctets, octets("HECH-200 equipment-room proxy"));
  put("1.3.6.1.2.1.1.2.0", kOid, r);
  put("1.3.6.1.2.1.1.3.0", kTimeTicks, ticks);
  put(r + ".1.1.0", kOctets, octets(name), true);
  put(r + ".1.3.0", kOctets, octets("HECH-200"));
  put(r + ".1.4.0", kOctets, octets(Config.value("serial").toString()));
  put(r + ".1.8.0", kOctets, octets("1.4.2"));
  put(r + ".1.9.0", kTimeTicks, ticks);
  put(r + ".1.10.0", kInteger, "0", true);
  for (const Transponder& t : Transponders) {
    const QString col = r + ".2.2.1.%1." + QString::number(t.Row);
    put(col.arg(1), kInteger, QString::number(t.Row));
    put(col.arg(2), kIpAddress, t.Address);
    put(col.arg(3), kOctets, t.MacHex);
    put(col.arg(4), kInteger, t.Online ? "1" : "2");
    put(col.arg(9), kOctets, t.Online ? t.Status : QStringLiteral("00"));
  }
  put(r + ".3.1.0", kIpAddress, Address, true);
  put(r + ".3.2.0", kIpAddress, "255.0.0.0", true);
  put(r + ".3.3.0", kIpAddress, "127.0.0.1", true);
  put(r + ".3.4.0", kIpAddress, Config.value("segment").toString(), true);
  put(r + ".3.5.0", kIpAddress, Config.value("segmentMask").toString(), true);
  put(r + ".3.8.0", kIpAddress, Config.value("trapIp").toString(), true);
  put(r + ".5.1.1.2.1", kInteger, "1");
  put(r + ".5.1.1.3.1", kOctets, octets("Optical receiver"));
  put(r + ".5.1.1.4.1", kInteger, "1");
  putHechDebugObjects(objs);
  for (const auto& [key, o] : Settable) objs[key] = o;
  return objs;
}

std::map<HecSimulator::OidKey, HecSimulator::Object> HecSimulator::ownObjects() const {
  if (Hech) return ownHechObjects();
  std::map<OidKey, Object> objs;
  const auto put = [&objs](const QString& oid, qint32 syntax, const QString& value,
                           bool writable = false) { objs[keyOf(oid)] = {syntax, value, writable}; };
  const QString ticks = QString::number(Up.elapsed() / 10);
  const QString name = Config.value("name").toString();
  put("1.3.6.1.2.1.1.1.0", kOctets, octets("HEC-3000 head-end controller"));
  put("1.3.6.1.2.1.1.2.0", kOid, kRoot);
  put("1.3.6.1.2.1.1.3.0", kTimeTicks, ticks);
  put("1.3.6.1.2.1.1.5.0", kOctets, octets(name));
  put("1.3.6.1.2.1.1.6.0", kOctets, octets(Config.value("location").toString()));
  // A monitoring centre lists the logical devices it stands for (ENTITY-MIB
  // entLogicalTable); each answers on its own port. The parent's logical index rides
  // as the last arc of the transport domain.
  for (const QJsonValue& e : Config.value("logicalEntities").toArray()) {
    const QJsonObject entity = e.toObject();
    const QString col = QStringLiteral("1.3.6.1.2.1.47.1.2.1.1.%1.") + QString::number(entity.value("index").toInt());
    put(col.arg(2), kOctets, octets(entity.value("descr").toString()));
    put(col.arg(3), kOid, entity.value("type").toString());
    put(col.arg(4), kOctets, octets(entity.value("community").toString()));
    put(col.arg(5), kOctets, octets(entity.value("address").toString()));
    put(col.arg(6), kOid, QStringLiteral("1.3.6.1.6.1.1.") + QString::number(entity.value("parent").toInt()));
  }
  put(kRoot + ".1.1.0", kOctets, octets(name), true);
  put(kRoot + ".1.3.0", kOctets, octets("HEC-3000"));
  put(kRoot + ".1.4.0", kOctets, octets(Config.value("serial").toString()));
  put(kRoot + ".1.8.0", kOctets, octets("2.1.0"));
  put(kRoot + ".1.10.0", kTimeTicks, ticks);
  put(kRoot + ".1.11.0", kInteger, "0", true);
  for (const Transponder& t : Transponders) {
    const QString row = QString::number(t.Row);
    const QString col = kRoot + ".2.2.1.%1." + row;
    put(col.arg(1), kInteger, row);
    put(col.arg(2), kIpAddress, t.Address);
    put(col.arg(3), kOctets, t.MacHex);
    put(col.arg(4), kInteger, t.Online ? "1" : "2");
    put(col.arg(5), kOctets, octets(t.Name));
    put(col.arg(6), kInteger, QString::number(t.UnicastSent));
    put(col.arg(7), kInteger, QString::number(t.UnicastAnswered));
    put(col.arg(8), kInteger, QString::number(t.CarrierSent));
    put(col.arg(9), kInteger, QString::number(t.CarrierReceived));
    put(col.arg(10), kInteger, QString::number(100 + t.Row));
    put(col.arg(11), kOctets, octets(QString::number(t.Port)), true);
    put(col.arg(12), kOctets, t.Online ? t.Status : QStringLiteral("00"));
  }
  put(kRoot + ".3.1.0", kIpAddress, Address, true);
  put(kRoot + ".3.2.0", kIpAddress, "255.0.0.0", true);
  put(kRoot + ".3.3.0", kIpAddress, "127.0.0.1", true);
  put(kRoot + ".3.4.0", kIpAddress, Config.value("segment").toString(), true);
  put(kRoot + ".3.5.0", kIpAddress, Config.value("segmentMask").toString(), true);
  put(kRoot + ".3.8.0", kIpAddress, Config.value("trapIp").toString(), true);
  put(kRoot + ".3.9.0", kInteger, "-1", true);
  put(kRoot + ".3.12.0", kOctets, "0000000000000000", true);
  put(kRoot + ".4.1.0", kInteger, "6500", true);  // up frequency, 10 kHz units
  put(kRoot + ".4.2.0", kInteger, "86000", true);  // down frequency
  put(kRoot + ".4.3.0", kInteger, "0", true);
  put(kRoot + ".4.8.0", kInteger, "-1", true);
  put(kRoot + ".4.9.0", kInteger, "-1", true);
  put(kRoot + ".4.10.0", kInteger, "0", true);
  put(kRoot + ".5.1.0", kInteger, QString::number(SnmpCounted));
  put(kRoot + ".5.2.0", kInteger, QString::number(SnmpLost));
  put(kRoot + ".5.3.0", kInteger, QString::number(MacCounted));
  put(kRoot + ".5.4.0", kInteger, QString::number(MacLost));
  put(kClearCounters, kInteger, "0", true);
  put(kDebugMode, kInteger, "0", true);
  put(kSnmpMessages, kInteger, "1", true);
  put(kMacMessages, kInteger, "1", true);
  // The RF tester the head-end names, when its configuration gives one.
  const QJsonObject tester = Config.value("rfTester").toObject();
  put(kRoot + ".7.1.0", kIpAddress, tester.value("address").toString("0.0.0.0"), true);
  put(kRoot + ".7.2.0", kInteger, QString::number(tester.value("port").toInt(161)), true);
  put(kRoot + ".7.3.0", kOctets, octets(tester.value("community").toString("public")), true);
  for (const auto& [key, o] : Settable)
    if (objs.count(key)) objs[key] = o;  // a deleted row's cells go with it
  return objs;
}

void HecSimulator::onReceive() {
  const cSnmpMessage request = agent.Message;
  if (request.SnmpCommandType != kGet && request.SnmpCommandType != kGetNext &&
      request.SnmpCommandType != kSet)
    return;
  const QString community = HexToString(request.Community);
  ++SnmpCounted;
  if (community == Community || community == WriteCommunity) {
    answerOwn(request);
  } else if (Transponder* t = byCommunity(request.Community)) {
    if (t->Online)
      relay(*t, request);
    else
      replyError(request, kOffline, 0);
  }
  // Any other community gets no answer, as from a real agent.
}

void HecSimulator::answerOwn(const cSnmpMessage& request) {
  readLive();
  const std::map<OidKey, Object> objs = ownObjects();
  cSnmpMessage answer = request;
  answer.Variables = std::make_shared<cSnmpVariableS>();
  int position = 0;
  for (const cSnmpVariablePtr& v : *request.Variables) {
    ++position;
    const OidKey key = keyOf(v->OID);
    auto out = copyOf(*v);
    if (request.SnmpCommandType == kGetNext) {
      const auto it = objs.upper_bound(key);
      if (key.empty() || it == objs.end()) return replyError(request, kNoSuchName, position);
      out->OID = textOf(it->first);
      out->Syntax = it->second.Syntax;
      out->Value = it->second.Value;
    } else {
      const auto it = objs.find(key);
      if (it == objs.end()) return replyError(request, kNoSuchName, position);
      if (request.SnmpCommandType == kSet) {
        if (!it->second.Writable) return replyError(request, kNoSuchName, position);
        if (v->Syntax != it->second.Syntax) return replyError(request, kBadValue, position);
      } else {
        out->Syntax = it->second.Syntax;
        out->Value = it->second.Value;
      }
    }
    answer.Variables->Add(out);
  }
  if (request.SnmpCommandType == kSet)
    for (const cSnmpVariablePtr& v : *answer.Variables) {
      Settable[keyOf(v->OID)] = {v->Syntax, v->Value, true};
      std::printf("set %s %s\n", qPrintable(v->OID), qPrintable(v->Value));
      std::fflush(stdout);
      applySet(v->OID, v->Value);
    }
  answer.Exception = 0;
  answer.ExceptionIndex = 0;
  reply(answer, request.RemoteIP, request.RemotePort);
}

void HecSimulator::relay(Transponder& t, const cSnmpMessage& request) {
  cSnmpMessage out = request;
  out.Variables = std::make_shared<cSnmpVariableS>();
  for (const cSnmpVariablePtr& v : *request.Variables) {
    auto c = copyOf(*v);
    if (request.SnmpCommandType != kSet) {
      c->Syntax = kNull;
      c->Value.clear();
    }
    out.Variables->Add(c);
  }
  out.ID = nextId();
  out.Community = StringToHex(request.SnmpCommandType == kSet ? t.WriteCommunity : t.Community);
  out.Exception = 0;
  out.ExceptionIndex = 0;
  Relayed r;
  r.OriginalId = request.ID;
  r.OriginalCommunity = request.Community;
  r.PeerIp = request.RemoteIP;
  r.PeerPort = request.RemotePort;
  r.Row = t.Row;
  r.Request = request;
  r.Age.start();
  try {
    const QByteArray bytes = EncodeMessage(out);
    InFlight[out.ID] = r;
    Upstream.writeDatagram(bytes, QHostAddress(t.Address), t.Port);
  } catch (const std::exception&) {
    replyError(request, kOffline, 0);
  }
}

void HecSimulator::onRelayReadable() {
  while (Upstream.hasPendingDatagrams()) {
    const QNetworkDatagram d = Upstream.receiveDatagram();
    if (!d.isValid()) break;
    cSnmpMessage m;
    try {
      DecodeMessage(d.data(), m);
    } catch (const std::exception&) {
      continue;  // not an answer we can read
    }
    if (m.SnmpCommandType != kResponse) continue;
    if (const auto p = PollsInFlight.find(m.ID); p != PollsInFlight.end()) {
      if (Transponder* t = byRow(p->second)) {
        markAnswered(*t);
        if (m.Exception == 0 && m.Variables->Count() > 0) t->Status = m.Variables->Item(1)->Value;
      }
      PollsInFlight.erase(p);
      continue;
    }
    const auto it = InFlight.find(m.ID);
    if (it == InFlight.end()) continue;
    const Relayed r = it->second;
    InFlight.erase(it);
    if (Transponder* t = byRow(r.Row)) markAnswered(*t);
    m.ID = r.OriginalId;
    m.Community = r.OriginalCommunity;
    reply(m, r.PeerIp, r.PeerPort);
  }
}

void HecSimulator::onPoll() {
  // An unanswered poll of the last round counts as a miss.
  for (const auto& [id, row] : PollsInFlight)
    if (Transponder* t = byRow(row)) markMissed(*t);
  PollsInFlight.clear();
  runTests();
  for (Transponder& t : Transponders) {
    if (t.StatusOid.isEmpty()) continue;  // a row the station added: no agent behind it
    ++MacCounted;
    cSnmpMessage m;
    m.SnmpCommandType = kGet;
    m.ID = nextId();
    m.Community = StringToHex(t.Community);
    auto v = std::make_shared<cSnmpVariable>();
    v->OID = t.StatusOid;
    v->Syntax = kNull;
    m.Variables->Add(v);
    try {
      Upstream.writeDatagram(EncodeMessage(m), QHostAddress(t.Address), t.Port);
      PollsInFlight[m.ID] = t.Row;
    } catch (const std::exception&) {
      markMissed(t);
    }
  }
}

void HecSimulator::onExpire() {
  std::vector<Relayed> late;
  for (auto it = InFlight.begin(); it != InFlight.end();) {
    if (it->second.Age.elapsed() < kRelayTimeoutMs) {
      ++it;
      continue;
    }
    late.push_back(it->second);
    it = InFlight.erase(it);
  }
  for (Relayed& r : late) {
    if (Transponder* t = byRow(r.Row)) markMissed(*t);
    replyError(r.Request, kOffline, 0);
  }
}

void HecSimulator::markAnswered(Transponder& t) {
  t.MissedPolls = 0;
  t.Online = true;
}

void HecSimulator::markMissed(Transponder& t) {
  ++MacLost;
  if (++t.MissedPolls >= kMissedPollsOffline) t.Online = false;
}

qint64 HecSimulator::intValue(const QString& oid, qint64 otherwise) const {
  const auto it = Settable.find(keyOf(oid));
  return it == Settable.end() ? otherwise : it->second.Value.toLongLong();
}

void HecSimulator::applySet(const QString& oid, const QString& value) {
  if (Hech) return applyHechSet(oid, value);
  if (oid == kDebugMode && value.toInt() == 1) DebugSetAge.start();
  if (oid == kClearCounters && value.toInt() == 1) SnmpCounted = SnmpLost = MacCounted = MacLost = 0;
  if (oid == kTrsEntry && value.size() == 16) {
    // Six bytes of MAC, the transponder number, a zero byte: the row of that number
    // takes the MAC, or is added.
    bool ok = false;
    const int row = value.mid(12, 2).toInt(&ok, 16) + 1;
    if (!ok) return;
    if (Transponder* t = byRow(row)) {
      t->MacHex = value.left(12).toUpper();
      return;
    }
    Transponder t;
    t.Row = row;
    t.Name = QStringLiteral("new%1").arg(row);
    t.MacHex = value.left(12).toUpper();
    t.Address = QStringLiteral("0.0.0.0");
    t.Online = false;
    Transponders.push_back(t);
    std::sort(Transponders.begin(), Transponders.end(),
              [](const Transponder& a, const Transponder& b) { return a.Row < b.Row; });
  }
  if (oid == kTrsDelete) {
    const int row = value.toInt() + 1;
    const auto it = std::find_if(Transponders.begin(), Transponders.end(),
                                 [row](const Transponder& t) { return t.Row == row; });
    if (it == Transponders.end()) return;
    Transponders.erase(it);
    // The row's cells set earlier go with it.
    for (auto s = Settable.begin(); s != Settable.end();) {
      const OidKey& k = s->first;
      const OidKey table = keyOf(kRoot + ".2.2.1");
      const bool cell = k.size() == table.size() + 2 && std::equal(table.begin(), table.end(), k.begin()) &&
                        k.back() == static_cast<quint32>(row);
      s = cell ? Settable.erase(s) : std::next(s);
    }
  }
}

void HecSimulator::runTests() {
  // A running test moves its counters once a second: unicast answers nine in ten,
  // carrier seven in eight.
  if (Transponder* t = byRow(static_cast<int>(intValue(kUnicastTest, -1)) + 1)) {
    t->UnicastSent += 10;
    t->UnicastAnswered += 9;
  }
  if (Transponder* t = byRow(static_cast<int>(intValue(kCarrierTest, -1)) + 1)) {
    t->CarrierSent += 8;
    t->CarrierReceived += 7;
  }
}

void HecSimulator::onDebugTick() {
  const QString mode = Hech ? kHechDebugMode : kDebugMode;
  if (intValue(mode, 0) != 1) return;
  if (DebugSetAge.isValid() && DebugSetAge.elapsed() > kDebugHoldMs) {
    Settable[keyOf(mode)] = {kInteger, QStringLiteral("0"), true};
    return;
  }
  if (Hech) sendHechDebugTrap();
  else sendDebugTrap();
}

void HecSimulator::sendDebugTrap() {
  ++DebugSeq;
  cSnmpVariableS list;
  const auto add = [&list](const QString& oid, qint32 syntax, const QString& value) {
    hfcsim::AddBinding(list, oid, syntax, value);
  };
  // Each line names its controller, so that a listener can tell two apart.
  const QString seq = Config.value("name").toString() + QLatin1Char(' ') + QString::number(DebugSeq);
  if (intValue(kSnmpMessages, 1) != 0) add(kRoot + ".6.2.1.0", kOctets, octets("snmp " + seq));
  if (intValue(kMacMessages, 1) != 0) add(kRoot + ".6.2.2.0", kOctets, octets("mac " + seq));
  add(kRoot + ".6.2.3.0", kOctets, octets("event " + seq));
  add(kRoot + ".5.1.0", kInteger, QString::number(SnmpCounted));
  add(kRoot + ".5.2.0", kInteger, QString::number(SnmpLost));
  add(kRoot + ".5.3.0", kInteger, QString::number(MacCounted));
  add(kRoot + ".5.4.0", kInteger, QString::number(MacLost));
  sendTrap(kRoot + ".6", list);
}

void HecSimulator::sendTrap(const QString& enterprise, const cSnmpVariableS& list) {
  const int colon = TrapTarget.lastIndexOf(QLatin1Char(':'));
  if (colon < 1) return;
  const QString host = TrapTarget.left(colon);
  const quint16 port = static_cast<quint16>(TrapTarget.mid(colon + 1).toUInt());
  try {
    Upstream.writeDatagram(hfcsim::EncodeTrap(Community, enterprise, Address, Up.elapsed() / 10, list),
                           QHostAddress(host), port);
  } catch (const std::exception&) {
    // A trap that cannot be encoded is not sent.
  }
}

void HecSimulator::replyError(const cSnmpMessage& request, qint32 status, qint32 index) {
  cSnmpMessage answer = request;
  answer.Exception = status;
  answer.ExceptionIndex = index;
  reply(answer, request.RemoteIP, request.RemotePort);
}

void HecSimulator::reply(const cSnmpMessage& answer, const QString& ip, qint32 port) {
  agent.Message = answer;
  agent.Message.SnmpCommandType = kResponse;
  agent.Message.RemoteIP = ip;
  agent.Message.RemotePort = port;
  agent.Send();
}
