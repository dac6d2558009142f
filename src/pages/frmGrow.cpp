#include "frmGrow.h"

#include "EngineTransport.h"
#include "ModStringTrans.h"
#include "SnmpEngine.h"
#include "TrendChart.h"
#include "TrendLegend.h"
#include "TranslateForm.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "modlanguage.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

VELTRIM_LANG_SECTION("frmGrow")

frmGrow::frmGrow(SnmpEngine& engine, QWidget* parent)
    : TrendWindow(TrendModel::RealTimeLayout(), false, parent), engine_(engine) {
  setObjectName(QStringLiteral("frmGrow"));
  setWindowTitle(QStringLiteral("Real-Time Trend"));
  fraNote = new QGroupBox(QStringLiteral("Notes"), this);
  fraNote->setObjectName(QStringLiteral("fraNote"));
  auto* notes = new QVBoxLayout(fraNote);
  notes->setSpacing(2);
  for (int i = 1; i <= 5; ++i) {
    lblNote[i] = new QLabel(fraNote);
    lblNote[i]->setObjectName(QStringLiteral("lblNote"));
    lblNote[i]->setProperty("Index", i);
    lblNote[i]->setWordWrap(true);
    notes->addWidget(lblNote[i]);
  }
  cmdStop = new QPushButton(QStringLiteral("Stop"), this);
  cmdStop->setObjectName(QStringLiteral("cmdStop"));
  cmdStop->setAutoDefault(false);
  layOutTrend(nullptr, nullptr, fraNote, cmdStop);

  connect(cmdStop, &QPushButton::clicked, this, &frmGrow::cmdStop_Click);
  TranslateForm(this);

  subscriptions_.push_back(connect(&engine_, &SnmpEngine::UpDateEvalue, this, &frmGrow::onUpDateEvalue));
  tmrPolling.setInterval(200);
  connect(&tmrPolling, &QTimer::timeout, this, &frmGrow::tmrPolling_Timer);
  tmrPolling.start();
}

frmGrow::~frmGrow() { unsubscribe(); }

void frmGrow::Open(SnmpEngine& engine, const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                   QWidget* owner) {
  showModal(new frmGrow(engine, owner), TrsIndex, MibOid, MibIndex);
}

void frmGrow::unsubscribe() {
  for (const QMetaObject::Connection& c : subscriptions_) disconnect(c);
  subscriptions_.clear();
}

void frmGrow::done(int result) {
  // The subscription goes with the window, whether the device is still there or not.
  tmrPolling.stop();
  unsubscribe();
  TrendWindow::done(result);
}

void frmGrow::ShowParameter(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex) {
  setParameter(TrsIndex, MibOid, MibIndex);
  engine_.ClearTrsRndBuffer(TrsIndex);
  lblValue->clear();
  showScaleNote(loadLimits(LangText(4)), LangText(5));
}

void frmGrow::tmrPolling_Timer() {
  if (!isVisible()) {
    tmrPolling.stop();
    close();
    return;
  }
  const std::shared_ptr<cTrsInfo> trs = gTrsInfos().Item(TrsIndex());
  if (!trs) return;  // a device that has gone gets no requests
  EngineTransport* t = engine_.GetManagerOfTrs(*trs);
  // The transport counts the read in flight too: at most one of ours waits at a time,
  // and none while other on-demand reads wait for this device's transport.
  if (!t || t->BufferCount(1) >= 1) return;
  engine_.SendTrsSnmp(trs->TrsIndex, MibOid() + QLatin1Char('.') + MibIndex(), QString(), QString(), SnmpPdu::kGet, 1,
                      RequestPurpose::Device);
}

void frmGrow::cmdStop_Click() {
  if (tmrPolling.isActive()) {
    cmdStop->setText(LangText(2));
    tmrPolling.stop();
  } else {
    cmdStop->setText(LangText(3));
    tmrPolling.start();
  }
}

void frmGrow::onUpDateEvalue(const std::shared_ptr<cTrsInfo>& trs, const QString& oid, const QString& index,
                             const QString& value) {
  if (!trs || trs->TrsIndex.compare(TrsIndex(), Qt::CaseInsensitive) != 0 || oid != MibOid() || index != MibIndex())
    return;
  const QString text = EValueToDsp(oid, value);
  lblValue->setText(text);
  const std::optional<float> v = NumberOfText(text);
  if (!v) return;
  // Without thresholds the first answer opens the automatic scale.
  if (model_.Kind() == TrendModel::ScaleKind::None) model_.UseAutomaticScale(*v, *v);
  // Drawn in one go: no event is served in the middle of a sample.
  model_.AddSample(*v, text);
  picWave->update();
}
