#include "DialogButtons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace {

QPushButton* button(QDialog* dialog, const QString& caption, const char* name) {
  auto* b = new QPushButton(caption, dialog);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

}  // namespace

DialogButtons DialogButtons::OkCancel(QDialog* dialog, QBoxLayout* row, const QString& okCaption) {
  DialogButtons out;
  out.cmdOK = button(dialog, okCaption, "cmdOK");
  out.cmdOK->setDefault(true);
  out.cmdCancel = button(dialog, QStringLiteral("取消"), "cmdCancel");
  out.cmdCancel->setAutoDefault(false);
  if (row) {
    row->addWidget(out.cmdOK);
    row->addWidget(out.cmdCancel);
  }
  return out;
}

DialogButtons DialogButtons::OkCancelRow(QDialog* dialog, QBoxLayout* top) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  const DialogButtons out = OkCancel(dialog, row);
  top->addLayout(row);
  return out;
}

DialogButtons DialogButtons::OkCancelApply(QDialog* dialog, QBoxLayout* top) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  DialogButtons out;
  out.cmdOK = button(dialog, QStringLiteral("确定"), "cmdOK");
  out.cmdCancel = button(dialog, QStringLiteral("取消"), "cmdCancel");
  out.cmdApply = button(dialog, QStringLiteral("应用"), "cmdApply");
  for (QPushButton* b : {out.cmdOK, out.cmdCancel, out.cmdApply}) {
    b->setAutoDefault(false);
    row->addWidget(b);
  }
  out.cmdOK->setDefault(true);
  top->addLayout(row);
  return out;
}
