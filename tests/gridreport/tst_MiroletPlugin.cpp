// A host that loads the library from disk by its path and drives it only through
// dispatch identifiers: a report previewed and printed to PDF from the preview, and
// the errors and questions the host sees.
#include "DialogDriver.h"
#include "PluginHost.h"
#include "ReportFixture.h"
#include "TestSupport.h"

#include <QMessageBox>
#include <QPluginLoader>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <memory>

namespace {

// The library's dispatch identifier, as a host writes it down.
constexpr int kShowRpt = 0x60030001;

using pluginhost::BoxAnswerer;
using pluginhost::Call;
using pluginhost::ErrorInfo;

class MiroletHost : public ::testing::Test {
 protected:
  void SetUp() override {
    control.reset(pluginhost::LoadControl(QStringLiteral(MIROLET_PLUGIN_PATH), "Mirolet.DgRpt", loader));
    ASSERT_NE(control, nullptr);
  }
  QVariant ShowRpt(const QString& title, QObject* grid) {
    return Call(control.get(), kShowRpt, {title, QVariant::fromValue(grid)});
  }

  std::unique_ptr<QPluginLoader> loader;
  std::unique_ptr<QObject> control;
};

TEST_F(MiroletHost, PreviewPrintsToPdfAndTheRowComesBack) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("rpt.pdf");
  reportfixture::Grid grid(250, 12, 900, 42);
  QString caption;
  WhenShown("DRT", [&](QDialog* dlg) {
    caption = dlg->windowTitle();
    auto* preview = qobject_cast<QPrintPreviewDialog*>(dlg);
    ASSERT_NE(preview, nullptr);
    // What the operator picks in the print dialog: A4 upright, to a PDF file.
    preview->printer()->setPageSize(QPageSize(QPageSize::A4));
    preview->printer()->setPageOrientation(QPageLayout::Portrait);
    preview->printer()->setOutputFileName(pdf);
    dlg->findChild<QPrintPreviewWidget*>()->print();
    grid.view.setCurrentIndex(grid.model.index(200, 1));
    dlg->reject();
  });
  ShowRpt(QStringLiteral("光节点日报"), &grid.view);
  EXPECT_EQ(ErrorInfo(control.get()).value("Number").toInt(), 0);
  EXPECT_EQ(caption, "报表预览 [光节点日报]");
  EXPECT_EQ(grid.Row(), 42);

  reportfixture::ExpectGridReport(pdf, QStringLiteral("光节点日报"));
  reportfixture::SavePagePictures(pdf, reportfixture::PictureFolder() + QStringLiteral("/host-page"));
}

TEST_F(MiroletHost, ErrorsReachTheHostByErrorInfo) {
  reportfixture::Grid grid(3, 2, 900, -1);
  ShowRpt(QStringLiteral("t"), &grid.view);
  QVariantMap e = ErrorInfo(control.get());
  EXPECT_EQ(e.value("Number").toInt(), 3000);
  EXPECT_EQ(e.value("Source").toString(), "报表设计器");
  EXPECT_EQ(e.value("Description").toString(), "无记录可以显示");

  ShowRpt(QStringLiteral("t"), nullptr);
  EXPECT_EQ(ErrorInfo(control.get()).value("Number").toInt(), 3000);

  Call(control.get(), 0x60030002, {});
  EXPECT_NE(ErrorInfo(control.get()).value("Number").toInt(), 0);
  Call(control.get(), kShowRpt, {QStringLiteral("only a title")});
  EXPECT_NE(ErrorInfo(control.get()).value("Number").toInt(), 0);
}

TEST_F(MiroletHost, TooWideReportAsksTheOperator) {
  reportfixture::Grid grid(10, 35, 1000, 1);  // 35 columns: 30 print, far wider than any paper
  BoxAnswerer boxes(QMessageBox::Cancel);
  ShowRpt(QStringLiteral("t"), &grid.view);
  EXPECT_EQ(ErrorInfo(control.get()).value("Number").toInt(), 0);
  ASSERT_EQ(boxes.Texts.size(), 1);
  EXPECT_EQ(boxes.Texts[0], "报表太宽，是否将打印纸宽度调宽");
  EXPECT_EQ(boxes.Titles[0], "系统提示");
  EXPECT_EQ(grid.Row(), 1);
}

}  // namespace
