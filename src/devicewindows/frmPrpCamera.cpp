#include "frmPrpCamera.h"

#include "DialogHooks.h"
#include "ModFunction.h"
#include "RaisedError.h"
#include "SnmpEngine.h"
#include "VideoClient.h"
#include "cHeInfo.h"
#include "cOidMib.h"
#include "cSnmpMessage.h"
#include "cTrsInfos.h"
#include "modErr.h"
#include "modOid.h"
#include "modPublicFunction.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>

namespace {

// A set whose answer is this late went missing with its queue: the next press sends.
constexpr qint64 kOverdueMs = 10000;

}  // namespace

frmPrpCamera::frmPrpCamera(SnmpEngine& engine, QWidget* parent)
    : frmPrpTrs(engine, Kind::Camera, QStringLiteral("frmPrpCamera"), kCameraWidth, kDesignHeight, parent) {
  picVideo = new QFrame(fraPrp[0]);
  picVideo->setObjectName(QStringLiteral("picVideo"));
  picVideo->setFrameShape(QFrame::Box);
  picVideo->setFocusPolicy(Qt::StrongFocus);
  picVideo->setAutoFillBackground(true);
  QPalette p = picVideo->palette();
  p.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
  picVideo->setPalette(p);
  picVideo->installEventFilter(this);
  place(picVideo, kVideoLeft, kVideoTop, kVideoWidth, kVideoHeight);
  lblVideoError = new QLabel(fraPrp[0]);
  lblVideoError->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblVideoError->setWordWrap(true);
  lblVideoError->setStyleSheet(QStringLiteral("color: #FF0000;"));
  place(lblVideoError, kVideoLeft, kVideoTop + kVideoHeight + 60, kVideoWidth, 600);
  lblVideoError->hide();

  connect(&engine_, &SnmpEngine::TrsSnmpSetting, this, [this](const cSnmpMessage& m) { onSetAnswered(m); });
  connect(&engine_, &SnmpEngine::SNMPTimeout, this, [this](const TrsPtr& t, const QString&, const QString&) { onTimeOut(t); });
  connect(&engine_, &SnmpEngine::SNMPWithdrawn, this, [this](const TrsPtr& t, const QString&, const QString&) { onTimeOut(t); });
  videoSetNetPort();
}

frmPrpCamera::~frmPrpCamera() {
  if (videoStarted_) gVideoClient().Stop(picVideo);
}

void frmPrpCamera::videoSetNetPort() { gVideoClient().SetNetPort(kFirstPort, kSecondPort); }

QString frmPrpCamera::VideoServerOf(const cTrsInfo& camera) {
  const auto he = camera.ParentHEInfo();
  const auto server = he ? he->ToTrsInfo() : nullptr;
  if (!server) return QString();
  // The head-end's SNMP port is no part of the video server's address.
  const QString address = server->IpAddress();
  const IpPort parts = ParseIpPort(address);
  return parts.Ip.isEmpty() ? address : parts.Ip;
}

bool frmPrpCamera::ShowTrs(const TrsPtr& myTrs) {
  if (!frmPrpTrs::ShowTrs(myTrs)) return false;
  try {
    const QString address = VideoServerOf(*myTrs);
    if (address.isEmpty())
      throw RaisedError(kErrInvalidArgument, objectName(), myTrs->TrsIndex + QStringLiteral(": no head-end"));
    if (myTrs->Comport < 0 || myTrs->Comport > 255)
      throw RaisedError(kErrInvalidArgument, objectName(),
                        myTrs->TrsIndex + QStringLiteral(": channel ") + QString::number(myTrs->Comport));
    videoStart(address, myTrs->Comport);
    return true;
  } catch (...) {
    MsgBoxEx(WindowText(3), MsgBoxStyle::kExclamation, QString());
    unload();
    return false;
  }
}

void frmPrpCamera::videoStart(const QString& address, qint32 channel) {
  VideoStartRecord record;
  record.Channel = static_cast<quint8>(channel);
  record.Server = address;
  QString error;
  lblVideoError->hide();
  if (gVideoClient().Start(record, picVideo, &error)) {
    videoStarted_ = true;
    return;
  }
  // The window opens all the same; the failure shows below the area and in the log.
  lblVideoError->setText(WindowText(6) + error);
  lblVideoError->show();
  LogError(objectName(), kErrInvalidArgument,
           trsIndex_ + QStringLiteral(": video ") + address + QStringLiteral(" channel ") + QString::number(channel) +
               QStringLiteral(": ") + error);
}

std::optional<std::pair<QString, qint32>> frmPrpCamera::ControlOfKey(int key) {
  const cOidMib mib;
  switch (key) {
    case Qt::Key_Left: return std::pair{mib.sdcCameraPanControl(), -40};
    case Qt::Key_Right: return std::pair{mib.sdcCameraPanControl(), 40};
    case Qt::Key_Up: return std::pair{mib.sdcCameraTiltControl(), 40};
    case Qt::Key_Down: return std::pair{mib.sdcCameraTiltControl(), -40};
    case Qt::Key_1: return std::pair{mib.sdcCameraZoomControl(), -1};
    case Qt::Key_2: return std::pair{mib.sdcCameraZoomControl(), 1};
    case Qt::Key_4: return std::pair{mib.sdcCameraIrisControl(), -1};
    case Qt::Key_5: return std::pair{mib.sdcCameraIrisControl(), 1};
    case Qt::Key_7: return std::pair{mib.sdcCameraFocusControl(), -1};
    case Qt::Key_8: return std::pair{mib.sdcCameraFocusControl(), 1};
    default: return std::nullopt;
  }
}

void frmPrpCamera::picVideo_KeyDown(int key) {
  if (const auto control = ControlOfKey(key)) SendCameraControl(control->first, control->second);
}

void frmPrpCamera::SendCameraControl(const QString& oid, qint32 value) {
  Axis& axis = axes_[oid];
  // A set still waiting for its answer: the newer press takes the next turn's place.
  if (axis.Busy && axis.Since.isValid() && axis.Since.elapsed() < kOverdueMs) {
    axis.Pending = value;
    return;
  }
  axis.Busy = true;
  axis.Pending.reset();
  axis.Since.start();
  engine_.SendTrsSnmp(trsIndex_, oid, QStringLiteral("0"), QString::number(value), SnmpPdu::kSet, 0,
                      RequestPurpose::ValueSetting);
}

void frmPrpCamera::onSetAnswered(const cSnmpMessage& message) {
  try {
    const TrsPtr trs = engine_.GetTrsOfMessage(message);
    if (!isOurs(trs)) return;
    for (const auto& v : *message.Variables) {
      const auto it = axes_.find(SplitOid(v->OID).ObjectOid);
      if (it == axes_.end() || !it->Busy) continue;
      it->Busy = false;
      if (const std::optional<qint32> next = std::exchange(it->Pending, std::nullopt))
        SendCameraControl(it.key(), *next);
    }
  } catch (...) {
  }
}

void frmPrpCamera::onTimeOut(const TrsPtr& trs) {
  // A time-out drops everything queued for the device, and a dropped request is never
  // answered: no axis waits any longer, and what was held back is not sent to a device
  // that does not answer.
  if (!isOurs(trs)) return;
  for (Axis& axis : axes_) {
    axis.Busy = false;
    axis.Pending.reset();
  }
}

bool frmPrpCamera::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picVideo && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (ControlOfKey(key)) {
      picVideo_KeyDown(key);
      return true;
    }
  }
  if (watched == picVideo && event->type() == QEvent::MouseButtonPress) picVideo->setFocus();
  return frmPrpTrs::eventFilter(watched, event);
}
