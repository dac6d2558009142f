#include "HecMacInfoBase.h"

#include "Guarded.h"
#include "HecDebugRules.h"
#include "ModStringTrans.h"
#include "SnmpEngine.h"
#include "TranslateForm.h"
#include "cSnmpMessage.h"
#include "modPublicFunction.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
constexpr qint32 kGet = 160, kSet = 163;
constexpr qint16 kSetLevel = 0, kReadLevel = 1;
}  // namespace

HecMacInfoBase::HecMacInfoBase(SnmpEngine& engine, const QString& name, QWidget* parent)
    : QDialog(parent), engine_(engine) {
  setObjectName(name);
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowTitle(QStringLiteral("HEC调试界面"));
  fraInfo0 = new QGroupBox(QStringLiteral("Snmp"), this);
  fraInfo0->setObjectName(QStringLiteral("fraInfo"));
  fraInfo0->setProperty("Index", 0);
  cmdSnmpStop = new QPushButton(QStringLiteral("&Stop"), fraInfo0);
  cmdSnmpStop->setObjectName(QStringLiteral("cmdSnmpStop"));
  cmdSnmpStop->setAutoDefault(false);
  imgSnmp = new QLabel(fraInfo0);
  imgSnmp->setObjectName(QStringLiteral("imgSnmp"));
  imgSnmp->setPixmap(StatePicture(QStringLiteral("Run")));
  fraInfo2 = new QFrame(this);
  fraInfo2->setFrameShape(QFrame::StyledPanel);
  fraInfo2->setObjectName(QStringLiteral("fraInfo"));
  fraInfo2->setProperty("Index", 2);
  cmdReturn = new QPushButton(QStringLiteral("Return"), fraInfo2);
  cmdReturn->setObjectName(QStringLiteral("cmdReturn"));
  cmdReturn->setAutoDefault(false);
  chkShowMessage = new QCheckBox(QStringLiteral("Message Rcv (G)"), this);
  chkShowMessage->setObjectName(QStringLiteral("chkShowMessage"));
  chkShowMessage->setChecked(true);
  // The key G works wherever the focus is.
  chkShowMessage->setFocusPolicy(Qt::NoFocus);

  connect(cmdSnmpStop, &QPushButton::clicked, this, [this] { Guarded("cmdSnmpStop", [this] { cmdSnmpStop_Click(); }); });
  connect(cmdReturn, &QPushButton::clicked, this, &QDialog::close);
  tmrSendDebug.setInterval(kDebugHoldMs);
  connect(&tmrSendDebug, &QTimer::timeout, this, [this] { Guarded("tmrSendDebug", [this] { tmrSendDebug_Timer(); }); });
  subscriptions_.push_back(connect(&engine_, &SnmpEngine::HecDebugResponse, this, [this](const cSnmpMessage& m) {
    Quietly([&] { onResponse(m); });
  }));
  subscriptions_.push_back(connect(&engine_, &SnmpEngine::HecDebugTrap, this, [this](const cSnmpMessage& m) {
    Quietly([&] { onTrap(m); });
  }));
}

HecMacInfoBase::~HecMacInfoBase() {
  // A window dropped without closing still leaves debug mode off.
  if (!debugOffSent_ && !heip_.isEmpty()) Quietly([this] { sendSet(offOid_, QStringLiteral("0")); });
  for (const auto& s : subscriptions_) disconnect(s);
}

QPixmap HecMacInfoBase::StatePicture(const QString& key) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  if (key == QLatin1String("Run")) {
    p.setBrush(QColor(0, 176, 0));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF{QPointF(6, 4.5), QPointF(11.5, 8), QPointF(6, 11.5)});
  } else {
    p.setBrush(QColor(208, 0, 0));
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
  }
  return pm;
}

void HecMacInfoBase::startDebug(const QString& HEIP) {
  heip_ = HEIP;
  offOid_ = debugModeOid();
  debugOffSent_ = false;
  setWindowTitle(QStringLiteral("HEC Debug [") + HEIP + QLatin1Char(']'));
  tmrSendDebug_Timer();
  tmrSendDebug.start();
  auto vars = std::make_shared<cSnmpVariableS>();
  for (const QString& oid : firstReading()) {
    auto v = std::make_shared<cSnmpVariable>();
    v->OID = oid + QStringLiteral(".0");
    v->Syntax = 5;
    vars->Add(v);
  }
  engine_.SendHeSnmp(heip_, vars, kGet, RequestPurpose::HecDebug);
}

void HecMacInfoBase::tmrSendDebug_Timer() {
  if (heip_.isEmpty()) return;
  sendSet(debugModeOid(), QStringLiteral("1"));
  tickReads();
}

void HecMacInfoBase::sendSet(const QString& oid, const QString& value) {
  engine_.SendTrsSnmp(heip_, oid, QStringLiteral("0"), value, kSet, kSetLevel, RequestPurpose::HecDebug);
}

void HecMacInfoBase::sendGet(const QString& oid) {
  engine_.SendTrsSnmp(heip_, oid, QStringLiteral("0"), QString(), kGet, kReadLevel, RequestPurpose::HecDebug);
}

void HecMacInfoBase::cmdSnmpStop_Click() {
  sendSet(snmpMessagesOid(), HecDebug::SwitchSetValue(cmdSnmpStop->property("Tag").toString()));
}

void HecMacInfoBase::showSwitch(QPushButton* button, QLabel* picture, const QString& value, bool mac) {
  const HecDebug::SwitchDisplay d = HecDebug::SwitchDisplayOf(value, mac);
  button->setText(d.Caption);
  button->setProperty("Tag", d.Tag);
  picture->setPixmap(StatePicture(d.Picture));
  picture->setProperty("Picture", d.Picture);
}

void HecMacInfoBase::addStreamLine(int n, const QString& line) {
  if (!chkShowMessage->isChecked()) return;
  if (streamCount(n) >= kStreamLines) clearStream(n);
  appendStream(n, line);
}

void HecMacInfoBase::onResponse(const cSnmpMessage& m) {
  // Only this controller's answers: its address and port exactly.
  if (heip_.isEmpty() || m.RemoteIP + QLatin1Char(':') + QString::number(m.RemotePort) != heip_) return;
  if (m.Exception != 0) return;
  for (const cSnmpVariablePtr& v : *m.Variables) applyAnswer(v->OID, v->Value);
}

void HecMacInfoBase::onTrap(const cSnmpMessage& m) {
  // A debug trap counts when it comes from the controller's address.
  if (heip_.isEmpty() || m.RemoteIP != ParseIpPort(heip_).Ip) return;
  for (const cSnmpVariablePtr& v : *m.Variables) applyTrap(v->OID, v->Value);
}

void HecMacInfoBase::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_G && !event->isAutoRepeat()) {
    chkShowMessage->toggle();
    return;
  }
  QDialog::keyReleaseEvent(event);
}

void HecMacInfoBase::done(int result) {
  tmrSendDebug.stop();
  if (!debugOffSent_ && !heip_.isEmpty()) {
    debugOffSent_ = true;
    Quietly([this] { sendSet(offOid_, QStringLiteral("0")); });
  }
  QDialog::done(result);
}
