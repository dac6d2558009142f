// The camera property window over recording transports and a recording video client:
// the video starts on the head-end's address with the camera's channel, the ports are
// set at every opening, a camera without a head-end does not open, a failed start
// shows, and the keys steer the camera by sets without piling them up.
#include "DeviceWindowsFixture.h"
#include "EngineFixture.h"
#include "NoVideoClient.h"
#include "QVADO2.h"
#include "UiUnits.h"
#include "VideoClient.h"
#include "cDeviceIcons.h"
#include "cHEInfos.h"
#include "cOidMib.h"
#include "cTrsTypeS.h"
#include "ModalAnswerer.h"
#include "StationDeviceWindows.h"
#include "frmPrpCamera.h"
#include "modErr.h"
#include "modLoadMib.h"
#include "modlanguage.h"
#include "TestSupport.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace dwtest;

namespace {

const QString kHead = "127.0.0.20:1161";
const QString kCamera = "0X00A0C9000051";
const QString kTemp = "1.3.6.1.4.1.17409.1.3.1.13";

class RecordingVideo : public VideoClient {
 public:
  RecordingVideo() { StationContext::Current().Install<VideoClient>(this); }
  qint16 SetNetPort(qint32 first, qint32 second) override {
    Ports << QStringLiteral("%1/%2").arg(first).arg(second);
    return 0;
  }
  bool Start(const VideoStartRecord& record, QWidget* target, QString* error) override {
    Starts.push_back(record);
    Target = target;
    if (Refuse) *error = QStringLiteral("server refused");
    return !Refuse;
  }
  void Stop(QWidget* target) override { Stops << target; }
  QStringList Ports;
  std::vector<VideoStartRecord> Starts;
  QWidget* Target = nullptr;
  QList<QWidget*> Stops;
  bool Refuse = false;
};

class CameraWindow : public Station {
 protected:
  void SetUp() override {
    Station::SetUp();
    ClearDictionary();
    Object(kTemp, 2, 2, 1, "Temperature");
    const cOidMib mib;
    for (const QString& o : {mib.sdcCameraPanControl(), mib.sdcCameraTiltControl(), mib.sdcCameraZoomControl(),
                             mib.sdcCameraIrisControl(), mib.sdcCameraFocusControl()})
      Object(o, 2, 1, 1, "Control");
    settings.Keys["LocalPort"] = "0";
    engine = enginetest::MakeEngine(settings, log);
    StationContext::Current().Install<AlarmPageWindows>(&pages);
    AddDevice(kHead, 2);
    gHEInfos().Add(kHead);
    camera = AddDevice(kCamera, 2, kHead);
    camera->Comport = 3;
    camera->TypeID = 43;
    StoreVariable(kCamera, kTemp, "0", "31");
  }
  void TearDown() override {
    window.reset();
    engine.reset();
    ClearDictionary();
    Station::TearDown();
  }
  std::unique_ptr<frmPrpCamera> Open() {
    auto w = std::make_unique<frmPrpCamera>(*engine);
    EXPECT_TRUE(w->ShowTrs(camera));
    return w;
  }
  // The control sets queued, as "OID=value".
  QStringList Sets() {
    QStringList out;
    for (const auto& r : log)
      if (r.Message.SnmpCommandType == 163)
        for (const auto& v : *r.Message.Variables) out << v->OID + "=" + v->Value;
    return out;
  }
  // The set's answer as the engine announces it (tag "1").
  void Answer(const QString& oid) {
    emit engine->TrsSnmpSetting(enginetest::Answer("127.0.0.20", 1161, "00A0C9000051", "1", {{oid + ".0", "0"}}));
  }

