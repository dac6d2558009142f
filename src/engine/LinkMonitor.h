#pragma once
// A device's link state and the reachability test. The link state changes in one
// place, UpdateLinkState, which records each change as an alarm of the link
// pseudo-parameter, sounds its tone, saves the device and announces it. So that
// devices nobody polls still change state, the test sends, every interval, one
// GetNext of sysName to every device reached without a head-end through a transport
// of its own (Manager2); any answer sets the device on line, a time-out off line.
#include <QObject>
#include <QString>
#include <memory>

class SnmpEngine;
class EngineTransport;
class cSnmpMessage;
class cTrsInfo;
using TrsPtr = std::shared_ptr<cTrsInfo>;

class LinkMonitor : public QObject {
  Q_OBJECT

 public:
  explicit LinkMonitor(SnmpEngine& engine, QObject* parent = nullptr);

  // Listens to the test's transport.
  void Attach(EngineTransport& manager2);

  void UpdateLinkState(const TrsPtr& Trs, bool IsOnline);

  // One tick of the test's 1000 ms timer: a sweep once the count passes the interval
  // and the previous sweep has left the transport's queue.
  void TestIpNeTick();
  void TestIpNes();
  void SendIpNeTest(const cTrsInfo& Trs);

  // Ticks since the last sweep.
  qint16 IpNeTestTicks = 0;

 signals:
  // A changed link state; the engine raises it as its own event.
  void UpDateTrsState(const TrsPtr& myTrs);

 private:
  void onAnswer(const cSnmpMessage& Message, bool IsOnline);

  SnmpEngine& engine_;
  EngineTransport* manager2_ = nullptr;
};
