#pragma once
// A test that changes the kernel's network state runs again inside a network namespace
// of its own ("unshare -rn"): the copy inside runs one test with VELTRIM_NETNS_OUTER set
// to the namespace it came from, and must change nothing unless its own namespace is
// another one.
#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <gtest/gtest.h>
#include <unistd.h>

namespace testsupport {

inline constexpr char kOuterNetNamespace[] = "VELTRIM_NETNS_OUTER";

// The network namespace this process is in.
inline QString NetNamespace() {
  char buf[128] = {};
  const ssize_t n = ::readlink("/proc/self/ns/net", buf, sizeof buf - 1);
  return n > 0 ? QString::fromLatin1(buf, n) : QString();
}

// This is the copy started inside.
inline bool InsideOwnNetNamespace() { return qEnvironmentVariableIsSet(kOuterNetNamespace); }

// Starts the test (its full gtest name) again inside a namespace of its own, with the
// prefix before it (setpriv to drop the right), and expects it to pass there; skipped
// where no namespace can be made.
inline void RunInOwnNetNamespace(const QString& test, const QStringList& prefix = {}) {
  const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
  if (unshare.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty())
    GTEST_SKIP() << "unshare or ip is not installed";
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kOuterNetNamespace), NetNamespace());
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(unshare, QStringList{QStringLiteral("-rn")} + prefix +
                       QStringList{QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=") + test});
  ASSERT_TRUE(p.waitForStarted(5000));
  ASSERT_TRUE(p.waitForFinished(120000));
  const QString output = QString::fromLocal8Bit(p.readAll());
  if (p.exitCode() != 0 && output.contains(QLatin1String("unshare failed")))
    GTEST_SKIP() << "no network namespace can be made here: " << output.toStdString();
  EXPECT_EQ(p.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
}

}  // namespace testsupport
