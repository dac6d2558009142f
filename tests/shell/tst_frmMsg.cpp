// The notice window closes itself about two seconds after it was made.
#include "frmMsg.h"

#include <QElapsedTimer>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

TEST(frmMsg, ShowMsgReturnsAboutTwoSecondsLaterWithoutTheOperator) {
  frmMsg notice;
  QString shown;
  QTimer::singleShot(100, &notice, [&] { shown = notice.lblMsg->text(); });
  QElapsedTimer clock;
  clock.start();
  notice.ShowMsg(QStringLiteral("The program is already running."));
  const qint64 ms = clock.elapsed();
  EXPECT_EQ(shown, "The program is already running.");
  EXPECT_GE(ms, 1900);
  EXPECT_LT(ms, 4000);
  EXPECT_FALSE(notice.isVisible());
}

}  // namespace
