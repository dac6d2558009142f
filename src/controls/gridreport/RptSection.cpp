#include "RptSection.h"

#include "RaisedError.h"

#include <algorithm>

namespace Mirolet {

const RptControl& RptSection::Control(const QString& name) const {
  for (const RptControl& c : Controls)
    if (c.Name == name) return c;
  throw RaisedError(kErrSubscriptRange, QStringLiteral("Mirolet"),
                    QStringLiteral("Section %1 has no control %2").arg(Name, name));
}

RptControl& RptSection::Control(const QString& name) {
  return const_cast<RptControl&>(static_cast<const RptSection*>(this)->Control(name));
}

double RptSection::GrownHeight() const {
  double h = Height;
  for (const RptControl& c : Controls)
    if (c.Visible) h = std::max(h, c.Top + c.Height);
  return h;
}

}  // namespace Mirolet