  enginetest::Settings settings;
  std::vector<enginetest::SentRequest> log;
  std::unique_ptr<SnmpEngine> engine;
  std::unique_ptr<frmPrpCamera> window;
  AlarmPages pages;
  RecordingVideo video;
  TrsPtr camera;
};

TEST_P(CameraWindow, TheVideoStartsOnTheHeadEndWithTheCamerasChannel) {
  window = Open();
  ASSERT_EQ(video.Starts.size(), 1u);
  const VideoStartRecord& r = video.Starts[0];
  EXPECT_EQ(r.Channel, 3);
  EXPECT_EQ(r.Byte1, 1);
  EXPECT_EQ(r.Byte2, 0);
  // The head-end's address without its SNMP port.
  EXPECT_EQ(r.Server, "127.0.0.20");
  EXPECT_TRUE(r.Text1.isEmpty());
  EXPECT_TRUE(r.Text2.isEmpty());
  EXPECT_EQ(r.Word, 0);
  EXPECT_EQ(video.Target, window->picVideo);
  EXPECT_TRUE(window->lblVideoError->isHidden());
  // The property window's own filling happened too.
  EXPECT_GT(window->FindTextBoxOf(kTemp + ".0"), 0);
  EXPECT_EQ(window->cmdRfChannel, nullptr);
  // The ports are set at every opening; closing stops the video.
  window->show();
  window->cmdOK->click();
  window.reset();
  EXPECT_EQ(video.Stops.size(), 1);
  window = Open();
  EXPECT_EQ(video.Ports, QStringList({"5050/6050", "5050/6050"}));
}

TEST_P(CameraWindow, NoHeadEndOrABadChannelDoesNotOpen) {
  const struct {
    const char* what;
    QString heip;
    qint32 channel;
  } cases[] = {{"no head-end", "", 3}, {"unknown head-end", "127.0.0.99:161", 3}, {"channel 256", kHead, 256},
               {"channel -1", kHead, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.Boxes.clear();
    camera->HEIP = c.heip;
    camera->Comport = c.channel;
    frmPrpCamera w(*engine);
    EXPECT_FALSE(w.ShowTrs(camera));
    EXPECT_TRUE(w.IsUnloaded());
    ASSERT_EQ(dialogs.Boxes.size(), 1);
    EXPECT_TRUE(dialogs.Boxes[0].endsWith("The properties of this device cannot be shown."));
  }
  EXPECT_TRUE(video.Starts.empty());
}

TEST_P(CameraWindow, AFailedStartShowsInTheAreaAndTheLog) {
  ClearErrFile();
  video.Refuse = true;
  window = Open();
  window->show();
  EXPECT_TRUE(window->lblVideoError->isVisible());
  EXPECT_TRUE(window->lblVideoError->text().endsWith("server refused"));
  EXPECT_TRUE(ErrFileText().contains("video 127.0.0.20 channel 3: server refused"));
}

TEST_P(CameraWindow, KeysSteerTheCameraWithoutPilingUpSets) {
  const cOidMib mib;
  window = Open();
  window->show();
  window->picVideo->setFocus();
  log.clear();
  // "1" on the keypad and on the main keyboard both zoom out; letters do nothing.
  QTest::keyClick(window->picVideo, Qt::Key_1, Qt::KeypadModifier);
  QTest::keyClick(window->picVideo, Qt::Key_A);
  QTest::keyClick(window->picVideo, Qt::Key_Q, Qt::ShiftModifier);
  EXPECT_EQ(Sets(), QStringList({mib.sdcCameraZoomControl() + ".0=-1"}));
  EXPECT_EQ(log.front().Level, 0);
  EXPECT_EQ(log.front().Message.Tag, "1");
  Answer(mib.sdcCameraZoomControl());
  QTest::keyClick(window->picVideo, Qt::Key_1);
  EXPECT_EQ(Sets().size(), 2);
  EXPECT_EQ(Sets().last(), mib.sdcCameraZoomControl() + ".0=-1");

  // Holding the right arrow: one set goes, one more waits, however long it is held.
  log.clear();
  for (int i = 0; i < 25; ++i) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), i > 0);
    QApplication::sendEvent(window->picVideo, &press);
  }
  QTest::keyClick(window->picVideo, Qt::Key_Up);  // another axis goes at once
  EXPECT_EQ(Sets(), QStringList({mib.sdcCameraPanControl() + ".0=40", mib.sdcCameraTiltControl() + ".0=40"}));
  Answer(mib.sdcCameraPanControl());
  EXPECT_EQ(Sets().size(), 3);
  EXPECT_EQ(Sets().last(), mib.sdcCameraPanControl() + ".0=40");
  Answer(mib.sdcCameraPanControl());
  EXPECT_EQ(Sets().size(), 3);  // nothing was waiting

  // A newer press replaces the one waiting: left after right sends left.
  QTest::keyClick(window->picVideo, Qt::Key_Right);
  QTest::keyClick(window->picVideo, Qt::Key_Right);
  QTest::keyClick(window->picVideo, Qt::Key_Left);
  Answer(mib.sdcCameraPanControl());
  EXPECT_EQ(Sets().size(), 5);
  EXPECT_EQ(Sets().last(), mib.sdcCameraPanControl() + ".0=-40");

  // A time-out frees every axis and drops what waited.
  QTest::keyClick(window->picVideo, Qt::Key_Right);
  emit engine->SNMPTimeout(camera, mib.sdcCameraPanControl(), "0");
  EXPECT_EQ(Sets().size(), 5);
  QTest::keyClick(window->picVideo, Qt::Key_Down);
  QTest::keyClick(window->picVideo, Qt::Key_Right);
  EXPECT_EQ(Sets().mid(5), QStringList({mib.sdcCameraTiltControl() + ".0=-40", mib.sdcCameraPanControl() + ".0=40"}));
}

