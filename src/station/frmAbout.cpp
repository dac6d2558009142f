#include "frmAbout.h"

#include "DialogHooks.h"
#include "ModFunction.h"
#include "TranslateForm.h"
#include "frmSplash.h"
#include "modlanguage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

VELTRIM_LANG_SECTION("frmAbout")

frmAbout::frmAbout(frmSplash& splash, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  imgLogo = new QLabel(this);
  imgLogo->setObjectName(QStringLiteral("imgLogo"));
  imgLogo->setScaledContents(true);
  lblTitle = new QLabel(this);
  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  QFont big = lblTitle->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  big.setBold(true);
  lblTitle->setFont(big);
  lblVersion = new QLabel(this);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  lblAuthName = new QLabel(this);
  lblAuthName->setObjectName(QStringLiteral("lblAuthName"));
  lblTelCap = new QLabel(QStringLiteral("Tel:"), this);
  lblTelCap->setObjectName(QStringLiteral("lblTelCap"));
  lblTel = new QLabel(this);
  lblTel->setObjectName(QStringLiteral("lblTel"));
  lblDescription = new QLabel(this);
  lblDescription->setObjectName(QStringLiteral("lblDescription"));
  lblDescription->setWordWrap(true);
  lblDescription->setMinimumWidth(320);
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

  auto* top = new QHBoxLayout;
  top->addWidget(imgLogo, 0, Qt::AlignTop);
  auto* texts = new QGridLayout;
  texts->addWidget(lblTitle, 0, 0, 1, 2);
  texts->addWidget(lblVersion, 1, 0, 1, 2);
  texts->addWidget(lblAuthName, 2, 0, 1, 2);
  texts->addWidget(lblTelCap, 3, 0);
  texts->addWidget(lblTel, 3, 1);
  texts->setColumnStretch(1, 1);
  top->addLayout(texts, 1);
  auto* column = new QVBoxLayout(this);
  column->addLayout(top);
  column->addWidget(lblDescription);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOK);
  column->addLayout(buttons);

  TranslateForm(this);
  try {
    const QString title = AppTitle();
    setWindowTitle(LangText(1) + QLatin1Char(' ') + title);
    lblTitle->setText(title);  // shown as it stands: labels here have no mnemonics
    lblAuthName->setText(splash.lblAuthName->text());
    lblVersion->setText(splash.lblVersion->text());
    lblTel->setText(splash.lblTel->text());
    imgLogo->setPixmap(splash.imgLogo->pixmap());
    imgLogo->setFixedSize(splash.imgLogo->size());
    imgLogo->setVisible(!splash.imgLogo->pixmap().isNull());
    if (lblTel->text().isEmpty()) lblTelCap->hide();
    lblTel->setVisible(!lblTel->text().isEmpty());
  } catch (...) {
  }
}
