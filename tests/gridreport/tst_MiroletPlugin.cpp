// A host that loads the library from disk by its path and drives it only through
// dispatch identifiers: a report previewed and printed to PDF from the preview, and
// the errors and questions the host sees.
#include "DialogDriver.h"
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

QVariant Call(QObject* target, int dispId, const QVariantList& args = {}) {
  QVariant result;
  EXPECT_TRUE(QMetaObject::invokeMethod(target, "Invoke", Q_RETURN_ARG(QVariant, result), Q_ARG(int, dispId),
                                        Q_ARG(QVariantList, args)));
  return result;
}

QVariantMap ErrorInfo(QObject* target) {
  QVariantMap info;
  QMetaObject::invokeMethod(target, "ErrorInfo", Q_RETURN_ARG(QVariantMap, info));
  return info;
}

// The library shows the system's own boxes; the host answers them as they appear.
class BoxAnswerer : public QObject {
 public:
  explicit BoxAnswerer(QMessageBox::StandardButton answer) : answer_(answer) { qApp->installEventFilter(this); }
  ~BoxAnswerer() override { qApp->removeEventFilter(this); }
  QStringList Texts, Titles;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show)
      if (auto* box = qobject_cast<QMessageBox*>(o)) {
        Texts << box->text();
        Titles << box->windowTitle();
        QTimer::singleShot(0, box, [box, answer = answer_] { box->button(answer)->click(); });
      }
    return false;
  }

 private:
  QMessageBox::StandardButton answer_;
};

class MiroletHost : public ::testing::Test {
 protected:
  void SetUp() override {
    loader = std::make_unique<QPluginLoader>(QStringLiteral(MIROLET_PLUGIN_PATH));
    ASSERT_EQ(loader->metaData().value("IID").toString(), "Mirolet.DgRpt");
    QObject* root = loader->instance();
    ASSERT_NE(root, nullptr) << loader->errorString().toStdString();
    QObject* made = nullptr;
    ASSERT_TRUE(QMetaObject::invokeMethod(root, "CreateControl", Q_RETURN_ARG(QObject*, made)));
    control.reset(made);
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

  EXPECT_EQ(reportfixture::PdfInfo(pdf, "Pages"), "6");
  EXPECT_EQ(reportfixture::PdfInfo(pdf, "Page size").toStdString(), "595 x 842 pts (A4)");
  const QString date = QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日"));
  for (int page = 1; page <= 6; ++page) {
    SCOPED_TRACE(page);
    const QString text = reportfixture::PdfPageText(pdf, page);
    EXPECT_TRUE(text.startsWith(QStringLiteral("光节点日报 打印日期：") + date)) << text.left(80).toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("共 6 页 第 %1 页").arg(page))) << text.right(80).toStdString();
  }
  EXPECT_TRUE(reportfixture::PdfPageText(pdf, 6).contains(QStringLiteral("R250C12 记录数量 250 共 6 页")));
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
