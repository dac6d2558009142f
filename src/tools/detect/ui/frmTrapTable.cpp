#include "frmTrapTable.h"

#include "DownStateImage.h"
#include "SondrelSetChannel.h"
#include "UiUnits.h"
#include "cRoot.h"
#include "frmSnmpSet.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace sondrel {

frmTrapTable::frmTrapTable(DetectorHub& hub, QWidget* parent) : QDialog(parent), hub_(hub), logic_(hub) {
  setObjectName(QStringLiteral("frmTrapTable"));
  setWindowTitle(QStringLiteral("TrapTableSetting"));
  Fgid = new QTableWidget(this);
  Fgid->setObjectName(QStringLiteral("Fgid"));
  Fgid->setColumnCount(TrapTableLogic::kColumns);
  Fgid->verticalHeader()->hide();
  Fgid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Fgid->setSelectionMode(QAbstractItemView::SingleSelection);
  imgDown = new QLabel(this);
  imgDown->setObjectName(QStringLiteral("imgDown"));
  imgDown->setFixedSize(16, 16);
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  OKButton->setDefault(true);
  CancelButton->setAutoDefault(false);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(imgDown);
  buttons->addStretch(1);
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Fgid, 1);
  layout->addLayout(buttons);
  resize(UiUnits::TwipsToPixels(540 + 1440 + 1440) + 60, 260);

  connect(&logic_, &TrapTableLogic::GridReset, this, &frmTrapTable::resetGrid);
  connect(&logic_, &TrapTableLogic::RowCountChanged, this, [this](int rows) {
    Fgid->setRowCount(rows - 1);  // row 0 of the table is the header
  });
  connect(&logic_, &TrapTableLogic::CellChanged, this, &frmTrapTable::setCell);
  connect(&logic_, &TrapTableLogic::CurrentCellChanged, this,
          [this](int row, int column) { Fgid->setCurrentCell(row - 1, column); });
  connect(&logic_, &TrapTableLogic::IconChanged, this, [this](const QString& key) {
    setWindowIcon(QIcon(DownStateImage(key)));
    imgDown->setPixmap(DownStateImage(key));
  });
  connect(Fgid, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int column) { OpenSetting(row + 1, column); });
  OpenSetting = [this](int row, int column) { openSettingDialog(row, column); };
}

void frmTrapTable::resetGrid() {
  Fgid->clear();
  Fgid->setRowCount(logic_.RowCount() - 1);
  QStringList headers;
  for (int c = 0; c < TrapTableLogic::kColumns; ++c) headers << logic_.Cell(0, c);
  Fgid->setHorizontalHeaderLabels(headers);
  const int widths[] = {540, 1440, 0, 1440};
  for (int c = 0; c < TrapTableLogic::kColumns; ++c)
    Fgid->setColumnWidth(c, UiUnits::TwipsToPixels(widths[c]));
  // The community stays hidden, and out of reach of the keyboard too.
  Fgid->setColumnHidden(2, true);
  Fgid->horizontalHeader()->setStretchLastSection(true);
}

void frmTrapTable::setCell(int row, int column, const QString& text) {
  QTableWidgetItem* item = Fgid->item(row - 1, column);
  if (!item) {
    item = new QTableWidgetItem;
    if (column == 0) {
      // The fixed column, drawn like a header.
      item->setBackground(palette().button());
      item->setFlags(Qt::ItemIsEnabled);
    }
    Fgid->setItem(row - 1, column, item);
  }
  item->setText(text);
}

void frmTrapTable::ShowTrapTable(const cTrsInfo& trs, const QString& tag) { logic_.ShowTrapTable(trs, tag); }

void frmTrapTable::openSettingDialog(int row, int column) {
  if (row < 1 || column < 1) return;
  const cTrsInfo& trs = logic_.Trs();
  SondrelSetChannel channel(hub_, logic_.Tag());
  frmSnmpSet dialog(channel, this);
  // The device's own port travels in the address text.
  const QString address =
      trs.IpPort == 161 ? trs.IpAddress : trs.IpAddress + QLatin1Char(':') + QString::number(trs.IpPort);
  dialog.ShowSetting(address, gCommunityRead, logic_.CellOid(column), QString::number(row),
                     logic_.Cell(row, column));
  dialog.exec();
}

}  // namespace sondrel
