// The control's one method: the errors of a call without records, the modal preview
// with its caption and pages, and the grid's current row, set back however the
// preview ends; the report too wide for the paper and records changed under it.
#include "DgRpt.h"
#include "DialogDriver.h"
#include "MiroletErrors.h"
#include "ReportFixture.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <functional>
#include <stdexcept>

namespace {

using Mirolet::DgRpt;
using reportfixture::Grid;

QVariantMap Error(const DgRpt& control) { return control.ErrorInfo(); }

// Closes whatever modal window a call that should show none opens, and says so.
struct NoWindow {
  NoWindow() {
    QTimer::singleShot(0, [] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        ADD_FAILURE() << "a window was shown: " << w->objectName().toStdString();
        if (auto* dlg = qobject_cast<QDialog*>(w)) dlg->reject();
      }
    });
  }
};

struct ErrorCase {
  const char* name;
  std::function<QObject*(Grid&, QLabel&)> grid;
  int number;
  QString source, description;
};

class ShowRptErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ShowRptErrors, RaiseWithoutShowingAnything) {
  const ErrorCase& c = GetParam();
  Grid grid(5, 3, 900, -1);
  QLabel label;
  DgRpt control;
  NoWindow none;
  control.ShowRpt(QStringLiteral("t"), c.grid(grid, label));
  const QVariantMap e = Error(control);
  EXPECT_EQ(e["Number"].toInt(), c.number);
  EXPECT_EQ(e["Source"].toString(), c.source);
  EXPECT_EQ(e["Description"].toString(), c.description);
  QApplication::processEvents();
}

const QString kNoRecords = QStringLiteral("无记录可以显示");

