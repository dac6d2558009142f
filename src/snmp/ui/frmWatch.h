#pragma once
// The traffic-watch window: display switches per PDU kind, a pause button and a list.
// It only translates its texts when it loads; nothing opens or fills it.
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;

class frmWatch : public QWidget {
  Q_OBJECT

 public:
  explicit frmWatch(QWidget* parent = nullptr);

  QGroupBox* fraDsp;
  QCheckBox* chkDsp[6];
  QPushButton* cmdPause;
  QListWidget* lstDsp;
};
