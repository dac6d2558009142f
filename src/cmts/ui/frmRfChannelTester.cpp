#include "frmRfChannelTester.h"

#include "ChanelMap.h"
#include "UiUnits.h"

#include <QPushButton>

using UiUnits::TwipsRect;
using UiUnits::TwipsToPixels;

frmRfChannelTester::frmRfChannelTester(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmRfChannelTester"));
  setWindowTitle(QStringLiteral("RfChannelMap"));
  setSizeGripEnabled(true);
  resize(TwipsToPixels(9555), TwipsToPixels(5775));
  ChanelMap1 = new ChanelMap(this);
  ChanelMap1->setObjectName(QStringLiteral("ChanelMap1"));
  ChanelMap1->setGeometry(TwipsRect(60, 60, 6675, 4515));
  cmdCancel = new QPushButton(QStringLiteral("Exit"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setGeometry(TwipsRect(7920, 840, 1275, 375));
  cmdCancel->setAutoDefault(false);
  cmdCancel->raise();
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmRfChannelTester::ShowMap(const cRfChannelS& channels, const QString& title) {
  setWindowTitle(QStringLiteral("RfChannelS - ") + title);
  ChanelMap1->SetChannelS(channels);
  ChanelMap1->ShowMap();
}

void frmRfChannelTester::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int margin = TwipsToPixels(60);
  ChanelMap1->setGeometry(margin, margin, qMax(1, width() - 2 * margin), qMax(1, height() - 2 * margin));
  cmdCancel->raise();
  ChanelMap1->ShowMap();
}
