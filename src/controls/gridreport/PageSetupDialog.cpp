#include "PageSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Mirolet {

PageSetupDialog::PageSetupDialog(QPrinter* printer, QWidget* parent) : QDialog(parent), printer_(printer) {
  setObjectName(QStringLiteral("cdg"));
  setWindowTitle(QStringLiteral("页面设置"));
  setMinimumWidth(280);

  cboPaper_ = new QComboBox(this);
  cboPaper_->setObjectName(QStringLiteral("cboPaper"));
  QList<QPageSize> sizes;
  if (printer->outputFormat() == QPrinter::NativeFormat) sizes = QPrinterInfo(*printer).supportedPageSizes();
  if (sizes.isEmpty())
    for (QPageSize::PageSizeId id : {QPageSize::A5, QPageSize::A4, QPageSize::A3, QPageSize::B5, QPageSize::B4,
                                     QPageSize::Letter, QPageSize::Legal})
      sizes.push_back(QPageSize(id));
  const QPageSize current = printer->pageLayout().pageSize();
  for (const QPageSize& s : sizes) {
    cboPaper_->addItem(s.name(), QVariant::fromValue(s));
    if (s.isEquivalentTo(current)) cboPaper_->setCurrentIndex(cboPaper_->count() - 1);
  }

  auto* orientation = new QGroupBox(QStringLiteral("方向"), this);
  orientation->setObjectName(QStringLiteral("fraOrientation"));
  optPortrait_ = new QRadioButton(QStringLiteral("纵向"), orientation);
  optPortrait_->setObjectName(QStringLiteral("optPortrait"));
  optLandscape_ = new QRadioButton(QStringLiteral("横向"), orientation);
  optLandscape_->setObjectName(QStringLiteral("optLandscape"));
  (printer->pageLayout().orientation() == QPageLayout::Landscape ? optLandscape_ : optPortrait_)->setChecked(true);
  auto* row = new QHBoxLayout(orientation);
  row->addWidget(optPortrait_);
  row->addWidget(optLandscape_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("纸张："), cboPaper_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(orientation);
  layout->addWidget(buttons);
  cboPaper_->setFocus();
}

void PageSetupDialog::accept() {
  printer_->setPageSize(cboPaper_->currentData().value<QPageSize>());
  printer_->setPageOrientation(optLandscape_->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
  QDialog::accept();
}

}  // namespace Mirolet