INSTANTIATE_TEST_SUITE_P(
    Cases, ShowRptErrors,
    ::testing::Values(
        ErrorCase{"NoGrid", [](Grid&, QLabel&) -> QObject* { return nullptr; }, 3000, "报表设计器", kNoRecords},
        ErrorCase{"NoCurrentRow", [](Grid& g, QLabel&) -> QObject* { return &g.view; }, 3000, "报表设计器", kNoRecords},
        ErrorCase{"NoModel", [](Grid& g, QLabel&) -> QObject* { g.view.setModel(nullptr); return &g.view; }, 3000,
                  "报表设计器", kNoRecords},
        ErrorCase{"EmptyModel",
                  [](Grid& g, QLabel&) -> QObject* {
                    g.model.setRowCount(0);
                    g.view.setCurrentIndex(g.model.index(0, 0));
                    return &g.view;
                  },
                  3000, "报表设计器", kNoRecords},
        ErrorCase{"NotAGrid", [](Grid&, QLabel& l) -> QObject* { return &l; }, Mirolet::kErrNoSuchMember, "Mirolet",
                  "Object doesn't support this property or method"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// The preview that is up, and its pages.
QPrintPreviewDialog* Preview(QDialog* dlg) { return qobject_cast<QPrintPreviewDialog*>(dlg); }
QPrintPreviewWidget* Pages(QDialog* dlg) { return dlg->findChild<QPrintPreviewWidget*>(); }

// Sets the paper of the preview's printer and draws the pages again.
void UsePaper(QDialog* dlg, QPageLayout::Orientation orientation) {
  Preview(dlg)->printer()->setPageSize(QPageSize(QPageSize::A4));
  Preview(dlg)->printer()->setPageOrientation(orientation);
  Pages(dlg)->updatePreview();
}

TEST(ShowRpt, PreviewsThePagesAndSetsTheCurrentRowBack) {
  Grid grid(250, 12, 900, 7);
  DgRpt control;
  int pages = 0;
  QString caption;
  WhenShown("DRT", [&](QDialog* dlg) {
    caption = dlg->windowTitle();
    UsePaper(dlg, QPageLayout::Portrait);
    pages = Pages(dlg)->pageCount();
    EXPECT_GE(dlg->width(), 600);
    dlg->grab().save(reportfixture::PictureFolder() + "/preview.png");
    grid.view.setCurrentIndex(grid.model.index(120, 3));  // the operator moves on meanwhile
    dlg->accept();
  });
  control.ShowRpt(QStringLiteral("放大器日报"), &grid.view);
  EXPECT_EQ(Error(control)["Number"].toInt(), 0);
  EXPECT_EQ(caption, "报表预览 [放大器日报]");
  EXPECT_EQ(pages, 6);
  EXPECT_EQ(grid.Row(), 7);
}

// A model whose records fail to read once armed, after moving the grid's row as a
// record cursor would.
class FailingModel : public QStandardItemModel {
 public:
  using QStandardItemModel::QStandardItemModel;
  QVariant data(const QModelIndex& index, int role) const override {
    if (armed && role == Qt::DisplayRole) {
      if (onFail) onFail();
      throw std::runtime_error("the record source is gone");
    }
    return QStandardItemModel::data(index, role);
  }
  bool armed = false;
  std::function<void()> onFail;
};

TEST(ShowRpt, AFailureWhileDrawingIsRaisedAndTheRowIsSetBack) {
  FailingModel model(20, 2);
  QTableView view;
  view.setModel(&model);
  view.setCurrentIndex(model.index(2, 0));
  model.onFail = [&] { view.setCurrentIndex(model.index(9, 0)); };
  model.armed = true;
  DgRpt control;
  control.ShowRpt(QStringLiteral("t"), &view);
  model.armed = false;
  const QVariantMap e = Error(control);
  EXPECT_EQ(e["Number"].toInt(), kErrInvalidArgument);
  EXPECT_EQ(e["Source"].toString(), "Mirolet");
  EXPECT_EQ(e["Description"].toString(), "the record source is gone");
  EXPECT_EQ(view.currentIndex().row(), 2);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(ShowRpt, RecordsChangedUnderThePreviewCloseIt) {
  Grid grid(30, 3, 900, 4);
  DgRpt control;
  testsupport::MessageBoxRecorder boxes;
  WhenShown("DRT", [&](QDialog*) {
    grid.view.setCurrentIndex(grid.model.index(0, 0));
    grid.model.removeRow(10);  // closes the preview
  });
  control.ShowRpt(QStringLiteral("t"), &grid.view);
  EXPECT_EQ(Error(control)["Number"].toInt(), 0);
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, "记录集已发生改变，请重新更新记录集到报表中");
  EXPECT_EQ(boxes.Boxes[0].Title, "Mirolet");
  EXPECT_EQ(boxes.Boxes[0].Icon, SystemMessageBox::Icon::Information);
  EXPECT_EQ(grid.Row(), 4);
}

TEST(ShowRpt, TooWideAsksToWidenThePaperThenFitsTurned) {
  Grid grid(40, 12, 1200, 3);  // 12340 twips: wider than A4 upright
  DgRpt control;
  // The first preview sets the paper to A4 upright.
  WhenShown("DRT", [&](QDialog* dlg) {
    UsePaper(dlg, QPageLayout::Portrait);
    dlg->accept();
  });
  Grid narrow(3, 2, 900, 0);
  control.ShowRpt(QStringLiteral("t"), &narrow.view);

  {
    testsupport::MessageBoxRecorder boxes(SystemMessageBox::kCancel);
    NoWindow none;
    control.ShowRpt(QStringLiteral("t"), &grid.view);
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Text, "报表太宽，是否将打印纸宽度调宽");
    EXPECT_EQ(boxes.Boxes[0].Title, "系统提示");
    EXPECT_EQ(boxes.Boxes[0].Icon, SystemMessageBox::Icon::Question);
    EXPECT_EQ(boxes.Boxes[0].Buttons, SystemMessageBox::Buttons::OkCancel);
    EXPECT_EQ(Error(control)["Number"].toInt(), 0);
    QApplication::processEvents();
  }
  {
    testsupport::MessageBoxRecorder boxes(SystemMessageBox::kOk);
    bool setUp = false;
    WhenShown("cdg", [&](QDialog* dlg) {
      setUp = true;
      dlg->grab().save(reportfixture::PictureFolder() + "/cdg.png");
      EXPECT_EQ(dlg->windowTitle(), "页面设置");
      auto* paper = dlg->findChild<QComboBox*>("cboPaper");
      ASSERT_NE(paper, nullptr);
      EXPECT_EQ(paper->currentText(), QPageSize(QPageSize::A4).name());
      auto* landscape = dlg->findChild<QRadioButton*>("optLandscape");
      ASSERT_NE(landscape, nullptr);
      EXPECT_TRUE(dlg->findChild<QRadioButton*>("optPortrait")->isChecked());
      QTest::mouseClick(landscape, Qt::LeftButton, {}, QPoint(8, landscape->height() / 2));  // on its circle
      EXPECT_TRUE(landscape->isChecked());
      QTest::mouseClick(Child<QPushButton>(dlg, "cmdOK"), Qt::LeftButton);
      EXPECT_FALSE(dlg->isVisible());
    });
    control.ShowRpt(QStringLiteral("t"), &grid.view);
    EXPECT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_TRUE(setUp);
  }
  QPageLayout::Orientation turned = QPageLayout::Portrait;
  WhenShown("DRT", [&](QDialog* dlg) {
    turned = Preview(dlg)->printer()->pageLayout().orientation();
    dlg->accept();
  });
  control.ShowRpt(QStringLiteral("t"), &grid.view);
  EXPECT_EQ(turned, QPageLayout::Landscape);
  EXPECT_EQ(grid.Row(), 3);
}

TEST(DgRptFace, KeepsItsSizeAndLabels) {
  DgRpt control;
  control.resize(300, 200);
  EXPECT_EQ(control.size(), QSize(28, 28));
  const auto labels = control.findChildren<QLabel*>("Label1");
  ASSERT_EQ(labels.size(), 2);
  EXPECT_EQ(labels[0]->text(), "DG");
  EXPECT_EQ(labels[1]->text(), "RPT");
}

}  // namespace
