#pragma once
// The read-only view of a device that stands in for its property window while none is
// installed: the record's fields and the variables stored for it, and a line saying
// that the property window itself is missing.
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class cTrsInfo;

class frmTrsView : public QDialog {
  Q_OBJECT
 public:
  frmTrsView(const cTrsInfo& trs, QWidget* parent = nullptr);

  // The record's fields as (caption, value) rows, in the order shown.
  static QList<std::pair<QString, QString>> RecordRows(const cTrsInfo& trs);

  QLabel* lblNote;
  QTableWidget* lvRecord;
  QTableWidget* lvVariable;
  QPushButton* cmdClose;

 private:
  void LoadVariables(const QString& TrsIndex);
};
