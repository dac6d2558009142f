#pragma once
// The splitter: a container that lays out the first two widgets placed inside it as
// two panes (side by side or stacked) with a bar between them that the operator drags.
// lblResizer lies under the panes over the whole area; the part left uncovered in the
// gap is the bar. Sizes are given in twips, as the windows' layouts are written.
//
// The main program's MyResizer and Tavrel's Resizer are this one class with different
// ResizerVariant settings.
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class QLabel;

struct ResizerVariant {
  int SeparatorSize = 90;     // default bar width, twips
  int MinControlSize = 1000;  // default minimum of each pane, twips
  // A press on the bar sets a drag flag and a release clears it; without it every
  // move with the left button held drags.
  bool DragFlag = true;
  bool RaisesResize = true;
  // Step 4 of the layout: a returning pane keeps its size by shrinking the other
  // (false), or both are shown and the second pane gets the rest of the outer size.
  bool RestoreFromOuterSize = false;

  static ResizerVariant Veltrim() { return {}; }
  static ResizerVariant Tavrel() { return {45, 90, false, false, true}; }
};

class MyResizer : public QFrame {
  Q_OBJECT
 public:
  explicit MyResizer(QWidget* parent = nullptr, const ResizerVariant& variant = ResizerVariant::Veltrim());

  static constexpr quint32 kButtonFace = 0x8000000F;

  // Properties (lengths in twips). A write that the table marks lays out again.
  int SeparatorSize() const { return separatorSize_; }
  void SetSeparatorSize(int twips);  // 15 or more, else ignored
  int Orientation() const { return orientation_; }  // 1 side by side, 0 stacked
  void SetOrientation(int orientation);
  int BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int style);
  bool InvertControls() const { return invert_; }
  void SetInvertControls(bool invert);
  quint32 BackColor() const { return backColor_; }
  void SetBackColor(quint32 bgr);
  int Appearance() const { return appearance_; }
  void SetAppearance(int appearance);
  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool enabled);
  // Properties numbered 1 and 2 address the panes by place (left/top, right/bottom).
  QString ControlName1() const { return controlName(0); }
  QString ControlName2() const { return controlName(1); }
  void SetControlName1(const QString& name) { setControlName(0, name); }
  void SetControlName2(const QString& name) { setControlName(1, name); }
  int MinControlSize1() const { return minSize_[index(0)]; }
  int MinControlSize2() const { return minSize_[index(1)]; }
  void SetMinControlSize1(int twips) { setMinControlSize(0, twips); }
  void SetMinControlSize2(int twips) { setMinControlSize(1, twips); }
  bool Control1Visible() const { return visible_[index(0)]; }
  bool Control2Visible() const { return visible_[index(1)]; }
  void SetControl1Visible(bool visible) { setControlVisible(0, visible); }
  void SetControl2Visible(bool visible) { setControlVisible(1, visible); }

  // The saved record: keys are the property names; values equal to their defaults are
  // not stored. The numbered keys belong to the contained controls in their order.
  void InitProperties();
  void ReadProperties(const QVariantMap& record);
  QVariantMap WriteProperties() const;

  void Layout();

  // The pane in place 0 (left/top) or 1 (right/bottom); nullptr when there is none.
  QWidget* Pane(int place) const;

  QLabel* lblResizer;

 signals:
  // After a layout with both panes shown and after every handled move of a drag.
  void Resize();
  // A property changed by the control itself (the other pane shown again).
  void PropertyChanged(const QString& name);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void childEvent(QChildEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int index(int place) const { return invert_ ? 1 - place : place; }
  QWidget* contained(int i) const;
  QString controlName(int place) const;
  void setControlName(int place, const QString& name);
  void setMinControlSize(int place, int twips);
  void setControlVisible(int place, bool visible);
  void applyFrame();
  void fillWithOne(QWidget* shown, QWidget* hidden);
  void placeBoth(QWidget* first, QWidget* second);
  void dragTo(const QPoint& pos);
  void raiseResize();

  ResizerVariant variant_;
  int separatorSize_;
  int orientation_ = 1;
  int borderStyle_ = 1;
  bool invert_ = false;
  quint32 backColor_ = kButtonFace;
  int appearance_ = 1;
  QString recordName_[2];
  int minSize_[2];
  bool visible_[2] = {true, true};

  QList<QPointer<QWidget>> children_;  // in the order they were placed inside
  bool dragging_ = false;
  QPoint grab_;
  bool busy_ = false;
};
