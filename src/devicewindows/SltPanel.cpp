#include "SltPanel.h"

#include "UiUnits.h"
#include "modlanguage.h"

#include <QPainter>
#include <QPushButton>

VELTRIM_LANG_SECTION("SltPanel")

using namespace SltPanelGeometry;

namespace {

int px(double twips) { return UiUnits::TwipsToPixels(twips); }
QRect twips(int left, int top, int width, int height) { return UiUnits::TwipsRect(left, top, width, height); }
QColor bgr(quint32 c) { return UiUnits::ColorFromBgr(c); }

// The bar lies in a picture box at (120, 120); zones, marks and texts are placed in it.
constexpr int kPicLeft = 120, kPicTop = 120;
const struct {
  int left, width;
  quint32 colour;
} kZones[5] = {{60, 615, 0x0000C0}, {660, 495, 0x00C0C0}, {1140, 1035, 0x008000}, {2160, 495, 0x00C0C0},
               {2640, 675, 0x0000C0}};
const int kLabelLefts[4] = {405, 885, 1905, 2385};
// The button's colour before any alarm state is known.
constexpr quint32 kButtonStart = 0x00FF00;

}  // namespace

SltPanel::SltPanel(QWidget* parent)
    : PanelItem(QStringLiteral("SltPanel"), 270, LangText(3), kButtonStart, parent), buttonColour_(kButtonStart) {
  itemName_ = LangText(1);
}

void SltPanel::SetAlarmState(qint16 state) {
  alarmState_ = state;
  buttonColour_ = StateButtonColour(state);
  setButtonColour(buttonColour_);
}

void SltPanel::Refresh() {
  // Thresholds not stored show no text and count as 0 on the bar.
  const std::optional<double>* t[4] = {&LOLO, &LO, &HI, &HIHI};
  for (int i = 0; i < 4; ++i) thresholdTexts_[i] = *t[i] ? FormatValue(**t[i], ValueScale) : QString();
  const Thresholds limits{LOLO.value_or(0), LO.value_or(0), HI.value_or(0), HIHI.value_or(0)};
  pointerShown_ = Value.has_value();
  if (Value) pointerX_ = SltPanelGeometry::PointerX(*Value, limits, pointerX_);
  nameText_ = indexedName(itemName_);
  valueText_ = Value ? FormatValue(*Value, ValueScale) : LangText(2);
  setToolTip(nameText_);
  update();
}

void SltPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The control's own face, whatever the canvas it sits on.
  p.fillRect(rect(), bgr(0x8000000F));
  p.setPen(QPen(bgr(0x800000), 1));
  p.drawRect(twips(30, 30, 3585, 825).adjusted(0, 0, -1, -1));

  const QRect picture = twips(kPicLeft, kPicTop, 3435, 375);
  p.fillRect(picture, bgr(0x808080));
  p.save();
  p.setClipRect(picture);
  p.translate(picture.topLeft());
  for (const auto& z : kZones) p.fillRect(twips(z.left, 60, z.width, 75), bgr(z.colour));
  p.setPen(QPen(bgr(0x404000), 3, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(px(60), px(15), px(3300), px(15));
  QFont small = font();
  small.setPixelSize(9);
  p.setFont(small);
  p.setPen(Qt::white);
  for (int i = 0; i < 4; ++i)
    p.drawText(twips(kLabelLefts[i], 120, 555, 240), Qt::AlignHCenter | Qt::AlignTop, thresholdTexts_[i]);
  if (pointerShown_) {
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::FlatCap));
    const int x = px(pointerX_);
    p.drawLine(x, 0, x, px(120));
  }
  p.restore();

  const QRect value = twips(2900, 540, 655, 255);
  p.fillRect(value, Qt::black);
  QFont text = font();
  text.setPixelSize(11);
  p.setFont(text);
  p.setPen(bgr(0x00FF00));
  p.drawText(value, Qt::AlignCenter, p.fontMetrics().elidedText(valueText_, Qt::ElideRight, value.width()));

  // The name between the button and the value, shortened when it does not fit (the
  // whole name is the tool tip).
  const QRect name = twips(420, 540, 2440, 255);
  p.setPen(bgr(0x800000));
  p.drawText(name, Qt::AlignCenter, p.fontMetrics().elidedText(nameText_, Qt::ElideRight, name.width()));
}
