#include "PasswordDialogLayout.h"

#include "EnterKeyFilter.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace TavrelLib {

namespace {
constexpr int kMaxPassword = 20;
}

void BuildPasswordDialog(QDialog* dialog, const QStringList& captions, QLineEdit** boxes, QLabel** labels,
                         QPushButton** ok, QPushButton** cancel, int restoreDefaultAt) {
  auto* grid = new QGridLayout(dialog);
  const int n = static_cast<int>(captions.size());
  for (int i = 0; i < n; ++i) {
    labels[i] = new QLabel(captions[i], dialog);
    labels[i]->setObjectName(QStringLiteral("lblCap"));
    labels[i]->setProperty("Index", i);
    boxes[i] = new QLineEdit(dialog);
    boxes[i]->setObjectName(QStringLiteral("txt"));
    boxes[i]->setProperty("Index", i);
    boxes[i]->setEchoMode(QLineEdit::Password);
    boxes[i]->setMaxLength(kMaxPassword);
    labels[i]->setBuddy(boxes[i]);
    grid->addWidget(labels[i], i, 0);
    grid->addWidget(boxes[i], i, 1);
  }
  *ok = new QPushButton(QStringLiteral("确定"), dialog);
  (*ok)->setObjectName(QStringLiteral("cmdOK"));
  *cancel = new QPushButton(QStringLiteral("取消"), dialog);
  (*cancel)->setObjectName(QStringLiteral("cmdCancel"));
  (*ok)->setAutoDefault(false);
  (*cancel)->setAutoDefault(false);
  (*ok)->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(*ok);
  buttons->addWidget(*cancel);
  grid->addLayout(buttons, n, 0, 1, 2);
  for (int i = 0; i < n; ++i) {
    QWidget* next = i + 1 < n ? static_cast<QWidget*>(boxes[i + 1]) : *ok;
    new EnterKeyFilter(boxes[i], next, *ok, i == restoreDefaultAt, dialog->objectName(),
                       QStringLiteral("txt_KeyPress"));
  }
  QObject::connect(*cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

}  // namespace TavrelLib
