#include "frmHistory.h"

#include "ModStringTrans.h"
#include "TrendChart.h"
#include "TrendLegend.h"
#include "TranslateForm.h"
#include "frmGrow.h"
#include "modlanguage.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

VELTRIM_LANG_SECTION("frmHistory")

frmHistory::frmHistory(SnmpEngine* engine, QWidget* parent)
    : TrendWindow(TrendModel::HistoryLayout(), true, parent), engine_(engine) {
  setObjectName(QStringLiteral("frmHistory"));
  setWindowTitle(QStringLiteral("History Trend"));
  lblDate = new QLabel(this);
  lblDate->setObjectName(QStringLiteral("lblDate"));
  lblDate->setMinimumWidth(140);
  hsbWave = new QScrollBar(Qt::Horizontal, this);
  hsbWave->setObjectName(QStringLiteral("hsbWave"));
  cmdGrow = new QPushButton(QStringLiteral("Real-Time Trend"), this);
  cmdGrow->setObjectName(QStringLiteral("cmdGrow"));
  cmdGrow->setAutoDefault(false);
  cmdGrow->setEnabled(engine_ != nullptr);
  layOutTrend(lblDate, hsbWave, nullptr, cmdGrow);

  connect(cmdGrow, &QPushButton::clicked, this, &frmHistory::cmdGrow_Click);
  connect(hsbWave, &QScrollBar::valueChanged, this, [this](int v) { picWave->SetScrollTwips(v); });
  picWave->installEventFilter(this);
  TranslateForm(this);
}

void frmHistory::Open(SnmpEngine* engine, const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                      QWidget* owner) {
  showModal(new frmHistory(engine, owner), TrsIndex, MibOid, MibIndex);
}

void frmHistory::ShowParameter(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex) {
  setParameter(TrsIndex, MibOid, MibIndex);
  std::vector<TrendSample> rows;
  try {
    rows = ReadTrendHistory(TrsIndex, MibOid, MibIndex, HistoryTrendSampleLimit());
  } catch (const std::exception&) {
    // An unreadable history shows as none.
  }
  // The numbers first: without thresholds their range sets the scale.
  std::vector<QString> texts;
  std::vector<std::optional<float>> numbers;
  texts.reserve(rows.size());
  numbers.reserve(rows.size());
  double lo = INFINITY, hi = -INFINITY;
  for (const TrendSample& s : rows) {
    texts.push_back(EValueToDsp(MibOid, s.EValue));
    numbers.push_back(NumberOfText(texts.back()));
    if (numbers.back()) {
      lo = std::min(lo, static_cast<double>(*numbers.back()));
      hi = std::max(hi, static_cast<double>(*numbers.back()));
    }
  }
  const TrendScale scale = loadLimits(LangText(2), lo, hi);
  showScaleNote(scale, LangText(3));
  lblDate->clear();

  if (rows.empty()) {
    lblValue->setText(LangText(1));
  } else {
    for (size_t i = 0; i < rows.size(); ++i) {
      // A sample whose display text is no number is left out.
      if (numbers[i]) model_.AddSample(*numbers[i], texts[i], rows[i].Time);
    }
    if (model_.SampleNumber() > 0) {
      const TrendModel::Segment& last = model_.Raw()[static_cast<size_t>(model_.SampleNumber())];
      lblValue->setText(last.Text);
      lblDate->setText(last.Time);
    }
  }
  sampleCount_ = model_.SampleNumber();
  syncScrollBar();
  // The newest samples are in view.
  hsbWave->setValue(hsbWave->maximum());
  picWave->update();
  picWave->setFocus();
}

void frmHistory::syncScrollBar() {
  const int most = static_cast<int>(std::ceil(std::max(0.0, model_.ContentWidth() - picWave->ViewTwips())));
  hsbWave->setRange(0, most);
  hsbWave->setPageStep(static_cast<int>(picWave->ViewTwips()));
  hsbWave->setSingleStep(static_cast<int>(model_.Geometry().Step));
  hsbWave->setEnabled(most > 0);
}

void frmHistory::picWave_KeyDown(int key) {
  const TrendModel::CursorKey k = key == Qt::Key_Left    ? TrendModel::CursorKey::Left
                                  : key == Qt::Key_Right ? TrendModel::CursorKey::Right
                                                         : TrendModel::CursorKey::Other;
  if (!model_.MoveCursor(k)) return;
  const TrendModel::Segment& s = model_.Raw()[static_cast<size_t>(model_.Cursor())];
  lblValue->setText(s.Text);
  lblDate->setText(s.Time);
  if (picWave->EnsureVisible(model_.CursorX())) hsbWave->setValue(static_cast<int>(picWave->ScrollTwips()));
  picWave->update();
}

bool frmHistory::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picWave && event->type() == QEvent::KeyPress) {
    picWave_KeyDown(static_cast<QKeyEvent*>(event)->key());
    return true;
  }
  return TrendWindow::eventFilter(watched, event);
}

void frmHistory::cmdGrow_Click() {
  if (engine_) frmGrow::Open(*engine_, TrsIndex(), MibOid(), MibIndex(), this);
}
