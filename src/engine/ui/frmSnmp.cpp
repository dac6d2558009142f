#include "frmSnmp.h"

#include "SnmpEngine.h"
#include "TranslateForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

frmSnmp::frmSnmp(SnmpEngine& engine, QWidget* parent) : QWidget(parent), engine_(engine) {
  setObjectName(QStringLiteral("frmSnmp"));
  setWindowTitle(QStringLiteral("SNMP数据报收发"));

  auto* counters = new QGridLayout;
  struct Row {
    QLabel** value;
    const char* name;
    const char* captionName;
    const char* caption;
  } rows[] = {{&lblSend, "lblSend", "lblCaptionSend", "数据报发送："},
              {&lblReceive, "lblReceive", "lblCaptionReceive", "数据报接收："},
              {&lblErrSNMP, "lblErrSNMP", "lblCaptionErrSNMP", "SNMP异议报："},
              {&lblErrReceive, "lblErrReceive", "lblCaptionErrReceive", "编码错误报："},
              {&lblTimeOut, "lblTimeOut", "lblCaptionTimeOut", "SNMP超时报："},
              {&lblRetry, "lblRetry", "lblCaptionRetry", "SNMP重试报："},
              {&lblTrap, "lblTrap", "lblCaptionTrap", "Trap："}};
  int r = 0;
  for (const Row& row : rows) {
    auto* caption = new QLabel(QString::fromUtf8(row.caption), this);
    caption->setObjectName(QLatin1String(row.captionName));
    *row.value = new QLabel(QStringLiteral("0"), this);
    (*row.value)->setObjectName(QLatin1String(row.name));
    (*row.value)->setMinimumWidth(80);
    counters->addWidget(caption, r, 0);
    counters->addWidget(*row.value, r, 1);
    ++r;
  }

  chkShowMessage = new QCheckBox(QStringLiteral("ShowMessage"), this);
  chkShowMessage->setObjectName(QStringLiteral("chkShowMessage"));
  lstSnmp = new QListWidget(this);
  lstSnmp->setObjectName(QStringLiteral("lstSnmp"));
  txtSnmp = new QLineEdit(this);
  txtSnmp->setObjectName(QStringLiteral("txtSnmp"));
  txtSnmp->setReadOnly(true);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(counters);
  layout->addWidget(chkShowMessage);
  layout->addWidget(lstSnmp, 1);
  layout->addWidget(txtSnmp);
  resize(520, 460);

  // A click shows the line whole; a double click empties the list.
  connect(lstSnmp, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { txtSnmp->setText(item->text()); });
  connect(lstSnmp, &QListWidget::itemDoubleClicked, this, [this] { lstSnmp->clear(); });

  TranslateForm(this);
}

void frmSnmp::closeEvent(QCloseEvent* event) {
  // The engine lives as long as the program: closing only hides its window, which
  // goes when the program ends.
  event->ignore();
  hide();
}
