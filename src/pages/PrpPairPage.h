#pragma once
// What the trap-destination and power-supply pages share: one device's stored
// variables on one tab as caption and value pairs (lblPrp/txtPrp, element 0 the
// hidden template), kept current from the engine's value announcements, a double
// click (or a key) on a value handing it to the parameter editing action, and the
// engine subscription taken at load and always dropped at unload.
#include <QDialog>
#include <QMetaObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QTabWidget;
class SnmpEngine;
class cTrsInfo;

class PrpPairPage : public QDialog {
  Q_OBJECT

 public:
  // The parameter editing action: device key, the object OID "." index, the value's
  // display text. Unset: a double click does nothing.
  using PropertyAction = std::function<void(const QString&, const QString&, const QString&)>;

  ~PrpPairPage() override;

  // Opens a page of that kind on the device with that key, modally over owner, and
  // releases it when closed.
  template <class Page>
  static void Open(SnmpEngine& engine, const QString& TrsIndex, QWidget* owner, PropertyAction action) {
    showModal(new Page(engine, owner), TrsIndex, std::move(action));
  }

  void SetPropertyAction(PropertyAction action) { action_ = std::move(action); }
  const QString& TrsIndex() const { return trsIndex_; }
  // The pair whose box has the tag (object OID "." index); 0 when none.
  int FindTextByTag(const QString& tag) const;
  int PairCount() const { return static_cast<int>(txtPrp.size()) - 1; }

  QTabWidget* sTab = nullptr;
  std::vector<QLabel*> lblPrp;
  std::vector<QLineEdit*> txtPrp;

 public slots:
  void done(int result) override;

 protected:
  PrpPairPage(SnmpEngine& engine, const QString& tabName, QWidget* parent);

  // Opens the page modally over its owner on the device with that key (showDevice
  // loads it) and releases the page when it is closed.
  static void showModal(PrpPairPage* page, const QString& TrsIndex, PropertyAction action);
  // Loads the device the page is opened on; nullptr when no device has the key.
  virtual void showDevice(const cTrsInfo* trs) = 0;
  // The parent of an OID; empty when it has none.
  static QString parentOf(const QString& oid);

  // The device's stored variables in the order they were stored: (OID, Index, EValue).
  struct StoredVariable {
    QString Oid, Index, EValue;
  };
  std::vector<StoredVariable> readVariables() const;
  // A pair for a displayed dictionary object.
  void AddScalarVariable(const QString& oid, const QString& index, const QString& value);
  // A value announced for a pair's box.
  void updateScalar(const QString& oid, const QString& index, const QString& value);
  // The content's page: pairs and frames sit on it, positioned in twips of the tab.
  QWidget* page() const { return page_; }
  // Places a child at twips of the tab control (the tab strip counted).
  void placeOnTab(QWidget* w, int left, int top, int width, int height) const;
  // Twips of the tab control below which the pages content begins.
  int tabStripTwips() const;
  // Where pair n goes (twips of the tab), and the page laid out around the pairs.
  virtual int PairTop(int n) = 0;
  virtual void layOut() = 0;
  // Right edge (twips of the tab) of the widest pair.
  int pairsRight() const;
  void setTrsIndex(const QString& TrsIndex) { trsIndex_ = TrsIndex; }
  bool isMyDevice(const std::shared_ptr<cTrsInfo>& trs) const;
  void fire(const QString& tag, const QString& text) const;
  void unsubscribe();

  SnmpEngine& engine_;
  std::vector<QMetaObject::Connection> subscriptions_;
  // A typed key in a value box opens the editor too.
  bool keysOpenEditor_ = false;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AddLabelTextPair(const QString& oid, const QString& index, qint16 access, const QString& text);
  void placePairs();

  QWidget* page_ = nullptr;
  QString trsIndex_;
  PropertyAction action_;
};
