#include "frmMsg.h"

#include "DialogHooks.h"

#include <QHBoxLayout>
#include <QLabel>

frmMsg::frmMsg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmMsg"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(AppTitle());
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(QPixmap(QStringLiteral(":/pictures/Msg_32.png")));
  lblMsg = new QLabel(this);
  lblMsg->setObjectName(QStringLiteral("lblMsg"));
  lblMsg->setTextFormat(Qt::PlainText);
  lblMsg->setWordWrap(true);
  lblMsg->setMinimumWidth(220);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 16, 20, 16);
  row->setSpacing(12);
  row->addWidget(Image1, 0, Qt::AlignTop);
  row->addWidget(lblMsg, 1);
  Timer1.setSingleShot(true);
  Timer1.setInterval(kShowMs);
  connect(&Timer1, &QTimer::timeout, this, &QDialog::accept);
  Timer1.start();
}

void frmMsg::ShowMsg(const QString& strMessage) {
  lblMsg->setText(strMessage);
  // A timer that already ran out (the window made long before) still closes it.
  if (!Timer1.isActive()) QTimer::singleShot(0, this, &QDialog::accept);
  exec();
}
