#pragma once
// Which of the 94 plan channels the RF tester measures: one check box per channel in five
// columns, Read to ask the tester, Apply to write the checked channels back as setting
// strings (with the count first when it changes), OK (applying a change) and Cancel. The
// tester's answers of its setting strings rebuild the boxes. Its texts are fixed, the same
// in both languages.
#include "RftWindow.h"

#include <QVector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

class frmRftChannelSetting : public RftWindow {
  Q_OBJECT

 public:
  explicit frmRftChannelSetting(SnmpEngine& engine, QWidget* parent = nullptr);

  // Rebuilds the 94 boxes from the stored strings and disables Apply; does not show.
  void ShowSetting();

  QGroupBox* fraChannel = nullptr;
  QVector<QCheckBox*> chkChannel;  // 1..94; element 0 stays empty
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QPushButton* cmdRead = nullptr;
  QPushButton* cmdApply = nullptr;
  QLabel* lblNote = nullptr;  // says when Apply had nothing to send

  const RftChannelList& Channels() const { return channels_; }

 public slots:
  void accept() override;
  void reject() override;

 protected:
  void OnUpDateEvalue(const TrsPtr& myTrs, const QString& MibOid, const QString& MibIndex,
                      const QString& EValue) override;

 private:
  void CreateChannelBoxes();
  void ShowChannelChecks();
  void Apply();

  RftChannelList channels_;
};
