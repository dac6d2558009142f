#include "modHeRoutes.h"

#include "CommandRunner.h"
#include "RaisedError.h"
#include "cHEInfos.h"
#include "cHeInfo.h"
#include "cIniFile.h"
#include "modIPTable.h"
#include "modErr.h"
#include "ModFunction.h"
#include "modPublicFunction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QTimer>
#include <QVector>
#include <QtEndian>
#include <deque>

namespace {

struct LocalAddress {
  quint32 Address = 0;
  quint32 Mask = 0;
};

// The station's own IPv4 addresses with their masks, as read by the last rebuild.
QVector<LocalAddress>& LocalTable() {
  static QVector<LocalAddress> table;
  return table;
}

void LoadLocalAddresses() {
  QVector<LocalAddress> now;
  for (const QNetworkInterface& i : QNetworkInterface::allInterfaces())
    for (const QNetworkAddressEntry& e : i.addressEntries())
      if (e.ip().protocol() == QAbstractSocket::IPv4Protocol)
        now.push_back({e.ip().toIPv4Address(), e.netmask().toIPv4Address()});
  LocalTable() = now;
}

// A dotted IPv4 address of four numbers 0 to 255, or nothing.
bool IsDottedAddress(const QString& text, quint32* value = nullptr) {
  static const QRegularExpression form(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
  const auto m = form.match(text);
  if (!m.hasMatch()) return false;
  quint32 v = 0;
  for (int i = 1; i <= 4; ++i) {
    const int part = m.captured(i).toInt();
    if (part > 255) return false;
    v = (v << 8) | static_cast<quint32>(part);
  }
  if (value) *value = v;
  return true;
}

bool Setting(const char* key) {
  return gIniFile()
             .GetString(QStringLiteral("SNMPSetting"), QLatin1String(key), QStringLiteral("False"))
             .trimmed()
             .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

QString HeAddress(const cHeInfo& he) { return ParseIpPort(he.HEIP).Ip; }

// "segment/prefix" for the route commands, or nothing when segment or mask is no
// dotted address. Never a segment that holds loopback or one of the station's own
// addresses, nor the whole address space: replacing or deleting such a route would cut
// the station off its own networks.
QString Destination(const cHeInfo& he) {
  quint32 segment = 0, mask = 0;
  if (!IsDottedAddress(he.Segment, &segment) || !IsDottedAddress(he.HEMask, &mask)) return QString();
  int prefix = 0;
  try {
    prefix = MaskToPrefix(he.HEMask);
  } catch (const RaisedError&) {
    return QString();
  }
  if (prefix == 0) return QString();
  const auto holds = [&](quint32 address) { return (address & mask) == (segment & mask); };
  const quint32 loopbackMask = mask & 0xFF000000u;
  if ((segment & loopbackMask) == (0x7F000000u & loopbackMask)) return QString();
  for (const LocalAddress& l : LocalTable())
    if (holds(l.Address)) return QString();
  return he.Segment + QLatin1Char('/') + QString::number(prefix);
}

// The route commands, one at a time, each 10 ms after the previous one has ended, so
// that the event loop never waits for them and deletions come before the additions
// that follow them. A command that fails is shown and logged once per rebuild (or
// shut-down); a deletion of a route that is not there is no failure.
class RouteQueue : public QObject {
 public:
  RouteQueue() {
    gap_.setSingleShot(true);
    gap_.setInterval(10);
    connect(&gap_, &QTimer::timeout, this, [this] { startNext(); });
  }
  void NewRound() { ++round_; }
  void Push(QStringList arguments, bool deletion) {
    pending_.push_back({std::move(arguments), deletion, round_});
    if (!running_ && !gap_.isActive()) gap_.start();
  }
  bool Pending() const { return running_ || !pending_.empty(); }
  // What is still waiting, run to its end now: at shut-down nothing comes after.
  void Finish() {
    gap_.stop();
    QElapsedTimer waited;
    waited.start();
    while (running_ && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    while (!pending_.empty()) {
      const Command c = pending_.front();
      pending_.pop_front();
      observe(c, CommandRunner::Current().Run(QStringLiteral("ip"), c.Arguments));
    }
  }

 private:
  struct Command {
    QStringList Arguments;
    bool Deletion = false;
    quint64 Round = 0;
  };
  void startNext() {
    if (running_ || pending_.empty()) return;
    const Command c = pending_.front();
    pending_.pop_front();
    running_ = true;
    CommandRunner::Current().Start(QStringLiteral("ip"), c.Arguments, [this, c](const CommandResult& r) {
      observe(c, r);
      running_ = false;
      if (!pending_.empty()) gap_.start();
    });
  }
  void observe(const Command& c, const CommandResult& r) {
    if (r.Started && r.ExitCode == 0) return;
    // "No such process": the route to delete is not there (or goes through another
    // gateway, which is not ours to delete).
    if (c.Deletion && r.Started && r.Output.contains(QLatin1String("No such process"))) return;
    if (reported_ == c.Round) return;
    reported_ = c.Round;
    const QString text = QStringLiteral("ip ") + c.Arguments.join(QLatin1Char(' ')) + QStringLiteral(": ") +
                         (r.Output.isEmpty() ? QStringLiteral("exit status %1").arg(r.ExitCode) : r.Output);
    ShowStatusMessage(text, true);
    LogError(QStringLiteral("RebuildRoutes"), 0, text);
  }

  std::deque<Command> pending_;
  bool running_ = false;
  QTimer gap_;
  quint64 round_ = 1;
  quint64 reported_ = 0;
};

RouteQueue& Queue() {
  static RouteQueue* queue = new RouteQueue;  // lives with the process: commands may end late
  return *queue;
}

}  // namespace

bool RouteCommandsPending() { return Queue().Pending(); }

void FinishRouteCommands() { Queue().Finish(); }

bool IsDirectlyReachable(const QString& ip) {
  if (ip == QLatin1String("0.0.0.0")) return true;
  if (Setting("ForceProxy")) return false;
  if (Setting("ForceGateway")) return true;
  quint32 a = 0;
  if (!IsDottedAddress(ip, &a)) return false;
  for (const LocalAddress& l : LocalTable())
    if (l.Address == a) return false;  // one of the station's own addresses
  for (const LocalAddress& l : LocalTable())
    if ((a & l.Mask) == (l.Address & l.Mask)) return true;
  return false;
}

void RouteDelete(const cHeInfo& he) {
  // Only the route through this head-end: a route to the same segment through another
  // gateway is not the station's.
  const QString dest = Destination(he);
  const QString gateway = HeAddress(he);
  if (dest.isEmpty() || !IsDottedAddress(gateway)) return;
  Queue().Push({QStringLiteral("route"), QStringLiteral("del"), dest, QStringLiteral("via"), gateway}, true);
}

void RouteAdd(const cHeInfo& he) {
  if (!he.IsLocalNet) return;
  const QString dest = Destination(he);
  const QString gateway = HeAddress(he);
  if (dest.isEmpty() || !IsDottedAddress(gateway)) return;
  // An add, never a replace: a route to the segment through another gateway stays, and
  // the failure says so.
  Queue().Push({QStringLiteral("route"), QStringLiteral("add"), dest, QStringLiteral("via"), gateway}, false);
}

namespace {
void deleteAll() {
  if (LocalTable().isEmpty()) LoadLocalAddresses();
  for (const auto& he : gHEInfos()) RouteDelete(*he);
}
}  // namespace

void DeleteHeRoutes(bool sharedProxyOnly) {
  if (sharedProxyOnly) return;
  Queue().NewRound();
  deleteAll();
}

void RebuildRoutes(bool sharedProxyOnly) {
  LoadLocalAddresses();
  for (const auto& he : gHEInfos()) he->IsLocalNet = IsDirectlyReachable(HeAddress(*he));
  if (sharedProxyOnly) return;
  Queue().NewRound();
  deleteAll();
  for (const auto& he : gHEInfos()) RouteAdd(*he);
}

bool RouteExists(const QString& destination) {
  // /proc/net/route: a header line, then interface, destination, gateway, ... with
  // the addresses in hexadecimal in the kernel's byte order.
  QFile f(QStringLiteral("/proc/net/route"));
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  f.readLine();
  while (!f.atEnd()) {
    const QStringList cols = QString::fromLatin1(f.readLine()).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                     Qt::SkipEmptyParts);
    if (cols.size() < 2) continue;
    bool ok = false;
    const quint32 raw = cols[1].toUInt(&ok, 16);
    if (!ok) continue;
    if (QHostAddress(qToBigEndian(raw)).toString() == destination) return true;
  }
  return false;
}
