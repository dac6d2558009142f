#pragma once
// Late-bound calls by dispatch identifier, as the control's hosts make them: a table
// maps each identifier to a member (a Q_INVOKABLE method or a property) and Invoke
// calls it through the meta-object. A raised error does not cross the call: it is
// kept and read back with ErrorInfo, as a dispatch interface reports its exceptions.
#include "RaisedError.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <initializer_list>
#include <type_traits>
#include <vector>

struct DispEntry {
  int DispId;
  const char* Member;
  bool IsProperty;  // a property: no argument reads it, one argument sets it
};

class DispatchTarget {
 public:
  // The member name of a dispatch identifier, or "" when the table has none.
  QString MemberOf(int dispId) const;
  // {"Number", "Source", "Description"} of the last call; Number 0 after a success.
  QVariantMap ErrorInfo() const;

 protected:
  DispatchTarget(std::initializer_list<DispEntry> table) : table_(table) {}
  QVariant InvokeOn(QObject* self, int dispId, const QVariantList& args);
  // Runs a member's body; a raised error (or anything else thrown) is kept for
  // ErrorInfo and the member then returns its type's empty value.
  template <class F>
  auto Guard(F body) -> decltype(body()) {
    try {
      return body();
    } catch (const RaisedError& e) {
      SetError(e.Number, e.Source, e.Description);
    } catch (const std::exception& e) {
      SetError(kErrInvalidArgument, QStringLiteral("Tavrel"), QString::fromLocal8Bit(e.what()));
    } catch (...) {
      // Nothing crosses the library's boundary, whatever was thrown.
      SetError(kErrInvalidArgument, QStringLiteral("Tavrel"), QStringLiteral("Unexpected failure"));
    }
    using R = decltype(body());
    if constexpr (!std::is_void_v<R>) return R{};
  }
  void SetError(int number, const QString& source, const QString& description);
  void ClearError();

 private:
  std::vector<DispEntry> table_;
  int errNumber_ = 0;
  QString errSource_, errDescription_;
};
