#include "frmTrsNew.h"

#include "DialogButtons.h"
#include "InputRule.h"
#include "TranslateForm.h"
#include "cIniFile.h"
#include "cStationOptions.h"
#include "modDbUpgrade.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("InputInfo");

// The defaults of the three boxes: no community is built in, the station's own are.
QString defaultOf(int i) {
  switch (i) {
    case 0: return QStringLiteral("192.168.0.1");
    case 1: return gStationOptions().ReadCommunity();
    default: return gStationOptions().WriteCommunity();
  }
}

}  // namespace

const std::array<const char*, 3> frmTrsNew::kKeys = {"NewTrsIpAddress", "NewTrsCommunityRead",
                                                     "NewTrsCommunityWrite"};

frmTrsNew::frmTrsNew(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmTrsNew"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QStringLiteral("新建应答器"));
  auto* top = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  const char* captions[] = {"IP地址", "社区串(Get)", "社区串(Set)"};
  for (int i = 0; i < 3; ++i) {
    lblPrp[i] = new QLabel(QString::fromUtf8(captions[i]), this);
    lblPrp[i]->setObjectName(QStringLiteral("lblPrp"));
    lblPrp[i]->setProperty("Index", i);
    txtPrp[i] = new QLineEdit(this);
    txtPrp[i]->setObjectName(QStringLiteral("txtPrp"));
    txtPrp[i]->setProperty("Index", i);
    txtPrp[i]->setMinimumWidth(180);
    lblPrp[i]->setBuddy(txtPrp[i]);
    grid->addWidget(lblPrp[i], i, 0);
    grid->addWidget(txtPrp[i], i, 1);
  }
  // The communities go into the device's row as typed: no longer than their columns.
  InputRule::Text(txtPrp[1], [this] { return lblPrp[1]->text(); }, ColumnWidth(QStringLiteral("TrsInfo"), QStringLiteral("CommunityRead")), false);
  InputRule::Text(txtPrp[2], [this] { return lblPrp[2]->text(); }, ColumnWidth(QStringLiteral("TrsInfo"), QStringLiteral("CommunityWrite")), false);
  grid->setColumnStretch(1, 1);
  top->addLayout(grid);
  const DialogButtons closing = DialogButtons::OkCancelRow(this, top);
  cmdOK = closing.cmdOK;
  cmdCancel = closing.cmdCancel;
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  TranslateForm(this);
}

void frmTrsNew::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Form_Activate();
}

void frmTrsNew::Form_Activate() {
  for (int i = 0; i < 3; ++i)
    txtPrp[i]->setText(gIniFile().GetString(kSection, QString::fromLatin1(kKeys[i]), defaultOf(i)));
  txtPrp[0]->selectAll();
  txtPrp[0]->setFocus();
}

void frmTrsNew::cmdOK_Click() {
  IsCancel = false;
  for (int i = 0; i < 3; ++i) gIniFile().SetString(kSection, QString::fromLatin1(kKeys[i]), txtPrp[i]->text());
  accept();
}

void frmTrsNew::reject() {
  IsCancel = true;
  QDialog::reject();
}
