#pragma once
// The settings dialog ("设置中心"): eight pages that edit the station options. It only
// edits: the engine and the windows read cStationOptions, never these controls.
// Controls keep their names and indexes (objectName and the property "Index"), so
// they are translated by name.
#include <QDialog>
#include <map>

#include "cOptionValues.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class cStationOptions;

class frmOption : public QDialog {
  Q_OBJECT

 public:
  explicit frmOption(cStationOptions& options, QWidget* parent = nullptr);

  // Fills every control from the stores.
  void LoadOptions();
  // Saves every control; false, with nothing written, when a field is refused: its
  // message is shown, its page comes forward and the field gets a usable value.
  bool SaveOptions();
  quint32 GetInspectionHours() const;
  void SetInspectionHours(quint32 mask);
  void SetSoundFileEnabled(bool enabled);

  QTabWidget* SSTab1;
  std::map<int, QCheckBox*> chkInfo;
  QCheckBox* chk31[24];
  std::map<int, QLineEdit*> txtInfo;
  std::map<int, QLabel*> lblInfo;
  std::map<int, QRadioButton*> optInfo;
  std::map<int, QGroupBox*> fra;  // fra11 ... fra81 by number
  QGroupBox* fraCmts;
  QLabel* lblMode[4];
  QLabel* lblCap;
  QLabel* lblFile;
  QPushButton* cmdSelect;
  QPushButton* cmdPlay;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QPushButton* cmdApply;

 public slots:
  // Cancel, Esc and the close box: nothing unsaved stays anywhere.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  // The WAV file the operator picks; "" when none.
  virtual QString AskWaveFile();

 private:
  void cmdOK_Click();
  void cmdApply_Click();
  void cmdSelect_Click();
  void cmdPlay_Click();
  void changed();
  QCheckBox* addCheck(class QLayout* layout, int index, const QString& caption);
  QLineEdit* addField(class QGridLayout* grid, int row, int index, const QString& caption);
  QRadioButton* addOption(class QLayout* layout, int index, const QString& caption);

  cStationOptions& options_;
  // The values as loaded: carries what no control shows (keys left as stored).
  cOptionValues shown_;
};
