#include "MyResizer.h"

#include "UiUnits.h"

#include <QAbstractItemView>
#include <QChildEvent>
#include <QEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QTableView>
#include <QTreeView>

namespace {

using UiUnits::TwipsToPixels;

constexpr int kMinSeparator = 15;
constexpr int kMinPane = 90;
const int kListOffset = TwipsToPixels(15);  // a list view's own border lies outside

// Report-mode list views (tables, and trees without root decoration) hide their
// border outside the splitter; other panes, device trees among them, sit flush.
bool isListView(const QWidget* w) {
  if (qobject_cast<const QTableView*>(w) || qobject_cast<const QListView*>(w)) return true;
  const auto* tree = qobject_cast<const QTreeView*>(w);
  return tree && !tree->rootIsDecorated();
}

}  // namespace

MyResizer::MyResizer(QWidget* parent, const ResizerVariant& variant)
    : QFrame(parent), variant_(variant), separatorSize_(variant.SeparatorSize),
      minSize_{variant.MinControlSize, variant.MinControlSize} {
  lblResizer = new QLabel(this);
  lblResizer->setObjectName(QStringLiteral("lblResizer"));
  lblResizer->installEventFilter(this);
  // Added while the member was still unset: the label is no pane.
  children_.removeAll(lblResizer);
  applyFrame();
  SetBackColor(backColor_);
}

QWidget* MyResizer::contained(int i) const {
  int n = 0;
  for (const QPointer<QWidget>& w : children_) {
    if (!w || w->parentWidget() != this) continue;
    if (n++ == i) return w;
  }
  return nullptr;
}

QWidget* MyResizer::Pane(int place) const { return contained(index(place)); }

void MyResizer::childEvent(QChildEvent* event) {
  QFrame::childEvent(event);
  QObject* child = event->child();
  if (event->added() && child->isWidgetType() && child != lblResizer) {
    auto* w = static_cast<QWidget*>(child);
    if (!children_.contains(w)) children_.append(w);
  } else if (event->removed()) {
    // The child may be no widget (a timer, an action) or a pane already inside its
    // destructor: compare plain object pointers and drop the guards that went null.
    children_.removeIf([child](const QPointer<QWidget>& w) {
      return w.isNull() || static_cast<QObject*>(w.data()) == child;
    });
  }
}

void MyResizer::SetSeparatorSize(int twips) {
  if (twips < kMinSeparator) return;
  separatorSize_ = twips;
  Layout();
}

void MyResizer::SetOrientation(int orientation) {
  orientation_ = orientation;
  Layout();
}

void MyResizer::SetBorderStyle(int style) {
  borderStyle_ = style;
  applyFrame();
}

void MyResizer::SetAppearance(int appearance) {
  appearance_ = appearance;
  applyFrame();
}

void MyResizer::applyFrame() {
  if (borderStyle_ == 0) {
    setFrameStyle(QFrame::NoFrame);
  } else if (appearance_ == 1) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
  } else {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
  }
}

void MyResizer::SetInvertControls(bool invert) {
  invert_ = invert;
  Layout();
}

void MyResizer::SetBackColor(quint32 bgr) {
  backColor_ = bgr;
  QPalette p = palette();
  p.setColor(QPalette::Window, UiUnits::ColorFromBgr(bgr));
  setPalette(p);
  setAutoFillBackground(true);
}

void MyResizer::SetEnabled(bool enabled) {
  setEnabled(enabled);
  for (int i = 0; QWidget* w = contained(i); ++i) w->setEnabled(enabled);
}

QString MyResizer::controlName(int place) const {
  QWidget* w = Pane(place);
  return w ? w->objectName() : QString();
}

void MyResizer::setControlName(int place, const QString& name) {
  if (QWidget* w = Pane(place)) w->setObjectName(name);
}

void MyResizer::setMinControlSize(int place, int twips) {
  if (twips < kMinPane) return;
  minSize_[index(place)] = twips;
}

void MyResizer::setControlVisible(int place, bool visible) {
  visible_[index(place)] = visible;
  // The two panes are never hidden together.
  if (!visible && !visible_[index(1 - place)]) {
    visible_[index(1 - place)] = true;
    emit PropertyChanged(place == 0 ? QStringLiteral("Control2Visible") : QStringLiteral("Control1Visible"));
  }
  Layout();
}

