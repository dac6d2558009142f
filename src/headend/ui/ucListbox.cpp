#include "ucListbox.h"

#include "UiUnits.h"

#include <QEvent>
#include <algorithm>
#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>

using UiUnits::PixelsToTwips;
using UiUnits::TwipsToPixels;

ucListbox::ucListbox(QWidget* parent) : QWidget(parent) {
  lstFace = new QListWidget(this);
  lstFace->setObjectName(QStringLiteral("lstFace"));
  // The control's own bar scrolls; the list's bar would only span the lines it holds.
  lstFace->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lstFace->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  lstFace->setUniformItemSizes(true);
  vs1 = new QScrollBar(Qt::Vertical, this);
  vs1->setObjectName(QStringLiteral("vs1"));
  vs1->setRange(0, 0);
  vs1->hide();
  lstBack = new QListWidget(this);
  lstBack->setObjectName(QStringLiteral("lstBack"));
  lstBack->hide();

  connect(vs1, &QScrollBar::valueChanged, this, [this](int value) {
    QScrollBar* bar = lstFace->verticalScrollBar();
    if (bar->value() == value) return;
    lstFace->doItemsLayout();  // lines added since the last paint are laid out first
    bar->setValue(value);
  });
  connect(lstFace->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { followFace(); });
  lstFace->installEventFilter(this);
  lstFace->viewport()->installEventFilter(this);
  vs1->installEventFilter(this);
}

void ucListbox::AddItem(const QString& Item) {
  // A hidden control gets its resize event only when shown; its height is known now.
  lines_ = linesFor(height());
  const int held = lstFace->count();
  if (held <= lines_) {
    lstFace->addItem(Item);
    vs1->hide();
  } else {
    if (held <= 2 * lines_) lstFace->addItem(Item);
    vs1->show();
  }
  lstBack->addItem(Item);
  vs1->setMaximum(std::max(0, lstBack->count() - lines_));
}

void ucListbox::Clear() {
  lstFace->clear();
  lstBack->clear();
  vs1->setRange(0, 0);
  vs1->hide();
}

qint16 ucListbox::ListCount() const { return static_cast<qint16>(lstBack->count()); }

void ucListbox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut();
}

void ucListbox::layOut() {
  lstFace->setGeometry(0, 0, width(), height());
  lines_ = linesFor(lstFace->height());
  const int inset = TwipsToPixels(15);
  const int barWidth = vs1->sizeHint().width();
  vs1->setGeometry(width() - inset - barWidth, inset, barWidth, std::max(0, height() - TwipsToPixels(30)));
  vs1->setPageStep(std::max<int>(1, lines_));
  vs1->setMaximum(std::max(0, lstBack->count() - lines_));
}

qint16 ucListbox::linesFor(int heightPixels) { return static_cast<qint16>(PixelsToTwips(heightPixels) / kLineTwips); }

void ucListbox::followFace() {
  const int top = lstFace->verticalScrollBar()->value();
  if (vs1->value() != top && top <= vs1->maximum()) vs1->setValue(top);
}

bool ucListbox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == vs1 && event->type() == QEvent::FocusIn) {
    lstFace->setFocus();
  } else if (watched == lstFace && event->type() == QEvent::KeyRelease) {
    // Moving down past the last line held scrolls the list; the bar follows it.
    if (lstFace->currentRow() == lstFace->count() - 1) followFace();
  } else if (watched == lstFace->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    emit DblClick();
  }
  return QWidget::eventFilter(watched, event);
}
