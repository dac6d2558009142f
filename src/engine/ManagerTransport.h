#pragma once
// An engine transport over a Manager control: the control's events come out with the
// message they are about, as the control raised it.
#include "EngineTransport.h"
#include "Manager.h"

class ManagerTransport : public EngineTransport {
  Q_OBJECT

 public:
  explicit ManagerTransport(QObject* parent = nullptr);

  void Configure(const TransportSettings& settings) override;
  cSnmpMessage& Message() override { return manager_.Message; }
  void SetRetryTimes(qint16 retries) override { manager_.RetryTimes = retries; }
  void Send(qint16 level) override { manager_.Send(level); }
  void SendImmediately() override { manager_.SendImmediately(); }
  qint32 BufferCount(int level) const override;
  qint32 BufferCountOf(int level, const QString& key) const override { return manager_.BufferCountOf(level, key); }
  void ClsRndBuffer(const QString& key) override { manager_.ClsRndBuffer(key); }
  void ClsAllBufferByTrs(const QString& key) override { manager_.ClsAllBufferByTrs(key); }
  quint16 BoundPort() const override { return manager_.BoundPort(); }

  Manager& Control() { return manager_; }

 private:
  Manager manager_;
};
