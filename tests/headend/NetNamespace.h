#pragma once
// Runs one test inside a network namespace of its own ("unshare -rn"), where it may bind
// any loopback address and port (agents at 127.0.0.N:161, fixed ports) without meeting
// the machine's other programs. The test program starts itself again inside; the copy
// inside sees InsideNetNamespace() true. A PostgreSQL server of the outside is reached
// through a socket file that the outside relays to its TCP port, since the namespace
// has a loopback of its own.
#include "TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace headendtest {

inline constexpr char kInsideNamespace[] = "VELTRIM_NETNS_INSIDE";

inline bool InsideNetNamespace() { return qEnvironmentVariableIsSet(kInsideNamespace); }

// Relays each connection to the socket file <dir>/.s.PGSQL.<port> to 127.0.0.1:<port>.
class PgSocketRelay {
 public:
  explicit PgSocketRelay(int port) : port_(port) {
    server_.setSocketOptions(QLocalServer::WorldAccessOption);
    server_.listen(dir_.filePath(QStringLiteral(".s.PGSQL.%1").arg(port)));
    QObject::connect(&server_, &QLocalServer::newConnection, [this] {
      while (QLocalSocket* in = server_.nextPendingConnection()) {
        auto* out = new QTcpSocket(in);
        out->connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(port_));
        QObject::connect(in, &QLocalSocket::readyRead, out, [in, out] { out->write(in->readAll()); });
        QObject::connect(out, &QTcpSocket::readyRead, in, [in, out] { in->write(out->readAll()); });
        QObject::connect(out, &QTcpSocket::disconnected, in, [in] { in->disconnectFromServer(); });
        QObject::connect(in, &QLocalSocket::disconnected, in, [in, out] {
          out->disconnectFromHost();
          in->deleteLater();
        });
      }
    });
  }
  QString Dir() const { return dir_.path(); }

 private:
  int port_;
  QTemporaryDir dir_;
  QLocalServer server_;
};

// From outside: runs the named test (its full gtest name) in a namespace of its own and
// expects it to pass there. Skips when no namespace can be made here.
inline void RunInNetNamespace(const QString& fullName) {
  const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
  if (unshare.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty())
    GTEST_SKIP() << "unshare or ip is not installed";
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kInsideNamespace), QStringLiteral("1"));
  std::unique_ptr<PgSocketRelay> relay;
  if (env.contains(QStringLiteral("VELTRIM_TEST_PG_PORT"))) {
    relay = std::make_unique<PgSocketRelay>(env.value(QStringLiteral("VELTRIM_TEST_PG_PORT")).toInt());
    env.insert(QStringLiteral("VELTRIM_TEST_PG_HOST"), relay->Dir());
  }
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  // The loopback of a new namespace is down: brought up first.
  p.start(unshare, {QStringLiteral("-rn"), QStringLiteral("sh"), QStringLiteral("-c"),
                    QStringLiteral("ip link set lo up && exec \"$0\" \"$1\""), QCoreApplication::applicationFilePath(),
                    QStringLiteral("--gtest_filter=") + fullName});
  ASSERT_TRUE(p.waitForStarted(5000));
  // The event loop runs meanwhile: the relay serves the inside.
  QElapsedTimer t;
  t.start();
  while (p.state() != QProcess::NotRunning && t.elapsed() < 240000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    p.waitForFinished(10);
  }
  if (p.state() != QProcess::NotRunning) {
    p.kill();
    p.waitForFinished(5000);
    FAIL() << "the test inside the namespace did not end: " << p.readAll().toStdString();
  }
  const QString output = QString::fromLocal8Bit(p.readAll());
  if (p.exitCode() != 0 && output.contains(QLatin1String("unshare failed")))
    GTEST_SKIP() << "no network namespace can be made here: " << output.toStdString();
  EXPECT_EQ(p.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
}

// The full gtest name of the running test.
inline QString CurrentTestName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return QString::fromLatin1(info->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(info->name());
}

}  // namespace headendtest
