#pragma once
// What the remote-debugging windows of a controller (HEC) and of a device proxy (HECH)
// share: the head-end's table walked into the list, a walk's state that only the
// table's end, an error, a step that does not move on or an unreachable head-end
// ends; only the head-end's own answers (its address and port exactly); the sound
// switch and the automatic refresh every second with their station settings; delete
// after a question, reboot after a question, printing; the keys of the window and the
// list's mouse. The windows add their buttons and menu items, then call load().
#include <QDialog>
#include <QMetaObject>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QMouseEvent;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class SnmpEngine;
class cSnmpMessage;
class cSnmpVariableS;
class cTrsInfo;

class HeDebugBase : public QDialog {
  Q_OBJECT

 public:
  ~HeDebugBase() override;

  const QString& HEIP() const { return heip_; }
  bool SoundOn() const;
  // A walk is running (the Refresh button is disabled meanwhile).
  bool Walking() const { return walking_; }

  // The row of table index n ("R" & n), nullptr when none; the cell of a column key
  // ("C3", "Function", ...), empty when the list has no such column.
  QTreeWidgetItem* Row(qint32 index) const;
  QString Cell(const QTreeWidgetItem* item, const QString& key) const;
  int ColumnOf(const QString& key) const;
  // The table indexes listed, in the list's order.
  std::vector<qint32> RowIndexes() const;

  // The same for any list of head-end table rows (keys "R" & index, columns "C" &
  // column number).
  static int ColumnOf(const QTreeWidget* list, const QString& key);
  static QString Cell(const QTreeWidget* list, const QTreeWidgetItem* item, const QString& key);
  // The raw text a cell keeps beside what it shows (its Tag).
  static QString CellTag(const QTreeWidget* list, const QTreeWidgetItem* item, const QString& key);
  static void SetCell(QTreeWidget* list, QTreeWidgetItem* item, const QString& key, const QString& text,
                      const QString& tag);
  // Draws the rows of a table answer (FillHeTrsList, DrawHeTrsList), each cell's Tag
  // the text it was filled with; the indexes of the rows drawn.
  static std::vector<qint32> FillList(QTreeWidget* list, qint32 heType, const cSnmpMessage& message);
  static void AddColumn(QTreeWidget* list, const QString& key, const QString& caption, const QString& tag);

  // The speaker pictures: image 1 sound on, image 2 off.
  static QPixmap SpeakerPicture(int image);

  QTreeWidget* lvTrs = nullptr;
  QToolBar* tbMain = nullptr;
  QAction* btnTrsAddnew = nullptr;
  QAction* btnRefresh = nullptr;
  QAction* btnReboot = nullptr;
  QAction* btnSpeaker = nullptr;
  QAction* btnPrint = nullptr;
  QCheckBox* chkAutoUpdate = nullptr;
  QPushButton* cmdMacInfo = nullptr;
  QPushButton* cmdCancel = nullptr;
  QLabel* imgSpeaker = nullptr;
  QTimer tmrRefreshList;
  QMenu* mnuTrs = nullptr;
  QAction* mnuTrsAddNew = nullptr;
  QAction* mnuTrsDelete = nullptr;
  QAction* mnuTrsProperty = nullptr;

 public slots:
  void RefreshList();
  virtual void OpenNewTransponder() = 0;
  virtual void OpenProperties() = 0;
  void DeleteDebugTransponder();
  void RebootHec();
  void PrintList();
  virtual void OpenMacInfo() = 0;
  void imgSpeaker_Click();
  void done(int result) override;

 protected:
  HeDebugBase(SnmpEngine& engine, const QString& name, const QString& caption, QWidget* parent);

  // The window's buttons and menu items, in order; then load() once they are all there.
  QAction* addButton(const char* key, const char* tip);
  // lineAfter: the number of the separator after the item, 0 for none.
  QAction* addMenuItem(const char* key, const char* caption, int lineAfter);
  void load();

  // The head-end's type (10 controller, 11 proxy) and its objects.
  virtual qint32 heType() const = 0;
  virtual QString rebootOid() const = 0;
  virtual QString deleteOid() const = 0;
  virtual QString deleteQuestion(const QTreeWidgetItem* item) const = 0;
  virtual QString rebootQuestion() const = 0;
  virtual QString rebootTitle() const = 0;
  virtual QString reportName() const = 0;
  // The columns after the design's four.
  virtual void addColumns() = 0;
  virtual void StartListWalk() = 0;
  // An answer of this head-end with error status 0, by the class of its first OID.
  virtual void onAnswer(const cSnmpMessage& message, qint16 oidClass) = 0;
  // A key released with the shift state (Shift 1, Ctrl 2, Alt 4) that the shared keys
  // do not take.
  virtual void otherKey(int key, int shift) = 0;
  // A press on the list, with the item under the pointer (or none).
  virtual void pressed(QTreeWidgetItem*) {}
  // The menu items that need a row.
  virtual std::vector<QAction*> rowActions() const = 0;

  // Keeps the address and names the window after the head-end.
  void nameAfter(const QString& HEIP, const QString& HecName);
  void setWalking(bool walking);
  // A walk's first request, and its next step from an answer's variables; a step that
  // does not move on ends the walk.
  void startWalk(const std::shared_ptr<cSnmpVariableS>& vars);
  void walkOn(const cSnmpMessage& message);
  qint32 SelectedNumber() const;
  QTreeWidgetItem* selectedItem() const;
  void sendSet(const QString& oid, const QString& value);
  void sendGet(const std::shared_ptr<cSnmpVariableS>& vars, qint32 command);
  static std::shared_ptr<cSnmpVariableS> variables(const QStringList& oids);

  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  SnmpEngine& engine_;
  int keyCode_ = 0, shift_ = 0;

 private:
  void SetupColumns();
  void onResponse(const cSnmpMessage& message);
  void onListFail(const std::shared_ptr<cTrsInfo>& he);
  void keyUp(int key, int shift);
  void mousePress(QMouseEvent* event);
  void mouseRelease(QMouseEvent* event);
  void doubleClick(QMouseEvent* event);
  void layOut();
  void unload();

  QString heip_;
  QTreeWidgetItem* pressed_ = nullptr;
  bool walking_ = false;
  QString walkFirstOid_;  // the first variable of the walk's last step
  bool unloaded_ = false;
  std::vector<QMetaObject::Connection> subscriptions_;
};
