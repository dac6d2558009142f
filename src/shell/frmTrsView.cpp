#include "frmTrsView.h"

#include "DeviceStore.h"
#include "TranslateForm.h"
#include "cMIBInfos.h"
#include "cTrsInfo.h"
#include "cTrsType.h"
#include "modlanguage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

VELTRIM_LANG_SECTION("frmTrsView")

namespace {

QTableWidget* NewTable(QWidget* parent, const char* name, const QStringList& captions) {
  auto* t = new QTableWidget(0, static_cast<int>(captions.size()), parent);
  t->setObjectName(QLatin1String(name));
  t->setHorizontalHeaderLabels(captions);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->verticalHeader()->hide();
  t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
  t->horizontalHeader()->setStretchLastSection(true);
  return t;
}

void AddRow(QTableWidget* t, const QStringList& texts) {
  const int row = t->rowCount();
  t->insertRow(row);
  for (int c = 0; c < texts.size(); ++c) t->setItem(row, c, new QTableWidgetItem(texts[c]));
}

QString RegistrationText(qint32 downFlag) {
  switch (downFlag) {
    case cTrsInfo::kRegistered: return LangText(14);
    case cTrsInfo::kRegPending: return LangText(15);
    case cTrsInfo::kRegPaused: return LangText(16);
    default: return QString::number(downFlag);
  }
}

}  // namespace

QList<std::pair<QString, QString>> frmTrsView::RecordRows(const cTrsInfo& trs) {
  const auto type = trs.TypeInfo();
  return {{LangText(1), trs.TrsIndex},
          {LangText(2), trs.IpAddress()},
          {LangText(3), trs.MacAddress},
          {LangText(4), type ? type->TypeName() : QString::number(trs.TypeID)},
          {LangText(5), trs.SysName},
          {LangText(6), trs.LogicID},
          {LangText(7), trs.SerialNo},
          {LangText(8), trs.VerName},
          {LangText(9), trs.MainFactory},
          {LangText(10), trs.isOnline ? LangText(12) : LangText(13)},
          {LangText(11), RegistrationText(trs.DownFlag)},
          {LangText(18), trs.HEIP},
          {LangText(19), trs.Remark}};
}

frmTrsView::frmTrsView(const cTrsInfo& trs, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmTrsView"));
  setWindowTitle(QStringLiteral("设备记录"));
  auto* top = new QVBoxLayout(this);
  lblNote = new QLabel(QStringLiteral("属性窗口尚未安装：这里只读显示设备记录和已存储的变量。"), this);
  lblNote->setObjectName(QStringLiteral("lblNote"));
  lblNote->setWordWrap(true);
  top->addWidget(lblNote);
  lvRecord = NewTable(this, "lvRecord", {QStringLiteral("字段"), QStringLiteral("值")});
  for (const auto& [caption, value] : RecordRows(trs)) AddRow(lvRecord, {caption, value});
  lvRecord->resizeColumnToContents(0);
  top->addWidget(lvRecord, 3);
  lvVariable = NewTable(this, "lvVariable", {QStringLiteral("参数"), QStringLiteral("索引"), QStringLiteral("值"), QStringLiteral("接收时间")});
  top->addWidget(lvVariable, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdClose = new QPushButton(QStringLiteral("关闭"), this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  cmdClose->setDefault(true);
  buttons->addWidget(cmdClose);
  top->addLayout(buttons);
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
  TranslateForm(this);
  setWindowTitle(windowTitle() + QStringLiteral(" - ") + trs.TrsIndex);
  LoadVariables(trs.TrsIndex);
  resize(640, 560);
  cmdClose->setFocus();
}

void frmTrsView::LoadVariables(const QString& TrsIndex) {
  DbRows rows;
  try {
    rows = DeviceStore::VariablesWithTimes(TrsIndex);
  } catch (...) {
    return;  // a view: nothing stored to show
  }
  for (const auto& r : rows.Rows) {
    const QString oid = r.value(0).toString();
    const cMIBInfo* mib = gMIBInfos().Item(oid);
    const QString name = mib && !mib->DspName().isEmpty() ? mib->DspName() + QStringLiteral(" (") + oid + QLatin1Char(')')
                                                         : oid;
    AddRow(lvVariable, {name, r.value(1).toString(), r.value(2).toString(), r.value(3).toString()});
  }
  lvVariable->resizeColumnToContents(1);
}
