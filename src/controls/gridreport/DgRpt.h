#pragma once
// The library's public control: ShowRpt shows a data grid's records as a paged report
// in a modal preview, late-bound by dispatch identifier.
#include "DispatchTarget.h"

#include <QObject>
#include <QVariant>
#include <QWidget>
#include <memory>

namespace Mirolet {

class modRPT;

class DgRpt : public QWidget, public DispatchTarget {
  Q_OBJECT
 public:
  explicit DgRpt(QWidget* parent = nullptr);
  ~DgRpt() override;

  // The dispatch identifier of the control's one method.
  static constexpr int kDispShowRpt = 0x60030001;

  // Shows the records of `DgName` (an item view over any model, with a current row)
  // under the title `RptCaption`; returns when the preview closes. Without a grid or
  // a current row the call raises error 3000 and shows nothing.
  Q_INVOKABLE void ShowRpt(const QString& RptCaption, QObject* DgName);

  // Late-bound access: a method's arguments in order. A raised error is read back
  // with ErrorInfo.
  Q_INVOKABLE QVariant Invoke(int dispId, const QVariantList& args) { return InvokeOn(this, dispId, args); }
  Q_INVOKABLE QVariantMap ErrorInfo() const { return DispatchTarget::ErrorInfo(); }

 private:
  std::unique_ptr<modRPT> rpt_;
};

}  // namespace Mirolet
