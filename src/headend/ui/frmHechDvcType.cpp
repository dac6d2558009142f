#include "frmHechDvcType.h"

#include "Guarded.h"
#include "HeDebugBase.h"
#include "HecDebugOids.h"
#include "SnmpEngine.h"
#include "TranslateForm.h"
#include "UiUnits.h"
#include "modListView.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

namespace {
constexpr qint32 kSet = 163;
QRect at(int l, int t, int w, int h) { return UiUnits::TwipsRect(l, t, w, h); }
}  // namespace

frmHechDvcType::frmHechDvcType(SnmpEngine& engine, QWidget* parent) : QDialog(parent), engine_(engine) {
  setObjectName(QStringLiteral("frmHechDvcType"));
  setWindowTitle(QStringLiteral("Proxy Device Type List"));
  lvDvc = new QTreeWidget(this);
  lvDvc->setObjectName(QStringLiteral("lvDvc"));
  lvDvc->setRootIsDecorated(false);
  lvDvc->setUniformRowHeights(true);
  lvDvc->setAllColumnsShowFocus(true);
  lvDvc->setSelectionMode(QAbstractItemView::SingleSelection);
  lvDvc->setHeaderLabels({QStringLiteral("TypeIndex"), QStringLiteral("DvcID"), QStringLiteral("TypeInfo"),
                          QStringLiteral("Enable")});
  Label1 = new QLabel(QStringLiteral("Double Click To Change Item's Property "), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setAutoDefault(false);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::hide);
  connect(lvDvc, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { remembered_ = item; });
  lvDvc->viewport()->installEventFilter(this);
  lvDvc->installEventFilter(this);

  // Form_Load: the captions, the columns keyed by the table's columns, their widths.
  TranslateForm(this);
  QStringList captions;
  for (int i = 0; i < 4; ++i) captions << lvDvc->headerItem()->text(i);
  lvDvc->setColumnCount(0);
  HeDebugBase::AddColumn(lvDvc, QStringLiteral("C1"), captions[0], QStringLiteral("Number"));
  HeDebugBase::AddColumn(lvDvc, QStringLiteral("C2"), captions[1], QStringLiteral("Number"));
  HeDebugBase::AddColumn(lvDvc, QStringLiteral("C3"), captions[2], QString());
  HeDebugBase::AddColumn(lvDvc, QStringLiteral("C4"), captions[3], QString());
  LoadListViewColumnWidths(this, lvDvc);
  lvDvc->setGeometry(at(60, 60, 6600, 3600));
  Label1->setGeometry(at(120, 3780, 4800, 300));
  // Only its Escape role remains.
  cmdCancel->setGeometry(at(-2000, 3720, 1200, 400));
  setFixedSize(UiUnits::TwipsToPixels(6720), UiUnits::TwipsToPixels(4200));
}

frmHechDvcType::~frmHechDvcType() {
  Quietly([this] { SaveListViewColumnWidths(this, lvDvc); });
}

HechDebug::DvcTypeList frmHechDvcType::Types() const {
  HechDebug::DvcTypeList types;
  for (int i = 0; i < lvDvc->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = lvDvc->topLevelItem(i);
    types.push_back({item->text(0).toInt(), HeDebugBase::Cell(lvDvc, item, QStringLiteral("C2")),
                     HeDebugBase::Cell(lvDvc, item, QStringLiteral("C3")),
                     HeDebugBase::Cell(lvDvc, item, QStringLiteral("C4"))});
  }
  return types;
}

bool frmHechDvcType::Empty() const { return lvDvc->topLevelItemCount() == 0; }

void frmHechDvcType::SwitchType() {
  if (!remembered_ || HEIP.isEmpty()) return;
  engine_.SendTrsSnmp(HEIP, QString::fromLatin1(HecDebugOids::kHechTypeSwitch), QStringLiteral("0"),
                      HeDebugBase::Cell(lvDvc, remembered_, QStringLiteral("C2")), kSet, 0, RequestPurpose::HecDebug);
}

void frmHechDvcType::closeEvent(QCloseEvent* event) {
  // The operator's close hides the list; it lives as long as its debugging window.
  event->ignore();
  hide();
}

bool frmHechDvcType::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lvDvc->viewport()) {
    if (event->type() == QEvent::MouseButtonRelease) {
      remembered_ = lvDvc->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    } else if (event->type() == QEvent::MouseButtonDblClick) {
      remembered_ = lvDvc->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
      Guarded("lvDvc_DblClick", [this] { SwitchType(); });
      return true;
    }
  } else if (watched == lvDvc && event->type() == QEvent::KeyPress &&
             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
    Guarded("lvDvc_KeyPress", [this] { SwitchType(); });
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
