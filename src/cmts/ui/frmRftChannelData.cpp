#include "frmRftChannelData.h"

#include "SnmpEngine.h"
#include "UiUnits.h"
#include "cCrtInfo.h"
#include "cTrsInfo.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>

using UiUnits::TwipsRect;
using UiUnits::TwipsToPixels;

namespace {
constexpr qint32 kAreaWidth = 10575;
constexpr qint32 kCompRange = 12;
constexpr double kTwips = UiUnits::kTwipsPerPixel;

QRectF Px(const QRect& twips) {
  return {twips.x() / kTwips, twips.y() / kTwips, twips.width() / kTwips, twips.height() / kTwips};
}
qint32 WholeDb(float v) { return static_cast<qint32>(std::nearbyint(v)); }

// "port.row" as its two numbers; 0 for a part that is not one.
std::pair<int, int> PortAndRow(const QString& index) {
  const int dot = index.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return {0, 0};
  bool portOk = false, rowOk = false;
  const int port = index.left(dot).toInt(&portOk), row = index.mid(dot + 1).toInt(&rowOk);
  return {portOk ? port : 0, rowOk ? row : 0};
}
}  // namespace

// The drawing area: the baseline, the bars and their labels as the window laid them out.
class RftLevelMap : public QWidget {
 public:
  explicit RftLevelMap(frmRftChannelData& w) : QWidget(&w), w_(w) {
    setObjectName(QStringLiteral("picMap"));
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
    p.setPen(Qt::black);
    p.drawLine(QPointF(0, frmRftChannelData::kBaseline / kTwips), QPointF(10560 / kTwips, frmRftChannelData::kBaseline / kTwips));
    const bool comp = w_.chkValueComp->isChecked();
    for (const frmRftChannelData::Bar& b : w_.bars_) {
      if (!b.Shape.isEmpty()) p.fillRect(Px(b.Shape), QColor(0, 96, 192));
      p.setPen(Qt::black);
      p.drawText(Px(b.DbBox), Qt::AlignCenter, b.DbText);
      p.setPen(b.Name.startsWith(QLatin1Char('Z')) ? QColor(192, 0, 0) : QColor(0, 0, 192));
      p.drawText(Px(b.NameBox), Qt::AlignCenter, b.Name);
      if (comp) {
        p.setPen(Qt::black);
        p.drawText(Px(b.CompBox), Qt::AlignCenter, b.CompText);
      }
    }
  }

 private:
  frmRftChannelData& w_;
};

frmRftChannelData::frmRftChannelData(SnmpEngine& engine, QWidget* parent) : RftWindow(engine, parent) {
  setObjectName(QStringLiteral("frmRftChannelData"));
  setWindowTitle(QStringLiteral("频道数据"));
  setFixedSize(TwipsToPixels(12165), TwipsToPixels(8415));
  picMap = new RftLevelMap(*this);
  picMap->setGeometry(TwipsRect(120, 120, kAreaWidth, 8175));
  lblUnit = new QLabel(QStringLiteral("单位：dBuV"), picMap);
  lblUnit->setObjectName(QStringLiteral("lblUnit"));
  lblUnit->move(TwipsToPixels(9480), TwipsToPixels(300));
  lblUnit->adjustSize();
  const auto button = [this](const char* name, const QString& text, int top) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(TwipsRect(10800, top, 1215, 375));
    b->setAutoDefault(false);
    return b;
  };
  OKButton = button("OKButton", QStringLiteral("确定"), 180);
  OKButton->setDefault(true);
  CancelButton = button("CancelButton", QStringLiteral("取消"), 660);
  chkValueComp = new QCheckBox(QStringLiteral("显示补偿"), this);
  chkValueComp->setObjectName(QStringLiteral("chkValueComp"));
  chkValueComp->setGeometry(TwipsRect(10800, 1200, 1215, 435));
  cmdApply = button("cmdApply", QStringLiteral("应用补偿"), 1740);
  cmdApply->setEnabled(false);
  cmdApply->hide();
  tmrGetData.setInterval(2000);
  connect(&tmrGetData, &QTimer::timeout, this, &frmRftChannelData::GetData);
  connect(OKButton, &QPushButton::clicked, this, &frmRftChannelData::accept);
  connect(CancelButton, &QPushButton::clicked, this, &frmRftChannelData::reject);
  connect(chkValueComp, &QCheckBox::clicked, this, [this] {
    ShowData(mCrtPort);
    showCompensation(chkValueComp->isChecked());
  });
  connect(cmdApply, &QPushButton::clicked, this, [this] {
    cmdApply->setEnabled(false);
    SendCompSettings();
    tmrGetData.start();
  });
}

void frmRftChannelData::PutDataData(const QString& myDataData, const QString& MibIndex) {
  const auto [port, row] = PortAndRow(MibIndex);
  if (port < 1 || port > kRftMaxPorts || row < 1 || row > kRftMaxRows) return;
  levels_[static_cast<size_t>(port - 1)][static_cast<size_t>(row - 1)] = myDataData;
}

void frmRftChannelData::ShowData(qint16 myPortIndex) {
  if (!mCaption.isEmpty()) setWindowTitle(mCaption);
  mCrtPort = myPortIndex;
  ClearChart();
  channels_ = decode();
  DrawRftLevelChart();
  tmrGetData.start();
}

