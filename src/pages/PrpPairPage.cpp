#include "PrpPairPage.h"

#include "DeviceStore.h"
#include "ModFunctionUi.h"
#include "ModStringTrans.h"
#include "SnmpEngine.h"
#include "UiUnits.h"
#include "cMIBInfo.h"
#include "cMIBInfos.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "modOid.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace {

constexpr int kLabelLeft = 240, kBoxWidth = 3300, kGap = 120, kLabelHeight = 255, kBoxHeight = 315;

int px(int twips) { return UiUnits::TwipsToPixels(twips); }

}  // namespace

void PrpPairPage::showModal(PrpPairPage* page, const QString& TrsIndex, PropertyAction action) {
  page->setAttribute(Qt::WA_DeleteOnClose);
  page->SetPropertyAction(std::move(action));
  const std::shared_ptr<cTrsInfo> trs = gTrsInfos().Item(TrsIndex);
  page->showDevice(trs.get());
  page->exec();
}

QString PrpPairPage::parentOf(const QString& oid) {
  try {
    return GetOidParent(oid);
  } catch (const std::exception&) {
    return QString();
  }
}

PrpPairPage::PrpPairPage(SnmpEngine& engine, const QString& tabName, QWidget* parent)
    : QDialog(parent), engine_(engine) {
  sTab = new QTabWidget(this);
  sTab->setObjectName(tabName);
  page_ = new QWidget;
  page_->setObjectName(QStringLiteral("fraPage"));
  sTab->addTab(page_, QStringLiteral("Properties"));
  // Element 0 of each array: the hidden template.
  lblPrp.push_back(new QLabel(page_));
  txtPrp.push_back(new QLineEdit(page_));
  lblPrp[0]->setObjectName(QStringLiteral("lblPrp"));
  lblPrp[0]->setProperty("Index", 0);
  txtPrp[0]->setObjectName(QStringLiteral("txtPrp"));
  txtPrp[0]->setProperty("Index", 0);
  lblPrp[0]->hide();
  txtPrp[0]->hide();
}

PrpPairPage::~PrpPairPage() { unsubscribe(); }

void PrpPairPage::unsubscribe() {
  for (const QMetaObject::Connection& c : subscriptions_) disconnect(c);
  subscriptions_.clear();
}

void PrpPairPage::done(int result) {
  // Dropped whether the device is still there or has gone meanwhile.
  unsubscribe();
  QDialog::done(result);
}

bool PrpPairPage::isMyDevice(const std::shared_ptr<cTrsInfo>& trs) const {
  return trs && trs->TrsIndex.compare(trsIndex_, Qt::CaseInsensitive) == 0;
}

int PrpPairPage::tabStripTwips() const { return UiUnits::PixelsToTwips(sTab->tabBar()->sizeHint().height()); }

void PrpPairPage::placeOnTab(QWidget* w, int left, int top, int width, int height) const {
  w->setGeometry(px(left), px(top - tabStripTwips()), px(width), px(height));
}

std::vector<PrpPairPage::StoredVariable> PrpPairPage::readVariables() const {
  const DbRows r = DeviceStore::Variables(trsIndex_);
  std::vector<StoredVariable> out;
  out.reserve(static_cast<size_t>(r.Rows.size()));
  for (const auto& row : r.Rows) out.push_back({row[0].toString(), row[1].toString(), row[2].toString()});
  return out;
}

void PrpPairPage::AddScalarVariable(const QString& oid, const QString& index, const QString& value) {
  const cMIBInfo* info = gMIBInfos().Item(oid);
  if (!info || !info->DspEnable) return;
  AddLabelTextPair(oid, index, static_cast<qint16>(info->Access), EValueToDsp(oid, value));
}

void PrpPairPage::AddLabelTextPair(const QString& oid, const QString& index, qint16 access, const QString& text) {
  const cMIBInfo* info = gMIBInfos().Item(oid);
  const int n = static_cast<int>(lblPrp.size());
  auto* label = new QLabel(info ? info->DspName() : oid, page_);
  label->setObjectName(QStringLiteral("lblPrp"));
  label->setProperty("Index", n);
  auto* box = new QLineEdit(text, page_);
  box->setObjectName(QStringLiteral("txtPrp"));
  box->setProperty("Index", n);
  box->setProperty("Tag", oid + QLatin1Char('.') + index);
  box->setReadOnly(true);
  box->setCursorPosition(0);
  if (info) box->setToolTip(info->Description);
  QPalette pal = box->palette();
  pal.setColor(QPalette::Base, ValueBackColor(access, 0));
  pal.setColor(QPalette::Text, Qt::black);
  box->setPalette(pal);
  box->installEventFilter(this);
  lblPrp.push_back(label);
  txtPrp.push_back(box);
  placePairs();
  layOut();
  label->show();
  box->show();
}

int PrpPairPage::pairsRight() const {
  int widest = 0;
  for (size_t n = 1; n < lblPrp.size(); ++n)
    widest = std::max(widest, UiUnits::PixelsToTwips(lblPrp[n]->sizeHint().width()));
  return kLabelLeft + widest + kGap + kBoxWidth;
}

void PrpPairPage::placePairs() {
  // Every box lines up after the widest caption.
  const int boxLeft = pairsRight() - kBoxWidth;
  for (size_t n = 1; n < lblPrp.size(); ++n) {
    const int y = PairTop(static_cast<int>(n));
    placeOnTab(lblPrp[n], kLabelLeft, y, boxLeft - kGap - kLabelLeft, kLabelHeight);
    placeOnTab(txtPrp[n], boxLeft, y - 60, kBoxWidth, kBoxHeight);
  }
}

int PrpPairPage::FindTextByTag(const QString& tag) const {
  for (size_t n = 1; n < txtPrp.size(); ++n)
    if (txtPrp[n]->property("Tag").toString() == tag) return static_cast<int>(n);
  return 0;
}

void PrpPairPage::updateScalar(const QString& oid, const QString& index, const QString& value) {
  const int n = FindTextByTag(oid + QLatin1Char('.') + index);
  if (n == 0) return;
  txtPrp[static_cast<size_t>(n)]->setText(EValueToDsp(oid, value));
  txtPrp[static_cast<size_t>(n)]->setCursorPosition(0);
}

void PrpPairPage::fire(const QString& tag, const QString& text) const {
  if (action_) action_(trsIndex_, tag, text);
}

bool PrpPairPage::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box && box->property("Index").toInt() > 0) {
    if (event->type() == QEvent::MouseButtonDblClick) {
      fire(box->property("Tag").toString(), box->text());
      return true;
    }
    if (event->type() == QEvent::KeyPress && keysOpenEditor_) {
      // A typed key opens the editor; moving the focus or leaving the page does not.
      const auto* key = static_cast<QKeyEvent*>(event);
      if (!key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab &&
          key->key() != Qt::Key_Escape) {
        fire(box->property("Tag").toString(), box->text());
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}
