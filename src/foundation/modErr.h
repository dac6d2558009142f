#pragma once
// Input checks raising the user error 3000, SQL quoting, and the handler of
// unexpected errors that writes "ErrFile.txt".
#include "RaisedError.h"

#include <QString>

[[noreturn]] void RaiseUserError(const QString& description);

QString CheckNotEmpty(const QString& value, const QString& caption);
QString CheckNumeric(const QString& value, const QString& caption);
QString CheckInteger(const QString& value, const QString& caption);
QString CheckPositiveInteger(const QString& value, const QString& caption);
QString CheckSingleRange(const QString& value, const QString& caption, float minimum,
                         float maximum);
QString CheckDate(const QString& value, const QString& caption);
// The trimmed text when it holds at most maxChars characters (the width of the column it
// is stored in); otherwise the user error naming the caption and the limit, as
// TextLengthRefusal words it.
QString CheckTextLength(const QString& value, const QString& caption, int maxChars);
QString TextLengthRefusal(const QString& caption, int maxChars);
// The trimmed text when it is a number from minimum to maximum (both included; double
// precision); otherwise the user error naming the caption and the range (a blank text or
// one that is no number gets CheckNumeric's).
QString CheckNumberRange(const QString& value, const QString& caption, double minimum, double maximum);
QString CheckIpAddress(const QString& address, const QString& caption);
QString TextToDateVar(const QString& value, const QString& caption, const QString& format);

// The numeric test the checks share: an optional sign, digits with an optional
// decimal point and an optional exponent, blanks around it allowed. True and the
// value when the text reads as a number.
bool ReadNumber(const QString& text, double* value);

// The dotted address as a signed 32-bit number; raises a run-time error (13) when
// one of the first four parts is not a byte. Parts after the fourth are ignored.
qint32 IpToLong(const QString& address);

QString SqlQuote(const QString& text);
QString SqlEscape(const QString& text);

// Reports the error being handled: call it inside a catch block. A RaisedError gives
// its number and description; any other exception counts as a run-time failure.
void HandleError(const QString& source);
void HandleError(const QString& source, int number, const QString& description);

// Appends the error's line to "ErrFile.txt" without showing anything: for faults that
// are handled (a damaged row skipped while loading) but must leave a trace.
void LogError(const QString& source, int number, const QString& description);

// Shows the description of the error being handled (call it inside a catch block) in
// the program's message box: warning icon, OK, the application title.
void ShowErrDescription();

// The path of the error file: empty until the first line is written.
QString ErrFilePath();
