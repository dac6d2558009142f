#pragma once
// A raised error: the one way failures travel in the system. Numbers 1..512 are
// run-time failures, negative numbers come from the database or component layers,
// numbers above 512 are the system's own (3000 is the user error).
#include <QString>
#include <exception>
#include <string>

class RaisedError : public std::exception {
 public:
  RaisedError(int number, QString source, QString description)
      : Number(number), Source(std::move(source)), Description(std::move(description)),
        what_(Description.toStdString()) {}
  const char* what() const noexcept override { return what_.c_str(); }

  int Number;
  QString Source;
  QString Description;

 private:
  std::string what_;
};

// Run-time failure numbers used where the platform layer reports its own faults.
constexpr int kErrTypeMismatch = 13;
constexpr int kErrInvalidArgument = 5;
constexpr int kErrSubscriptRange = 9;
constexpr int kErrFileNotFound = 53;
constexpr int kErrDuplicateKey = 457;
// A failure reported by the database layer.
constexpr int kErrProvider = -2147467259;
// The system's user error.
constexpr int kUserError = 3000;
