// Late-bound calls: a member's failure, whatever was thrown, stays on this side of the
// call and is read back with ErrorInfo.
#include "DispatchTarget.h"

#include <QObject>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class Probe : public QObject, public DispatchTarget {
  Q_OBJECT
 public:
  Probe() : DispatchTarget({{1, "Raise", false}, {2, "Fail", false}, {3, "Foreign", false}, {4, "Answer", false}}) {}
  Q_INVOKABLE int Raise() { return Guard([]() -> int { throw RaisedError(3000, "probe", "refused"); }); }
  Q_INVOKABLE int Fail() { return Guard([]() -> int { throw std::runtime_error("broken"); }); }
  Q_INVOKABLE int Foreign() { return Guard([]() -> int { throw 7; }); }
  Q_INVOKABLE int Answer() { return Guard([] { return 42; }); }
  QVariant Invoke(int dispId) { return InvokeOn(this, dispId, {}); }
};

TEST(DispatchTarget, NothingThrownCrossesTheCall) {
  Probe p;
  const struct {
    int id;
    int number;
    QString description;
  } cases[] = {{1, 3000, "refused"}, {2, 5, "broken"}, {3, 5, "Unexpected failure"}};
  for (const auto& c : cases) {
    QVariant result;
    EXPECT_NO_THROW(result = p.Invoke(c.id)) << c.id;
    EXPECT_EQ(result.toInt(), 0) << c.id;
    EXPECT_EQ(p.ErrorInfo().value("Number").toInt(), c.number) << c.id;
    EXPECT_EQ(p.ErrorInfo().value("Description").toString(), c.description) << c.id;
  }
  EXPECT_EQ(p.Invoke(4).toInt(), 42);
  EXPECT_EQ(p.ErrorInfo().value("Number").toInt(), 0) << "a success clears the error";
}

}  // namespace

#include "tst_DispatchTarget.moc"
