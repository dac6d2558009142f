// The reader of the report headers' and footers' RTF, which reads what any station's
// settings file holds: it must end, without a fault, on any text, and so must writing
// what it read and reading that again.
#include "RtfCodec.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QList<RichSpan> spans = RtfCodec::Read(text);
  (void)RtfCodec::Read(RtfCodec::Write(spans));
  return 0;
}