TEST_P(CameraWindow, TheStationOpensItForACamera) {
  StationDeviceWindows service(*engine);
  ModalAnswerer answerer;
  ASSERT_TRUE(service.ShowTrs(DeviceWindows::PropertyKind::Camera, *camera, nullptr));
  EXPECT_EQ(answerer.Seen, QStringList({"frmPrpCamera"}));
  EXPECT_EQ(video.Starts.size(), 1u);
  EXPECT_EQ(video.Stops.size(), 1);
  camera->HEIP.clear();
  EXPECT_FALSE(service.ShowTrs(DeviceWindows::PropertyKind::Camera, *camera, nullptr));
  EXPECT_EQ(answerer.Seen.size(), 1);
}

TEST_P(CameraWindow, PicturesInBothLanguagesWithoutAVideoClient) {
  if (GetParam() != "sqlite") GTEST_SKIP() << "pictures once";
  // The station's own stand-in, in the station's language.
  NoVideoClient none([](const QString& server, int channel) {
    return GetLanguageText("VideoClient", "lFunction.1").arg(server).arg(channel);
  });
  StationContext::Current().Install<VideoClient>(&none);
  gDeviceIcons().LoadDeviceIcons();
  QFile::copy(testsupport::BuiltStation() + "/TrsPic/Default.bmp", dir_.filePath("TrsPic/Default.bmp"));
  auto type = gTrsTypeS().Add(43);
  type->TypeNameCn = "摄像机";
  type->TypeNameEn = "Camera";
  type->Icon = "Camera";
  for (int language : {1, 2}) {
    SCOPED_TRACE(language);
    gLanguage = language;
    window = Open();
    window->show();
    QTest::qWait(20);
    windowchecks::ExpectEveryCaptionTranslated(window.get(), {"lblPrp", "lblWidthTest", "imgTrsPic", "ImgUnit", "lblState"});
    EXPECT_TRUE(window->cmdOK->isDefault());
    EXPECT_TRUE(window->fraPrp[0]->rect().contains(window->picVideo->geometry()));
    EXPECT_GE(window->picVideo->x(), window->imgTrsPic->geometry().right());
    const QList<QLabel*> notices = window->picVideo->findChildren<QLabel*>();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0]->text().contains("127.0.0.20"));
    EXPECT_TRUE(notices[0]->text().contains(language == 1 ? "未安装视频客户端" : "no video client installed"));
    EXPECT_TRUE(window->grab().save(QStringLiteral("frmPrpCamera_%1.png").arg(language == 1 ? "zh" : "en")));
    window.reset();
  }
  StationContext::Current().Install<VideoClient>(&video);
}

VELTRIM_INSTANTIATE_ENGINES(CameraWindow);

}  // namespace
