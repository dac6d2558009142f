#pragma once
// The network video client that the camera window shows a camera's live video
// through: it sets its two network ports, starts one channel of one video server
// drawing into a target widget, and stops it again. No such client library exists on
// this platform; a station that has one installs it here. Without one the shipped
// NoVideoClient says so in the video area.
#include "StationContext.h"

#include <QString>
#include <QtGlobal>

class QWidget;

// What a start asks for. The two fixed bytes, the two texts and the word are handed
// over as the camera window fills them; what they mean is the client's business.
struct VideoStartRecord {
  quint8 Channel = 0;
  quint8 Byte1 = 1;
  quint8 Byte2 = 0;
  QString Server;  // the video server's address
  QString Text1;
  QString Text2;
  qint16 Word = 0;
};

class VideoClient : public StationService {
 public:
  // Sets the client's two network ports; the client's own result.
  virtual qint16 SetNetPort(qint32 first, qint32 second) = 0;
  // Starts the video in target; false, with the reason in *error, when it did not.
  virtual bool Start(const VideoStartRecord& record, QWidget* target, QString* error) = 0;
  // Stops what runs in target; nothing when nothing does.
  virtual void Stop(QWidget* target) = 0;
};

// The installed client; a NoVideoClient of the process when none is.
VideoClient& gVideoClient();
