#pragma once
// The alarm and log report: a device's current alarms, its alarm history or one
// parameter's, or the device counts of every head-end, in one list that prints under
// "frmReport-Cols" and its column count. Each entry operation fills the list and sets
// the caption; the caller shows the window. An entry raises what the database or the
// model raises.
#include <QDialog>

class QPushButton;
class QTreeWidget;

class frmReport : public QDialog {
  Q_OBJECT
 public:
  explicit frmReport(QWidget* parent = nullptr);

  void ShowCrtAlarm(const QString& TrsIndex);
  void ShowLogVariable(const QString& TrsIndex, const QString& OID, const QString& Index);
  void ShowLogTrs(const QString& TrsIndex);
  void ShowTrsContInfo();

  // The report name the list prints under.
  QString ReportName() const;
  void cmdPrint_Click();

  QTreeWidget* lvInfo;
  QPushButton* cmdPrint;
  QPushButton* cmdReturn;

 private:
  void SetAlarmColumns();
  void fitColumns();
  void fitWidthToColumns();
  void showAlarms(int kind, const QString& TrsIndex, const QString& OID, const QString& Index);
  // The caption of an alarm report: the text, the device's type, key and name.
  QString deviceCaption(int text, const QString& TrsIndex) const;
};
