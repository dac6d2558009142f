#include "SnmpCodecSupport.h"

#include "RaisedError.h"

#include <cstdlib>
#include <string>

void RaiseSnmpCodecError(int number, const char* source, const char* description) {
  throw RaisedError(number, QString::fromLatin1(source), QString::fromLatin1(description));
}

double LeadingNumber(QStringView text) {
  auto isBlank = [](QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r');
  };
  auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
  // Blanks inside the number are skipped too, as typed values allow ("1 000").
  std::string number;
  qsizetype i = 0;
  const qsizetype n = text.size();
  auto skipBlanks = [&] {
    while (i < n && isBlank(text[i])) ++i;
  };
  skipBlanks();
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
    number += static_cast<char>(text[i++].unicode());
  bool digits = false;
  auto takeDigits = [&] {
    for (skipBlanks(); i < n && isDigit(text[i]); skipBlanks()) {
      number += static_cast<char>(text[i++].unicode());
      digits = true;
    }
  };
  takeDigits();
  if (i < n && text[i] == QLatin1Char('.')) {
    number += '.';
    ++i;
    takeDigits();
  }
  if (!digits) return 0;
  if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E') ||
                text[i] == QLatin1Char('d') || text[i] == QLatin1Char('D'))) {
    qsizetype j = i + 1;
    std::string exponent = "e";
    if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
      exponent += static_cast<char>(text[j++].unicode());
    bool expDigits = false;
    while (j < n && isDigit(text[j])) {
      exponent += static_cast<char>(text[j++].unicode());
      expDigits = true;
    }
    if (expDigits) number += exponent;
  }
  return std::strtod(number.c_str(), nullptr);
}
