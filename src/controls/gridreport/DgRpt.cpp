#include "DgRpt.h"

#include "MiroletErrors.h"
#include "RaisedError.h"
#include "cDataGrid.h"
#include "modRPT.h"

#include <QLabel>

namespace Mirolet {

namespace {
// The face's fixed size: 420 by 420 twips.
constexpr int kFaceSize = 420 / 15;
}  // namespace

DgRpt::DgRpt(QWidget* parent)
    : QWidget(parent), DispatchTarget({{kDispShowRpt, "ShowRpt", false}}), rpt_(std::make_unique<modRPT>()) {
  setObjectName(QStringLiteral("DgRpt"));
  setFixedSize(kFaceSize, kFaceSize);
  const char* faces[] = {"DG", "RPT"};
  for (int i = 0; i < 2; ++i) {
    auto* label = new QLabel(QString::fromLatin1(faces[i]), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setProperty("Index", i);
    label->setGeometry(0, i * kFaceSize / 2, kFaceSize, kFaceSize / 2);
    label->setAlignment(Qt::AlignCenter);
  }
}

DgRpt::~DgRpt() = default;

void DgRpt::ShowRpt(const QString& RptCaption, QObject* DgName) {
  Guard([&] {
    try {
      if (!DgName) throw RaisedError(kUserError, DesignerSource(), QStringLiteral("无记录可以显示"));
      cDataGrid grid = cDataGrid::From(DgName);
      if (grid.Row() == -1) throw RaisedError(kUserError, DesignerSource(), QStringLiteral("无记录可以显示"));
      rpt_->ShowGridReport(RptCaption, grid, window());
    } catch (const RaisedError&) {
      throw;
    } catch (const std::exception& e) {
      // A host model's own failure reaches the host under this library's name.
      throw RaisedError(kErrInvalidArgument, LibrarySource(), QString::fromLocal8Bit(e.what()));
    } catch (...) {
      throw RaisedError(kErrInvalidArgument, LibrarySource(), QStringLiteral("Unexpected error"));
    }
  });
}

}  // namespace Mirolet
