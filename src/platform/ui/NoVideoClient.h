#pragma once
// The video client of a station without one: a start draws "no video client
// installed", with the server and the channel asked for, into the video area.
#include "VideoClient.h"

#include <QHash>
#include <QPointer>
#include <functional>

class QLabel;

class NoVideoClient : public VideoClient {
 public:
  // The text drawn for a server and channel; the built-in English one when empty.
  using Notice = std::function<QString(const QString& server, int channel)>;
  explicit NoVideoClient(Notice notice = {});
  ~NoVideoClient() override;

  qint16 SetNetPort(qint32 first, qint32 second) override;
  bool Start(const VideoStartRecord& record, QWidget* target, QString* error) override;
  void Stop(QWidget* target) override;

  static QString DefaultNotice(const QString& server, int channel);

 private:
  Notice notice_;
  QHash<QWidget*, QPointer<QLabel>> shown_;
};
