#pragma once
// The property window of a camera: the property window with a video area to the
// right of the model picture, which shows the camera's live video through the video
// client (the head-end the camera sits behind is the video server, the camera's
// Comport the channel), and keys that pan, tilt, zoom, open the iris and focus the
// camera by SNMP sets while the area has the focus. Holding a key sends at most one
// queued set per axis: a newer press replaces one still waiting.
#include "frmPrpTrs.h"

#include <QElapsedTimer>
#include <QHash>
#include <optional>

class QFrame;
class QLabel;
class cSnmpMessage;

class frmPrpCamera : public frmPrpTrs {
  Q_OBJECT

 public:
  explicit frmPrpCamera(SnmpEngine& engine, QWidget* parent = nullptr);
  ~frmPrpCamera() override;

  // The property window's filling, then the video start; false (after message 3)
  // for a camera without a head-end or a channel outside 0 to 255.
  bool ShowTrs(const TrsPtr& myTrs) override;

  static constexpr int kCameraWidth = 17700;
  static constexpr int kDesignHeight = 6600;
  static constexpr int kVideoLeft = 12360, kVideoTop = 250, kVideoWidth = 4800, kVideoHeight = 3600;
  // The video client's two network ports, set at every opening.
  static constexpr qint32 kFirstPort = 5050, kSecondPort = 6050;

  QFrame* picVideo = nullptr;
  // A failed video start, shown over the area.
  QLabel* lblVideoError = nullptr;

  // The video server's address for a camera: its head-end device's address, without
  // a port; empty when it has no head-end or the head-end no device.
  static QString VideoServerOf(const cTrsInfo& camera);
  // The control set of a key (Qt key code): the object's OID and value; none for a
  // key that steers nothing.
  static std::optional<std::pair<QString, qint32>> ControlOfKey(int key);

  void picVideo_KeyDown(int key);
  void SendCameraControl(const QString& oid, qint32 value);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Axis {
    bool Busy = false;  // a set is queued or on its way
    std::optional<qint32> Pending;
    QElapsedTimer Since;
  };
  void videoSetNetPort();
  void videoStart(const QString& address, qint32 channel);
  void onSetAnswered(const cSnmpMessage& message);
  void onTimeOut(const TrsPtr& trs);

  QHash<QString, Axis> axes_;
  bool videoStarted_ = false;
};