void frmRftChannelData::ClearChart() {
  bars_.clear();
  for (QSpinBox* ud : std::as_const(udComp_)) ud->hide();
}

QRect frmRftChannelData::centred(const QString& text, qint32 centre, qint32 top) const {
  const QSize s = QFontMetrics(font()).size(0, text) * UiUnits::kTwipsPerPixel;
  return {centre - s.width() / 2, top, s.width(), s.height()};
}

void frmRftChannelData::DrawRftLevelChart() {
  const qint16 W = usableWidth(), N = usableRows();
  const bool port = mCrtPort >= 1 && mCrtPort <= kRftMaxPorts;
  const bool comp = chkValueComp->isChecked();
  for (int r = 0; r < N; ++r) {
    const QString row = port ? levels_[static_cast<size_t>(mCrtPort - 1)][static_cast<size_t>(r)] : QString();
    for (int c = 0; c < W; ++c) {
      const cRftChannel& channel = channels_.Channels[static_cast<size_t>(r * W + c)];
      if (!channel.ChannelEnable) continue;
      Bar b;
      b.Index = r * W + c + 1;
      b.Level = RftLevelAt(row, c);
      const qint32 k = static_cast<qint32>(bars_.size()) + 1;
      const qint32 x = RftBarLeft(kAreaWidth, channels_.Enabled, k, kBarWidth);
      const qint32 centre = x + kBarWidth / 2;
      // Below 0 dBuV there is no bar; the labels stand at the baseline.
      const qint32 height = qMax(0, kRftTwipsPerDb * b.Level);
      if (height > 0) b.Shape = QRect(x, kBaseline - height, kBarWidth, height);
      b.DbText = QString::number(b.Level);
      b.DbBox = centred(b.DbText, centre, kBaseline - height - 200);
      b.Name = channel.ChannelName;
      b.NameBox = centred(b.Name, centre, kBaseline + 100);
      const qint32 whole = WholeDb(channel.Comp);
      b.CompText = FormatComp(whole);
      b.CompBox = centred(b.CompText, centre, kBaseline + 330);
      if (comp) {
        QSpinBox*& ud = udComp_[b.Index];
        if (!ud) {
          ud = new QSpinBox(picMap);
          ud->setObjectName(QStringLiteral("udComp"));
          ud->setProperty("Index", b.Index);
          ud->setRange(-kCompRange, kCompRange);
          ud->setSingleStep(1);
          const int index = b.Index;
          connect(ud, &QSpinBox::valueChanged, this, [this, index](int v) { compChanged(index, v); });
        }
        const QSignalBlocker quiet(ud);
        // Beyond the up-down's range it rests at its bound; the label shows the value.
        ud->setValue(qBound(-kCompRange, whole, kCompRange));
        const QSize s = ud->sizeHint();
        ud->setGeometry(TwipsToPixels(centre) - s.width() / 2, TwipsToPixels(kBaseline + 540), s.width(), s.height());
        ud->show();
      }
      bars_.push_back(b);
    }
  }
  picMap->update();
}

void frmRftChannelData::showCompensation(bool shown) {
  // Shown, the chart's drawing has placed the up-downs of its bars.
  if (!shown)
    for (QSpinBox* ud : std::as_const(udComp_)) ud->hide();
  cmdApply->setVisible(shown);
  picMap->update();
}

void frmRftChannelData::compChanged(int index, int value) {
  tmrGetData.stop();
  engine_.ClearTrsRndBuffer(mTrsIndex);
  cmdApply->setEnabled(true);
  for (Bar& b : bars_)
    if (b.Index == index) {
      b.CompText = FormatComp(value);
      b.CompBox = centred(b.CompText, b.CompBox.center().x(), b.CompBox.top());
    }
  channels_.Channels[static_cast<size_t>(index - 1)].Comp = static_cast<float>(value);
  picMap->update();
}

void frmRftChannelData::SendCompSettings() {
  const QStringList strings = BuildCompSettingStrings(channels_.Channels, usableWidth());
  for (int i = 0; i < strings.size(); ++i) sendSet(RftOid::SettingString, QString::number(i + 1), strings[i]);
}

void frmRftChannelData::GetData() {
  // Reads of this tester still waiting: the tester is slow, and more would only pile up.
  if (engine_.WaitingReads(mTrsIndex) > 0) return;
  ReadRftSettings();
  for (int r = 1; r <= usableRows(); ++r)
    sendGet(RftOid::LevelString, QStringLiteral("%1.%2").arg(mCrtPort).arg(r));
}

void frmRftChannelData::activated() {
  chkValueComp->setChecked(false);
  chkValueComp->setVisible(gCrtInfo().IsDebug);
  showCompensation(false);
}

void frmRftChannelData::OnUpDateEvalue(const TrsPtr& myTrs, const QString& MibOid, const QString& MibIndex,
                                       const QString& EValue) {
  if (myTrs->TrsIndex != mTrsIndex || MibOid != RftOid::LevelString) return;
  if (PortAndRow(MibIndex).first != mCrtPort) return;
  PutDataData(EValue, MibIndex);
  ShowData(mCrtPort);
  cmdApply->setEnabled(false);
}

void frmRftChannelData::CloseWindow() {
  tmrGetData.stop();
  CloseRftWindow();
}

void frmRftChannelData::accept() { CloseWindow(); }
void frmRftChannelData::reject() { CloseWindow(); }
