#include "frmTrsPrp.h"

#include "DownStateImage.h"
#include "frmTrapTable.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sondrel {

frmTrsPrp::frmTrsPrp(DetectorHub& hub, QWidget* parent) : QDialog(parent), hub_(hub), logic_(hub) {
  setObjectName(QStringLiteral("frmTrsPrp"));
  setWindowTitle(QStringLiteral("Ip Device Property"));
  Frame1 = new QGroupBox(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* grid = new QGridLayout(Frame1);
  const char* const captions[] = {"IPAddress", "Mask", "Gateway", "SysName", "SysDescr"};
  for (int f = 0; f < TrsPrpLogic::FieldCount; ++f) {
    lblPrp[f] = new QLabel(QString::fromLatin1(captions[f]), Frame1);
    lblPrp[f]->setObjectName(QStringLiteral("lblPrp"));
    lblPrp[f]->setProperty("Index", f);
    txtPrp[f] = new QLineEdit(Frame1);
    txtPrp[f]->setObjectName(QStringLiteral("txtPrp"));
    txtPrp[f]->setProperty("Index", f);
    txtPrp[f]->setMinimumWidth(240);
    lblPrp[f]->setBuddy(txtPrp[f]);
    grid->addWidget(lblPrp[f], f, 0);
    grid->addWidget(txtPrp[f], f, 1);
    connect(txtPrp[f], &QLineEdit::textEdited, this,
            [this, f](const QString& text) { logic_.SetText(static_cast<TrsPrpLogic::Field>(f), text); });
  }
  txtPrp[TrsPrpLogic::SysDescr]->setReadOnly(true);
  imgDown = new QLabel(Frame1);
  imgDown->setObjectName(QStringLiteral("imgDown"));
  imgDown->setFixedSize(16, 16);
  grid->addWidget(imgDown, 0, 2, Qt::AlignTop);
  lblArp = new QLabel(this);
  lblArp->setObjectName(QStringLiteral("lblArp"));
  lblArp->setWordWrap(true);

  auto button = [this](QPushButton*& b, const char* name, const char* caption) {
    b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
  };
  button(cmdTrapTable, "cmdTrapTable", "TrapTable");
  button(cmdApply, "cmdApply", "Apply");
  button(cmdOK, "cmdOK", "OK");
  button(cmdCancel, "cmdCancel", "Cancel");
  cmdOK->setDefault(true);
  cmdTrapTable->setEnabled(false);
  connect(cmdApply, &QPushButton::clicked, this, &frmTrsPrp::cmdApply_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmTrsPrp::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdTrapTable, &QPushButton::clicked, this, &frmTrsPrp::cmdTrapTable_Click);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdTrapTable);
  buttons->addStretch(1);
  buttons->addWidget(cmdApply);
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Frame1);
  layout->addWidget(lblArp);
  layout->addLayout(buttons);

  connect(&logic_, &TrsPrpLogic::TextChanged, this,
          [this](int f, const QString& text) { txtPrp[static_cast<size_t>(f)]->setText(text); });
  connect(&logic_, &TrsPrpLogic::ImageChanged, this,
          [this](const QString& key) { imgDown->setPixmap(DownStateImage(key)); });
  connect(&logic_, &TrsPrpLogic::TrapTableEnabledChanged, cmdTrapTable, &QPushButton::setEnabled);
  connect(&logic_, &TrsPrpLogic::ArpResultChanged, lblArp, &QLabel::setText);

  tmrGetSnmp.setObjectName(QStringLiteral("tmrGetSnmp"));
  tmrGetSnmp.setSingleShot(true);
  tmrGetSnmp.setInterval(1000);
  connect(&tmrGetSnmp, &QTimer::timeout, this, [this] {
    logic_.RequestIpSettings();
    logic_.ProbeTrapTable();
  });
  imgDown->setPixmap(DownStateImage(QStringLiteral("Go")));

  OpenTrapTable = [this](const cTrsInfo& trs, const QString& tag) {
    frmTrapTable window(hub_, this);
    window.ShowTrapTable(trs, tag);
    window.exec();
  };
}

void frmTrsPrp::ShowTrsPrp(const cTrsInfo& trs, const QString& tag) {
  logic_.ShowTrsPrp(trs, tag);
  Frame1->setTitle(logic_.FrameCaption());
  tmrGetSnmp.start();
  txtPrp[TrsPrpLogic::IpAddress]->setFocus();
}

void frmTrsPrp::done(int result) {
  logic_.RemoveArp();
  QDialog::done(result);
}

void frmTrsPrp::cmdApply_Click() { logic_.Apply(); }

void frmTrsPrp::cmdOK_Click() {
  // A refused edit keeps the window open, so the operator can mend it.
  if (logic_.Apply()) accept();
}

void frmTrsPrp::cmdTrapTable_Click() { OpenTrapTable(logic_.Trs(), logic_.Tag()); }

}  // namespace sondrel
