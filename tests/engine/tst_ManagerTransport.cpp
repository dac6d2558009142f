// The engine's transport over a Manager control, driven tick by tick: each subscriber
// of an event gets the message the event is about, even when an earlier subscriber
// purged the device's requests (which raises their withdrawals) or queued a new one.
#include "ManagerTransport.h"
#include "StationFolder.h"
#include "TestSupport.h"

#include <QHostAddress>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <gtest/gtest.h>

// Readable failures.
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(", ").toStdString() << ']'; }

namespace {

TEST(ManagerTransport, EverySubscriberOfATimeOutSeesTheRequestThatTimedOut) {
  QTemporaryDir folder;
  StationFolder::SetAppPath(folder.path());
  QUdpSocket device, other;
  ASSERT_TRUE(device.bind(QHostAddress::LocalHost, 0));
  ASSERT_TRUE(other.bind(QHostAddress::LocalHost, 0));
  ManagerTransport t;
  t.Control().SetManualTick(true);
  TransportSettings s;
  s.TimeOut = 1;
  s.RetryTimes = 0;
  t.Configure(s);
  auto queue = [&](qint16 level, quint16 port, const char* tag) {
    cSnmpMessage& m = t.Message();
    m = cSnmpMessage();
    m.RemoteIP = QStringLiteral("127.0.0.1");
    m.RemotePort = port;
    m.Community = QStringLiteral("7075626C6963");
    m.SnmpCommandType = 160;
    m.Tag = QString::fromLatin1(tag);
    m.Variables->Add(MakeSnmpVariable(QStringLiteral("1.3.6.1.2.1.1.5.0")));
    t.Send(level);
  };
  queue(1, device.localPort(), "asked");
  queue(3, device.localPort(), "waiting");
  const QString key = QStringLiteral("127.0.0.1:%1").arg(device.localPort());

  QStringList seen;
  // The first subscriber takes the device off line, as the engine does, and queues
  // for another device.
  QObject::connect(&t, &EngineTransport::TimeOut, [&](const cSnmpMessage& m) {
    seen << "first " + m.Tag;
    t.ClsAllBufferByTrs(key);
    queue(0, other.localPort(), "next");
  });
  QObject::connect(&t, &EngineTransport::TimeOut, [&](const cSnmpMessage& m) { seen << "second " + m.Tag; });
  QObject::connect(&t, &EngineTransport::Withdrawn, [&](const cSnmpMessage& m) { seen << "withdrawn " + m.Tag; });
  for (int tick = 0; tick <= 100; ++tick) t.Control().tick();
  EXPECT_EQ(seen, (QStringList{"first asked", "withdrawn waiting", "second asked"}));
  EXPECT_EQ(t.BufferCount(0), 1);
  EXPECT_EQ(t.BufferCount(1) + t.BufferCount(3), 0);
  StationFolder::SetAppPath(testsupport::BuiltStation());
}

}  // namespace
