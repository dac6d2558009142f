#pragma once
// The printer set-up dialog: paper and orientation of a printer. It stands in for the
// system's page set-up, which Qt offers only for printers of the print system, so
// that a report printed to PDF can be turned or widened too.
#include <QDialog>

class QComboBox;
class QPrinter;
class QRadioButton;

namespace Mirolet {

class PageSetupDialog : public QDialog {
  Q_OBJECT
 public:
  explicit PageSetupDialog(QPrinter* printer, QWidget* parent = nullptr);

  void accept() override;

 private:
  QPrinter* printer_;
  QComboBox* cboPaper_;
  QRadioButton* optPortrait_;
  QRadioButton* optLandscape_;
};

}  // namespace Mirolet
