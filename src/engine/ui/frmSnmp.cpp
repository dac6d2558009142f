#include "frmSnmp.h"

#include "SnmpEngine.h"
#include "TrafficLamps.h"
#include "TranslateForm.h"
#include "modlanguage.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <iterator>

VELTRIM_LANG_SECTION("frmSnmp")

namespace {

QFrame* makeLamp(const QString& name, QWidget* parent) {
  auto* lamp = new QFrame(parent);
  lamp->setObjectName(name);
  lamp->setFixedSize(14, 14);
  lamp->setStyleSheet(QStringLiteral("background: rgb(0, 0, 0); border: 1px solid #707070;"));
  return lamp;
}

}  // namespace

frmSnmp::frmSnmp(SnmpEngine& engine, QWidget* parent) : QWidget(parent), engine_(engine) {
  setObjectName(QStringLiteral("frmSnmp"));
  setWindowTitle(QStringLiteral("SNMP数据报收发"));

  auto* counters = new QGridLayout;
  struct Row {
    QLabel** value;
    qint16 kind;
    const char* name;
    const char* captionName;
    const char* caption;
  } rows[] = {{&lblSend, 4, "lblSend", "lblCaptionSend", "数据报发送："},
              {&lblReceive, 0, "lblReceive", "lblCaptionReceive", "数据报接收："},
              {&lblErrSNMP, 1, "lblErrSNMP", "lblCaptionErrSNMP", "SNMP异议报："},
              {&lblErrReceive, 2, "lblErrReceive", "lblCaptionErrReceive", "编码错误报："},
              {&lblDropAnswer, SnmpEngine::kDroppedAnswer, "lblDropAnswer", "lblCaptionDropAnswer", "丢弃应答："},
              {&lblTimeOut, 3, "lblTimeOut", "lblCaptionTimeOut", "SNMP超时报："},
              {&lblRetry, 6, "lblRetry", "lblCaptionRetry", "SNMP重试报："},
              {&lblTrap, 7, "lblTrap", "lblCaptionTrap", "Trap："},
              {&lblDropTrap, SnmpEngine::kDroppedTrap, "lblDropTrap", "lblCaptionDropTrap", "丢弃Trap："}};
  int r = 0;
  for (const Row& row : rows) {
    auto* caption = new QLabel(QString::fromUtf8(row.caption), this);
    caption->setObjectName(QLatin1String(row.captionName));
    *row.value = new QLabel(QStringLiteral("0"), this);
    (*row.value)->setObjectName(QLatin1String(row.name));
    (*row.value)->setMinimumWidth(80);
    const QString lamp = TrafficLamps::LampName(row.kind);
    if (!lamp.isEmpty()) counters->addWidget(makeLamp(lamp, this), r, 0);
    counters->addWidget(caption, r, 1);
    counters->addWidget(*row.value, r, 2);
    ++r;
  }
  counters->setColumnStretch(3, 1);

  // The queue levels with the pointer to the one being served, then the command and
  // address in flight.
  auto* queues = new QGridLayout;
  struct Level {
    QLabel** label;
    const char* name;
    const char* caption;
  } levels[] = {{&lblSet, "lblSet", "设置命令"}, {&lblRnd, "lblRnd", "随机查询"},
                {&lblReg, "lblReg", "注册查询"}, {&lblNom, "lblNom", "定时轮询"}};
  r = 0;
  for (const Level& level : levels) {
    *level.label = new QLabel(QString::fromUtf8(level.caption), this);
    (*level.label)->setObjectName(QLatin1String(level.name));
    (*level.label)->setStyleSheet(QStringLiteral("color: rgb(128, 128, 128);"));
    queues->addWidget(*level.label, r++, 1);
  }
  // The pointer lies over the empty first column, beside the level it points at.
  queues->setColumnMinimumWidth(0, 34);
  linPolling = new QFrame(this);
  linPolling->setObjectName(QStringLiteral("linPolling"));
  linPolling->setFrameShape(QFrame::HLine);
  linPolling->setLineWidth(2);
  linPolling->resize(28, 4);
  linPolling->hide();  // it points at a queue level only once one is busy
  auto* caption5 = new QLabel(QStringLiteral("当前指令："), this);
  caption5->setObjectName(QStringLiteral("lblStateCaption5"));
  auto* caption6 = new QLabel(QStringLiteral("当前地址："), this);
  caption6->setObjectName(QStringLiteral("lblStateCaption6"));
  lblState5 = new QLabel(this);
  lblState6 = new QLabel(this);
  lblState5->setProperty("Index", 5);
  lblState6->setProperty("Index", 6);
  lblState5->setMinimumWidth(120);
  lblState6->setMinimumWidth(120);
  queues->addWidget(caption5, 0, 2);
  queues->addWidget(lblState5, 0, 3);
  queues->addWidget(caption6, 1, 2);
  queues->addWidget(lblState6, 1, 3);
  queues->setColumnStretch(3, 1);

  chkShowMessage = new QCheckBox(QStringLiteral("ShowMessage"), this);
  chkShowMessage->setObjectName(QStringLiteral("chkShowMessage"));
  lstSnmp = new QListWidget(this);
  lstSnmp->setObjectName(QStringLiteral("lstSnmp"));
  txtSnmp = new QLineEdit(this);
  txtSnmp->setObjectName(QStringLiteral("txtSnmp"));
  txtSnmp->setReadOnly(true);

  auto* top = new QHBoxLayout;
  top->addLayout(counters);
  top->addSpacing(16);
  top->addLayout(queues, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(chkShowMessage);
  layout->addWidget(lstSnmp, 1);
  layout->addWidget(txtSnmp);
  resize(640, 480);

  // A click shows the line whole; a double click empties the list.
  connect(lstSnmp, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { txtSnmp->setText(item->text()); });
  connect(lstSnmp, &QListWidget::itemDoubleClicked, this, [this] { lstSnmp->clear(); });

  TranslateForm(this);
  lblState5->setText(LangText(15));
  lblState6->setText(LangText(15));
  for (const Row& row : rows) countShown(row.kind);
  paintLamps();

  connect(&engine_, &SnmpEngine::SnmpEventCounted, this, &frmSnmp::countShown);
  connect(&engine_.Lamps(), &TrafficLamps::Faded, this, &frmSnmp::paintLamps);
  connect(&engine_, &SnmpEngine::ManagerStateChanged, this, &frmSnmp::ShowManagerState);
  // The datagrams are listened to, and so rendered as hex, only while the list shows them.
  connect(chkShowMessage, &QCheckBox::toggled, this, [this](bool on) {
    disconnect(protocol_);
    if (on)
      protocol_ = connect(&engine_, &SnmpEngine::SockInfo, this,
                          [this](qint32, bool isSend, const QString& address, const QString& hex) {
                            protocolLine(isSend, address, hex);
                          });
  });
}

void frmSnmp::countShown(qint16 kind) {
  QLabel* const labels[] = {lblReceive, lblErrSNMP, lblErrReceive, lblTimeOut, lblSend,
                            nullptr,    lblRetry,   lblTrap,       lblDropAnswer, lblDropTrap};
  if (kind < 0 || kind >= qint16(std::size(labels)) || !labels[kind]) return;
  labels[kind]->setText(QString::number(engine_.CounterOf(kind)));
}

void frmSnmp::paintLamps() {
  for (qint16 kind : TrafficLamps::kKinds) {
    QFrame* lamp = findChild<QFrame*>(TrafficLamps::LampName(kind));
    if (!lamp) continue;
    const QString css = engine_.Lamps().StyleOf(kind);
    // A lamp keeps its colour between counts: only a change is repainted.
    if (lamp->styleSheet() != css) lamp->setStyleSheet(css);
  }
}

void frmSnmp::ShowManagerState(qint32 element) {
  EngineTransport* t = engine_.ManagerAt(element);
  if (!t) return;
  struct Level {
    int level;
    QLabel* label;
    const char* command;
  } order[] = {{0, lblSet, "Set"}, {2, lblReg, "GetNext"}, {1, lblRnd, "Get"}, {3, lblNom, "Get"}};
  bool busy = false;
  for (const Level& l : order) {
    if (t->BufferCount(l.level) < 1) continue;
    const QRect at = l.label->geometry();
    linPolling->move(at.left() - linPolling->width() - 4, at.center().y() - linPolling->height() / 2);
    linPolling->show();
    lblState5->setText(QLatin1String(l.command));
    lblState6->setText(t->Message().RemoteIP);
    busy = true;
    break;
  }
  if (!busy) {
    lblState5->setText(LangText(15));
    lblState6->setText(LangText(15));
  }
  for (const Level& l : order)
    l.label->setStyleSheet(t->BufferCount(l.level) >= 1 ? QStringLiteral("color: rgb(0, 255, 0);")
                                                        : QStringLiteral("color: rgb(128, 128, 128);"));
}

void frmSnmp::protocolLine(bool isSend, const QString& address, const QString& hex) {
  // Emptied at once rather than trimmed line by line.
  if (lstSnmp->count() > kMaxProtocolLines) lstSnmp->clear();
  lstSnmp->addItem((isSend ? QStringLiteral("->") : QStringLiteral("<-")) + QLatin1Char(' ') + address +
                   QLatin1Char(' ') + hex);
}

void frmSnmp::closeEvent(QCloseEvent* event) {
  // The engine lives as long as the program: closing only hides its window, which
  // goes when the program ends.
  event->ignore();
  hide();
}