void MyResizer::InitProperties() {
  separatorSize_ = variant_.SeparatorSize;
  orientation_ = 1;
  invert_ = false;
  recordName_[0] = recordName_[1] = QString();
  minSize_[0] = minSize_[1] = variant_.MinControlSize;
  visible_[0] = visible_[1] = true;
}

void MyResizer::ReadProperties(const QVariantMap& r) {
  separatorSize_ = r.value(QStringLiteral("SeparatorSize"), variant_.SeparatorSize).toInt();
  orientation_ = r.value(QStringLiteral("Orientation"), 1).toInt();
  borderStyle_ = r.value(QStringLiteral("BorderStyle"), 1).toInt();
  invert_ = r.value(QStringLiteral("InvertControls"), false).toBool();
  appearance_ = r.value(QStringLiteral("Appearance"), 1).toInt();
  applyFrame();
  SetBackColor(r.value(QStringLiteral("BackColor"), kButtonFace).toUInt());
  setEnabled(r.value(QStringLiteral("Enabled"), true).toBool());
  for (int i = 0; i < 2; ++i) {
    const QString n = QString::number(i + 1);
    recordName_[i] = r.value(QStringLiteral("ControlName") + n, QString()).toString();
    minSize_[i] = r.value(QStringLiteral("MinControlSize") + n, variant_.MinControlSize).toInt();
    visible_[i] = r.value(QStringLiteral("Control%1Visible").arg(n), true).toBool();
  }
  Layout();
}

QVariantMap MyResizer::WriteProperties() const {
  QVariantMap r;
  auto put = [&r](const QString& key, const QVariant& value, const QVariant& dflt) {
    if (value != dflt) r.insert(key, value);
  };
  put(QStringLiteral("SeparatorSize"), separatorSize_, variant_.SeparatorSize);
  put(QStringLiteral("Orientation"), orientation_, 1);
  put(QStringLiteral("BorderStyle"), borderStyle_, 1);
  put(QStringLiteral("InvertControls"), invert_, false);
  put(QStringLiteral("BackColor"), backColor_, kButtonFace);
  put(QStringLiteral("Appearance"), appearance_, 1);
  put(QStringLiteral("Enabled"), isEnabled(), true);
  for (int i = 0; i < 2; ++i) {
    const QString n = QString::number(i + 1);
    put(QStringLiteral("ControlName") + n, recordName_[i], QString());
    put(QStringLiteral("MinControlSize") + n, minSize_[i], variant_.MinControlSize);
    put(QStringLiteral("Control%1Visible").arg(n), visible_[i], true);
  }
  return r;
}

void MyResizer::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  Layout();
}

void MyResizer::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  Layout();
}

void MyResizer::raiseResize() {
  if (variant_.RaisesResize) emit Resize();
}

void MyResizer::fillWithOne(QWidget* shown, QWidget* hidden) {
  hidden->hide();
  hidden->move(width(), hidden->y());
  shown->show();
  const QRect in = contentsRect();
  if (isListView(shown))
    shown->setGeometry(in.x() - kListOffset, in.y() - kListOffset, in.width() + 2 * kListOffset,
                       in.height() + 2 * kListOffset);
  else
    shown->setGeometry(in);
}

void MyResizer::Layout() {
  lblResizer->setGeometry(0, 0, width(), height());
  // Panes lie over the label; the bar is the label showing through the gap.
  lblResizer->lower();
  QWidget* first = Pane(0);
  QWidget* second = Pane(1);
  if (!first || !second) return;
  // The hiding rules go by contained control, not by place.
  if (!visible_[0]) return fillWithOne(contained(1), contained(0));
  if (!visible_[1]) return fillWithOne(contained(0), contained(1));
  placeBoth(first, second);
}

