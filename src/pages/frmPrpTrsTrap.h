#pragma once
// The IP and trap settings of one transponder: the scalars of the NSCRTV common
// administration group and of the maker's IP information group as caption and value
// pairs, and the two trap-destination tables as grids. It shows what the database
// holds and what the engine announces, and sends nothing itself; a value is edited
// through the parameter editing action.
#include "PrpPairPage.h"

class QGroupBox;
class QPushButton;
class QTableWidget;

class frmPrpTrsTrap : public PrpPairPage {
  Q_OBJECT

 public:
  explicit frmPrpTrsTrap(SnmpEngine& engine, QWidget* parent = nullptr);

  // Loads the device's variables; without a device it says so and stays empty.
  void ShowPrpTrsTrap(const cTrsInfo* myTrs);

  // The grid (1, 2, ...) whose tag is the table entry OID; 0 when none.
  int FindGridByTag(const QString& tag) const;
  // The grid row (1, 2, ...) of the row key, taken or added.
  int FindTableRow(int k, const QString& key);
  // Grid rows, the fixed header row included, as the height counts them.
  int GridRows(int k) const;
  // The row key and caption of grid row r.
  QString RowKey(int k, int r) const;

  // Table column numbers a grid has room for; the last grid column holds the row key.
  static constexpr int kKeyColumn = 50;

  QGroupBox* fraTrap = nullptr;
  std::vector<QTableWidget*> Fgid;  // element 0: the hidden template
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdApply = nullptr;

 public slots:
  void cmdOK_Click();
  void cmdApply_Click();
  void done(int result) override;

 protected:
  void showDevice(const cTrsInfo* trs) override;
  int PairTop(int n) override;
  void layOut() override;

 private:
  void LoadVariables();
  void AddTableValue(const QString& oid, const QString& index, const QString& value);
  int NewTableGrid(const QString& entryOid);
  void SetTableCell(int k, const QString& oid, const QString& index, const QString& value);
  void Fgid_DblClick(int k);
  void onUpDateEvalue(const std::shared_ptr<cTrsInfo>& trs, const QString& oid, const QString& index,
                      const QString& value);
};
