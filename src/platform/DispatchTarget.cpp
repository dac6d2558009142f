#include "DispatchTarget.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>

namespace {
constexpr int kErrWrongArguments = 450;        // wrong number of arguments
constexpr int kErrMemberNotFound = -2147352573;  // DISP_E_MEMBERNOTFOUND
constexpr int kErrTypeMismatchDisp = -2147352571;  // DISP_E_TYPEMISMATCH

const QString kSource = QStringLiteral("TavrelLib");
}  // namespace

QString DispatchTarget::MemberOf(int dispId) const {
  for (const DispEntry& e : table_)
    if (e.DispId == dispId) return QString::fromLatin1(e.Member);
  return {};
}

QVariantMap DispatchTarget::ErrorInfo() const {
  return {{QStringLiteral("Number"), errNumber_},
          {QStringLiteral("Source"), errSource_},
          {QStringLiteral("Description"), errDescription_}};
}

void DispatchTarget::SetError(int number, const QString& source, const QString& description) {
  errNumber_ = number;
  errSource_ = source;
  errDescription_ = description;
}

void DispatchTarget::ClearError() { SetError(0, QString(), QString()); }

QVariant DispatchTarget::InvokeOn(QObject* self, int dispId, const QVariantList& args) {
  ClearError();
  const DispEntry* entry = nullptr;
  for (const DispEntry& e : table_)
    if (e.DispId == dispId) entry = &e;
  if (!entry) {
    SetError(kErrMemberNotFound, kSource, QStringLiteral("Member not found: %1").arg(dispId));
    return {};
  }
  const QMetaObject* mo = self->metaObject();
  if (entry->IsProperty) {
    const QMetaProperty p = mo->property(mo->indexOfProperty(entry->Member));
    if (!p.isValid() || args.size() > 1) {
      SetError(kErrWrongArguments, kSource, QStringLiteral("Wrong number of arguments or invalid property assignment"));
      return {};
    }
    if (args.isEmpty()) return p.read(self);
    QVariant value = args[0];
    // Setting to nothing passes an empty value through unchanged.
    if (value.isValid() && p.metaType().id() != QMetaType::QVariant && !value.convert(p.metaType())) {
      SetError(kErrTypeMismatchDisp, kSource, QStringLiteral("Type mismatch"));
      return {};
    }
    if (!p.write(self, value))
      SetError(kErrWrongArguments, kSource, QStringLiteral("Wrong number of arguments or invalid property assignment"));
    return {};
  }
  QMetaMethod method;
  for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
    const QMetaMethod m = mo->method(i);
    if (m.name() == entry->Member && m.parameterCount() == args.size()) method = m;
  }
  if (!method.isValid()) {
    SetError(kErrWrongArguments, kSource, QStringLiteral("Wrong number of arguments or invalid property assignment"));
    return {};
  }
  QVariantList converted = args;
  QGenericArgument gen[10];
  QByteArray typeNames[10];  // the arguments point into these
  if (converted.size() > 10) {
    SetError(kErrWrongArguments, kSource, QStringLiteral("Too many arguments"));
    return {};
  }
  for (int i = 0; i < converted.size(); ++i) {
    const QMetaType want = method.parameterMetaType(i);
    if (want.id() != QMetaType::QVariant) {
      if (!converted[i].isValid()) converted[i] = QVariant(want);
      if (!converted[i].convert(want)) {
        SetError(kErrTypeMismatchDisp, kSource, QStringLiteral("Type mismatch"));
        return {};
      }
      typeNames[i] = method.parameterTypeName(i);
      gen[i] = QGenericArgument(typeNames[i].constData(), converted[i].constData());
    } else {
      gen[i] = QGenericArgument("QVariant", &converted[i]);
    }
  }
  QVariant result;
  QGenericReturnArgument ret;
  const int returnType = method.returnMetaType().id();
  if (returnType == QMetaType::QVariant) {
    ret = QGenericReturnArgument("QVariant", &result);
  } else if (returnType != QMetaType::Void) {
    result = QVariant(method.returnMetaType());
    ret = QGenericReturnArgument(method.typeName(), result.data());
  }
  method.invoke(self, Qt::DirectConnection, ret, gen[0], gen[1], gen[2], gen[3], gen[4], gen[5], gen[6],
                gen[7], gen[8], gen[9]);
  return result;
}
