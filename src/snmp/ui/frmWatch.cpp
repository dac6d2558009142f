#include "frmWatch.h"

#include "TranslateForm.h"
#include "modlanguage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmWatch::frmWatch(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmWatch"));
  setWindowTitle(QStringLiteral("监视窗体"));

  fraDsp = new QGroupBox(QStringLiteral("显示控制"), this);
  fraDsp->setObjectName(QStringLiteral("fraDsp"));
  auto* switches = new QHBoxLayout(fraDsp);
  static const char* const kCaptions[6] = {"GetNext", "Get", "Set", "Response", "Trap", "Error"};
  for (int i = 0; i < 6; ++i) {
    chkDsp[i] = new QCheckBox(QString::fromLatin1(kCaptions[i]), fraDsp);
    chkDsp[i]->setObjectName(QStringLiteral("chkDsp"));
    chkDsp[i]->setProperty("Index", i);
    switches->addWidget(chkDsp[i]);
  }
  cmdPause = new QPushButton(QStringLiteral("暂停"), fraDsp);
  cmdPause->setObjectName(QStringLiteral("cmdPause"));
  switches->addWidget(cmdPause);

  lstDsp = new QListWidget(this);
  lstDsp->setObjectName(QStringLiteral("lstDsp"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fraDsp);
  layout->addWidget(lstDsp);

  TranslateForm(this);
}
