#pragma once
// The property window of one device: every displayable stored variable, scalars as
// caption and value rows on the tabs, table objects as one grid per table entry (the
// row's index kept in hidden column 100), power-supply objects in a frame of their
// own; each value coloured by its access and alarm state, the device's state icon and
// text, its model's picture and its local remark. While open it polls the device and
// follows the engine's events; a double click on a value opens its editing action.
//
// Positions are kept in twips as the page arithmetic (PrpTrsLayout) gives them. The
// HMS and camera windows are this window with the differences their kind names.
#include "PolledDeviceWindow.h"
#include "PrpTrsLayout.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QPlainTextEdit;
class cRfChannelS;

class frmPrpTrs : public PolledDeviceWindow {
  Q_OBJECT

 public:
  explicit frmPrpTrs(SnmpEngine& engine, QWidget* parent = nullptr);
  ~frmPrpTrs() override;

  // Fills the window for the device; false (after a message) when none is given or
  // the filling failed, and the window is then unloaded at once.
  virtual bool ShowTrs(const TrsPtr& myTrs);

  // Window geometry in twips.
  static constexpr int kWidth = 12600;
  static constexpr int kLabelLeft = 120, kLabelWidth = 2700;
  static constexpr int kBoxLeft = 2880, kBoxWidth = 1920, kBoxHeight = 270;
  static constexpr int kGridLeft = 4920, kGridWidth = 5040, kGridRowHeight = 270;
  static constexpr int kPictureLeft = 10080, kPictureTop = 250, kPictureSide = 2160;

  QTabWidget* STab = nullptr;
  QWidget* fraPrp[4] = {};
  QGroupBox* fraAdv = nullptr;  // none in the HMS window
  QLabel* lblWidthTest = nullptr;
  QLabel* imgTrsPic = nullptr;
  QLabel* ImgUnit = nullptr;
  QLabel* lblState = nullptr;
  QPushButton* cmdBegin = nullptr;
  QPushButton* cmdRfChannel = nullptr;  // none in the HMS and camera windows
  QPushButton* cmdPrpAdvance = nullptr;
  QPlainTextEdit* txtRemark = nullptr;
  QPushButton* cmdSaveRemark = nullptr;
  QLabel* lblRemark = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  // Control arrays: element 0 is the hidden template.
  std::vector<QLabel*> lblPrp;
  std::vector<QLineEdit*> txtPrp;
  std::vector<QTableWidget*> Fgid;

  // The picture chooser: the file name (without folder) picked in the folder, none
  // when cancelled. Tests replace it.
  std::function<std::optional<QString>(const QString& folder)> ChoosePicture;

  qint16 TesterPortCount() const { return testerPorts_; }
  PrpTrsLayout::Heights Heights() const { return heights_; }
  // Twips of a control, as placed.
  int TopOf(const QWidget* w) const;
  int HeightOf(const QWidget* w) const;
  // The page (0..2) of a value box or grid; -1 for the power frame.
  int PageOf(const QWidget* w) const;
  // A grid's column width in twips (0: hidden).
  int ColumnWidth(int g, int col) const;

  int FindGridOf(const QString& oid) const;
  int FindTextBoxOf(const QString& key) const;
  // The grid row of the index; a new one (or -1 without create).
  int GetGridRow(int g, const QString& index, bool create);
  QString Cell(int g, int row, int col) const;

  // Handlers, public for the tests that drive them.
  void cmdBegin_Click();
  void SetPolling(bool on);
  void Fgid_DblClick(int g);
  virtual void txtPrp_DblClick(int n);
  void cmdRfChannel_Click();
  void cmdPrpAdvance_Click();
  void cmdSaveRemark_Click();
  void imgTrsPic_DblClick();
  void RefreshHeadEndChannels();

  // The engine's events, as the window takes them.
  virtual void OnUpDateEvalue(const TrsPtr& trs, const QString& oid, const QString& index, const QString& value);
  virtual void OnUpDatePrpValue(const TrsPtr& trs, qint32 kind, const QString& oid, const QString& index,
                                const QString& value);
  virtual void OnUpDateTrsState(const TrsPtr& trs);
  virtual void OnConfigChanged(const TrsPtr& trs);

 protected:
  // The standard window, the HMS window with its entity tree, the camera window.
  enum class Kind { Standard, Hms, Camera };
  // A variant: its object name (also its language section), width and design height.
  frmPrpTrs(SnmpEngine& engine, Kind kind, const QString& windowName, int width, int height, QWidget* parent);

  bool eventFilter(QObject* watched, QEvent* event) override;
  // Text n of the window's own language section.
  QString WindowText(int n) const;

  struct Grid {
    QTableWidget* Widget = nullptr;
    QString Tag;
    int Page = 0;
    int Top = 0;
    int Height = 0;
    std::vector<int> Widths;
  };

  TrsPtr device() const;
  void subscribe();
  void fillPages();
  void loadTrsVariables();
  void addVariable(const QString& oid, const QString& index, const QString& value);
  void addPageBox(const QString& oid, const QString& index, qint32 access, const QString& text);
  void addPowerBox(const QString& oid, const QString& index, qint32 access, const QString& text);
  void addTableCell(const QString& oid, const QString& index, qint32 access, const QString& text);
  int addBox(QWidget* container, int page, int labelTop, const QString& oid, const QString& index, qint32 access,
             const QString& text);
  void createGrid(const QString& entryOid, int g, int page);
  void setGridCell(int g, const QString& oid, const QString& index, qint32 access, const QString& text);
  void setGridText(int g, int row, int col, const QString& text);
  void setColumnWidth(int g, int col, int twips);
  int textWidthFor(const QString& text) const;
  int gridHeightFor(int g) const;
  int nextRowTop(int page) const;
  int nextGridTop(int page) const;
  virtual void growWindow(int h);
  // Moves every loaded grid of the page down by one row step.
  void shiftGrids(int page);
  virtual void applyHeights();
  void loadAnalogAlarmStates();
  void loadDiscreteAlarmStates();
  // The worst discrete state of each (OID, index) of the device.
  QMap<QPair<QString, QString>, qint32> worstDiscreteStates() const;
  // Queues the poll unless an alarm page is open.
  void poll() override;
  // What a timer tick does after queuing the poll.
  virtual void afterPoll();
  void setAlarmColour(const QString& oid, const QString& index, qint16 state);
  void loadTrsPicture();
  void setVariableValue(const QString& oid, const QString& index, const QString& value);
  void portLevel(const QString& oid, const QString& index, const QString& value);
  std::unique_ptr<cRfChannelS> buildPortChannels(const QString& columnOid, const QString& rowText);
  qint32 portChannelLevel(const cRfChannelS& plan, int i, qint32 p, qint32 eq, const QString& oid,
                          const QString& rowKey);
  const cRfChannelS* headEndChannels() const;
  void place(QWidget* w, int left, int top, int width, int height);
  void setBoxColour(QLineEdit* box, const QColor& colour);
  QString captionPath(const cTrsInfo& trs) const;

  const Kind kind_;
  const int width_;
  qint16 testerPorts_ = 0;
  int powerRows_ = 0;
  std::vector<Grid> grids_;  // element 0: the template
  PrpTrsLayout::Heights heights_;
  QWidget* bottom_ = nullptr;
};