void MyResizer::placeBoth(QWidget* p0, QWidget* p1) {
  const QRect in = contentsRect();
  const bool across = orientation_ == 1;
  const int scale = across ? in.width() : in.height();
  const int sep = TwipsToPixels(separatorSize_);
  auto size = [across](const QWidget* w) { return across ? w->width() : w->height(); };
  auto resizeTo = [across](QWidget* w, int s) {
    if (across)
      w->resize(qMax(0, s), w->height());
    else
      w->resize(w->width(), qMax(0, s));
  };

  if (variant_.RestoreFromOuterSize) {
    if (p0->isHidden() || p1->isHidden()) {
      p0->show();
      p1->show();
      resizeTo(p1, (across ? width() : height()) - sep - size(p0));
    }
  } else {
    if (p0->isHidden()) p0->show();
    if (p1->isHidden()) {
      p1->show();
      // The returning pane keeps its former size.
      resizeTo(p0, scale - size(p1) - sep);
    }
  }

  if (orientation_ != 0 && orientation_ != 1) {
    raiseResize();
    return;
  }
  lblResizer->setCursor(across ? Qt::SizeHorCursor : Qt::SizeVerCursor);
  const int min0 = TwipsToPixels(minSize_[index(0)]);
  const int min1 = TwipsToPixels(minSize_[index(1)]);
  int w = static_cast<qint16>(size(p0));
  if (w < min0)
    w = min0;
  else if (scale - w - sep < min1)
    w = scale - sep - min1;
  w = qMax(0, w);

  const bool list0 = isListView(p0), list1 = isListView(p1);
  const int o = kListOffset;
  const int cross = across ? in.height() : in.width();
  // Coordinates along the bar's axis (a) and across it (c), turned into x and y.
  auto place = [&](QWidget* pane, int a, int c, int along, int crossLen) {
    if (across)
      pane->setGeometry(in.x() + a, in.y() + c, qMax(0, along), qMax(0, crossLen));
    else
      pane->setGeometry(in.x() + c, in.y() + a, qMax(0, crossLen), qMax(0, along));
  };
  int edge = 0;
  if (list0) {
    place(p0, -o, -o, w, cross + 2 * o);
    edge = size(p0) - 2 * o;
  } else {
    place(p0, 0, 0, w, cross);
    edge = size(p0);
  }
  if (list1)
    place(p1, edge + sep - o, -o, scale - edge - sep, cross + 2 * o);
  else
    place(p1, edge + sep, 0, scale - edge - sep, cross);
  raiseResize();
}

bool MyResizer::eventFilter(QObject* watched, QEvent* event) {
  if (watched != lblResizer) return QFrame::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() == Qt::LeftButton) {
        if (variant_.DragFlag) dragging_ = true;
        grab_ = e->position().toPoint();
      }
      return true;
    }
    case QEvent::MouseButtonRelease:
      if (variant_.DragFlag) dragging_ = false;
      return true;
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (busy_ || (variant_.DragFlag && !dragging_)) return true;
      busy_ = true;
      if ((e->buttons() & Qt::LeftButton) && Pane(0) && Pane(1)) {
        dragTo(e->position().toPoint());
        raiseResize();
      } else if (variant_.DragFlag) {
        raiseResize();
      }
      busy_ = false;
      return true;
    }
    default:
      return QFrame::eventFilter(watched, event);
  }
}

void MyResizer::dragTo(const QPoint& pos) {
  QWidget* p0 = Pane(0);
  QWidget* p1 = Pane(1);
  if (orientation_ != 0 && orientation_ != 1) return;
  const bool across = orientation_ == 1;
  const int min0 = TwipsToPixels(minSize_[index(0)]);
  const int min1 = TwipsToPixels(minSize_[index(1)]);
  const int at = across ? pos.x() : pos.y();
  int& grab = across ? grab_.rx() : grab_.ry();
  const int s0 = across ? p0->width() : p0->height();
  const int s1 = across ? p1->width() : p1->height();
  // The bar follows the mouse's movement from the last handled position, stopping
  // where a pane would go below its minimum.
  if (s0 + (at - grab) < min0) grab = at - (min0 - s0);
  if (s1 - (at - grab) < min1) grab = at - (s1 - min1);
  const int d = at - grab;
  if (across) {
    p0->setGeometry(p0->x(), p0->y(), s0 + d, p0->height());
    p1->setGeometry(p1->x() + d, p1->y(), s1 - d, p1->height());
  } else {
    p0->setGeometry(p0->x(), p0->y(), p0->width(), s0 + d);
    p1->setGeometry(p1->x(), p1->y() + d, p1->width(), s1 - d);
  }
  grab = at;
}
