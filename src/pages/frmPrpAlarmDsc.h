#pragma once
// The discrete-alarm dialog of one parameter of one device: for each alarm value of
// the parameter a row with its level (no alarm, major, minor), the parameter's current
// value and discrete alarm state. Changed rows go to the device one SetRequest at a
// time, each after the device confirmed the previous one; the status line says why the
// last change did not go through.
#include "PrpAlarmPage.h"

#include <QMap>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class QRadioButton;

class frmPrpAlarmDsc : public PrpAlarmPage {
  Q_OBJECT

 public:
  explicit frmPrpAlarmDsc(SnmpEngine& engine, QWidget* parent = nullptr);
  ~frmPrpAlarmDsc() override;

  // Loads the rows of the parameter; false when it has none (the caller then does not
  // show the dialog). DefaultValue: the current value as the caller shows it.
  bool ShowDisCrete(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                    const QString& DefaultValue);

  // One SetRequest of the discrete alarm-enable column.
  struct Change {
    int Row = -1;
    QString Oid, Index, Value;
  };
  // The request for the first marked row; none when no row is marked.
  std::optional<Change> NextPendingChange() const;

  std::array<QLabel*, 13> lblCaption{};  // 8 the state, 12 the value
  // Control arrays, one element a row.
  std::vector<QGroupBox*> fraOption;
  std::vector<QRadioButton*> optNormal, optMajor, optMinor;

  int RowCount() const { return static_cast<int>(fraOption.size()); }
  // The row's alarm value, its chosen level (1 no alarm, 2 major, 3 minor, 0 none)
  // and whether it is marked as changed.
  QString RowValue(int i) const;
  int RowLevel(int i) const;
  bool RowMarked(int i) const { return marked_[static_cast<size_t>(i)]; }
  bool IsDoubleIndex() const { return isDoubleIndex_; }
  // The shown discrete alarm state.
  qint32 ShownState() const { return shownState_; }
  // Heights in twips: the frame of rows and the window's outer height.
  int FraSetHeight() const;
  int WindowHeight() const;
  int RowTopOf(int i) const;

 public slots:
  void cmdApply_Click() override;
  void cmdOK_Click() override;

 private:
  bool loadAlarmRows();
  int findRow(qint32 alarmValue) const;
  int addRow();
  int findOrAddRow(qint32 alarmValue);
  void showRowLevel(qint32 alarmValue, qint32 level);
  void chooseLevel(int i, qint32 level);
  void showAlarmState(qint32 state);
  void showWorstRowState();
  void setCaptions();
  void sendNextChange();
  void markRow(int i);
  void fail(const QString& reason);
  void resizeToRows();

  bool isOurRequest(const TrsPtr& trs, const QString& variableOid) const override;
  void onUpDatePrpValue(const TrsPtr& trs, qint32 kind, const QString& MibOid, const QString& MibIndex,
                        const QString& value, qint16 alarmValue) override;
  void timedOut() override;
  void withdrawn() override;
  void refused(const QString& error) override;

  bool isDoubleIndex_ = false;
  std::vector<bool> marked_;
  // Clicks on each row: a click after its change went out keeps the row marked when
  // the device confirms the older choice.
  std::vector<int> clicks_;
  // The change on its way, with the row's clicks when it was sent.
  std::optional<Change> awaiting_;
  int awaitingClicks_ = 0;
  // OK was pressed: the dialog closes once nothing is left or a change fails.
  bool closing_ = false;
  // The discrete alarm state of each alarm value, of which the worst is shown.
  QMap<qint32, qint32> rowStates_;
  qint32 shownState_ = 1;
};
