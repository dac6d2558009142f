#pragma once
// The summary report of one station for one day: pages 0 (optical receivers), 2
// (transmitters) and 4 (optical nodes), each with its station list, title, day and
// table. Query fills the shown page's table; Print hands it to the list printer under
// "Report2-" and the page number. Only the titles are stored.
#include "SummaryReport.h"

#include <QDate>
#include <QDialog>
#include <map>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

class frmReport2 : public QDialog {
  Q_OBJECT
 public:
  explicit frmReport2(QWidget* parent = nullptr, const QDate& today = QDate::currentDate());

  // The page number shown (0, 2 or 4).
  int CurrentPage() const;
  void SetCurrentPage(int page);
  void cmdQuery_Click();
  void cmdPrint_Click();
  void cmdSaveCaption_Click(int page);
  QString ReportCaption(int page) const;

  struct Page {
    QWidget* Tab = nullptr;
    QGroupBox* fraHe = nullptr;
    QComboBox* cboHe = nullptr;
    QLabel* lblCaption = nullptr;
    QLineEdit* txtCaption = nullptr;
    QPushButton* cmdSaveCaption = nullptr;
    QGroupBox* fraDate = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QTreeWidget* lvRpt = nullptr;
  };
  std::map<int, Page> Pages;
  QTabWidget* tabReport;
  QPushButton* cmdQuery;
  QPushButton* cmdPrint;
  QPushButton* cmdExit;

 private:
  void buildPage(int page, const QString& caption);
  void FillStationLists();
  void LoadTitlesAndDates();
  void showTable(int page, const SummaryReport::Table& table);

  QDate today_;
  SummaryReport::AlarmLimits limits_;
};
