#pragma once
// A list of messages that may grow to thousands of lines: the visible list holds at
// most twice the lines it can show, plus one, while a hidden list keeps every line
// added; the control's own scroll bar spans them all. Adding a line stays cheap however
// long the list grows.
#include <QWidget>

class QListWidget;
class QScrollBar;

class ucListbox : public QWidget {
  Q_OBJECT

 public:
  explicit ucListbox(QWidget* parent = nullptr);

  void AddItem(const QString& Item);
  void Clear();
  // Every line added since the last Clear.
  qint16 ListCount() const;
  // The number of whole lines the visible list shows (L).
  qint16 VisibleLines() const { return lines_; }

  QListWidget* lstFace;
  QScrollBar* vs1;
  QListWidget* lstBack;

  static constexpr int kLineTwips = 185;

 signals:
  void DblClick();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void layOut();
  void followFace();
  static qint16 linesFor(int heightPixels);

  qint16 lines_ = 0;
};
