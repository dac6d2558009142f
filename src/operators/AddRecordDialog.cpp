#include "AddRecordDialog.h"

#include "EnterKeyFilter.h"
#include "modBasic.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace TavrelLib {

AddRecordDialog::AddRecordDialog(QWidget* parent, const QString& name, const QString& title,
                                 const QStringList& captions, const QString& createText, const QString& closeText,
                                 int restoreDefaultAt, QWidget* extra)
    : QDialog(parent) {
  setObjectName(name);
  setWindowTitle(title);
  auto* grid = new QGridLayout(this);
  const int n = static_cast<int>(captions.size());
  for (int i = 0; i < n; ++i) {
    auto* label = new QLabel(captions[i], this);
    label->setObjectName(QStringLiteral("lblCap"));
    label->setProperty("Index", i);
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("txt"));
    box->setProperty("Index", i);
    label->setBuddy(box);
    grid->addWidget(label, i, 0);
    grid->addWidget(box, i, 1);
    lblCap << label;
    txt << box;
  }
  int row = n;
  if (extra) {
    extra->setParent(this);
    grid->addWidget(extra, row++, 0, 1, 2);
  }
  cmdCreate = new QPushButton(createText, this);
  cmdCreate->setObjectName(QStringLiteral("cmdCreate"));
  cmdClose = new QPushButton(closeText, this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  cmdCreate->setAutoDefault(false);
  cmdClose->setAutoDefault(false);
  cmdCreate->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdCreate);
  buttons->addWidget(cmdClose);
  grid->addLayout(buttons, row, 0, 1, 2);
  for (int i = 0; i < n; ++i) {
    QWidget* next = i + 1 < n ? static_cast<QWidget*>(txt[i + 1]) : extra ? extra : cmdCreate;
    new EnterKeyFilter(txt[i], next, cmdCreate, i == restoreDefaultAt, name, QStringLiteral("txt_KeyPress"));
    connect(txt[i], &QLineEdit::textChanged, cmdCreate, [this] { cmdCreate->setEnabled(true); });
  }
  connect(cmdCreate, &QPushButton::clicked, this, &AddRecordDialog::cmdCreate_Click);
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void AddRecordDialog::cmdCreate_Click() {
  try {
    if (!Create()) cmdCreate->setDefault(false);
  } catch (...) {
    ShowAndLogCurrentError(objectName(), QStringLiteral("cmdCreate"));
  }
}

void AddRecordDialog::Created(const QString& message) {
  cmdCreate->setDefault(false);
  ShowInfo(message);
  txt[0]->setFocus();
  for (QLineEdit* box : txt) box->clear();
  cmdCreate->setEnabled(false);
  Tag = QStringLiteral("Added");
}

}  // namespace TavrelLib
