#pragma once
// The error numbers and sources the library raises and handles.
#include <QString>

namespace Mirolet {

inline QString LibrarySource() { return QStringLiteral("Mirolet"); }
// The source of the user error a call without records gets.
inline QString DesignerSource() { return QStringLiteral("报表设计器"); }

constexpr int kErrNoSuchMember = 438;  // the object is not a data grid
constexpr int kErrPrinter = 482;       // the printer refused the report
constexpr int kErrRecordsetChanged = 8526;
constexpr int kErrReportTooWide = 8542;

}  // namespace Mirolet
