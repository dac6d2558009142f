#include "TrendWindow.h"

#include "ModFunction.h"
#include "TrendChart.h"
#include "TrendLegend.h"
#include "cMIBInfo.h"
#include "cMIBInfos.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

TrendWindow::TrendWindow(const TrendModel::Layout& layout, bool cursor, QWidget* parent)
    : QDialog(parent), model_(layout) {
  picWave = new TrendChart(model_, cursor ? TrendChart::Marker::Cursor : TrendChart::Marker::ScanLine, this);
  lblDevice = new QLabel(this);
  lblDevice->setObjectName(QStringLiteral("lblDevice"));
  lblValue = new QLabel(this);
  lblValue->setObjectName(QStringLiteral("lblValue"));
  lblValue->setMinimumWidth(90);
  lblScale = new QLabel(this);
  lblScale->setObjectName(QStringLiteral("lblScale"));
  lblScale->setWordWrap(true);
  lblScale->hide();
  legend = new TrendLegend(this);
}

void TrendWindow::showModal(TrendWindow* w, const QString& TrsIndex, const QString& MibOid, const QString& MibIndex) {
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->ShowParameter(TrsIndex, MibOid, MibIndex);
  w->exec();
}

void TrendWindow::layOutTrend(QWidget* topExtra, QWidget* underChart, QWidget* aboveButtons, QPushButton* action) {
  cmdClose = new QPushButton(QStringLiteral("Close"), this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  cmdClose->setDefault(true);
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);

  auto* top = new QHBoxLayout;
  top->addWidget(lblDevice, 1);
  top->addWidget(lblValue);
  if (topExtra) top->addWidget(topExtra);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  if (action) buttons->addWidget(action);
  buttons->addWidget(cmdClose);
  auto* all = new QVBoxLayout(this);
  all->addLayout(top);
  all->addWidget(picWave);
  if (underChart) all->addWidget(underChart);
  all->addWidget(lblScale);
  all->addWidget(legend);
  if (aboveButtons) all->addWidget(aboveButtons);
  all->addLayout(buttons);
  all->setSizeConstraint(QLayout::SetFixedSize);
}

void TrendWindow::setParameter(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex) {
  trsIndex_ = TrsIndex;
  mibOid_ = MibOid;
  mibIndex_ = MibIndex;
  if (const cMIBInfo* info = gMIBInfos().Item(MibOid)) lblDevice->setText(info->DspName());
}

TrendScale TrendWindow::loadLimits(const QString& noRowMessage, double lo, double hi) {
  std::optional<TrendLimits> limits;
  try {
    limits = ReadTrendLimits(trsIndex_, mibOid_, mibIndex_);
  } catch (const std::exception&) {
    // An unreadable row draws like a missing one.
  }
  if (!limits) MsgBoxEx(noRowMessage, 0, QString());
  const TrendScale scale = ApplyTrendLimits(model_, mibOid_, limits, lo, hi);
  picWave->update();
  return scale;
}

void TrendWindow::showScaleNote(TrendScale scale, const QString& note) {
  lblScale->setText(note);
  lblScale->setVisible(scale != TrendScale::Thresholds);
}
