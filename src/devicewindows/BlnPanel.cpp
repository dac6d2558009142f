#include "BlnPanel.h"

#include "BlnPanelColours.h"
#include "UiUnits.h"
#include "modlanguage.h"

#include <QPainter>
#include <QPushButton>

VELTRIM_LANG_SECTION("BlnPanel")

using namespace BlnPanelColours;

namespace {

QRect twips(int left, int top, int width, int height) { return UiUnits::TwipsRect(left, top, width, height); }
QColor bgr(quint32 c) { return UiUnits::ColorFromBgr(c); }

}  // namespace

BlnPanel::BlnPanel(QWidget* parent)
    : PanelItem(QStringLiteral("BlnPanel"), 255, LangText(2), kButtonStart, parent),
      lamp1_(kLamp1Start),
      lamp2_(kLamp2Start),
      button_(kButtonStart) {
  SetItemName(LangText(1));
}

bool BlnPanel::SetValue(double value) {
  const std::optional<qint16> v = ToInt16(value);
  if (!v) return false;
  value_ = *v;
  lamp1_ = Lamp1(value_);
  paintLamp2();
  update();
  return true;
}

void BlnPanel::SetValueName1(const QString& text) {
  valueName1_ = text;
  update();
}

void BlnPanel::SetValueName2(const QString& text) {
  valueName2_ = text;
  update();
}

void BlnPanel::SetItemName(const QString& name) {
  itemName_ = name;
  nameText_ = name;
  setToolTip(nameText_);
  update();
}

void BlnPanel::SetAlarmEnable(qint16 level) {
  alarmEnable_ = level;
  paintLamp2();
  update();
}

void BlnPanel::paintLamp2() {
  if (const std::optional<quint32> c = Lamp2(alarmEnable_, value_)) lamp2_ = *c;
}

void BlnPanel::SetAlarmState(qint16 state) {
  alarmState_ = state;
  if (const std::optional<quint32> c = Button(state)) {
    button_ = *c;
    setButtonColour(button_);
  }
}

void BlnPanel::Refresh() {
  nameText_ = indexedName(itemName_);
  setToolTip(nameText_);
  update();
}

void BlnPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The control's own face, whatever the canvas it sits on.
  p.fillRect(rect(), bgr(0x8000000F));
  p.setPen(QPen(bgr(0x800000), 1));
  p.drawRect(QRectF(twips(30, 30, 3585, 825)).adjusted(0.5, 0.5, -0.5, -0.5));

  const QRect back = twips(120, 120, 3435, 375);
  p.fillRect(back, bgr(0xE0E0E0));
  p.save();
  p.setClipRect(back);
  p.translate(back.topLeft());
  QFont text = font();
  text.setPixelSize(11);
  p.setFont(text);
  const struct {
    int lampLeft, labelLeft, labelWidth;
    quint32 colour;
    const QString& caption;
  } lamps[2] = {{60, 300, 1275, lamp1_, valueName1_}, {1740, 1980, 1335, lamp2_, valueName2_}};
  for (const auto& l : lamps) {
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(bgr(l.colour));
    p.drawEllipse(twips(l.lampLeft, 120, 135, 135));
    p.setPen(Qt::black);
    const QRect label = twips(l.labelLeft, 60, l.labelWidth, 255);
    p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, p.fontMetrics().elidedText(l.caption, Qt::ElideRight, label.width()));
  }
  p.restore();

  const QRect name = twips(420, 540, 3135, 255);
  p.setFont(text);
  p.setPen(bgr(0x800000));
  p.drawText(name, Qt::AlignCenter, p.fontMetrics().elidedText(nameText_, Qt::ElideRight, name.width()));
}
