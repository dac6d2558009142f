// Any datagram through the decoder under the detection tool's strict length rule, as
// its transport takes datagrams apart. Only the codec's own RaisedError may come out.
#include "RaisedError.h"
#include "cSnmpMessage.h"
#include "modSnmpUNPack.h"

#include <cstddef>
#include <cstdint>

namespace {

template <typename F>
void refusedOrDone(F&& f) {
  try {
    f();
  } catch (const RaisedError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const SnmpDecodeOptions strict = SnmpDecodeOptions::Strict();
  cSnmpMessage m;
  refusedOrDone([&] { DecodeMessage(bytes, m, strict); });
  refusedOrDone([&] {
    const SnmpDatagramParts parts = SplitDatagram(bytes, strict);
    cSnmpMessage request;
    DecodeRequestPdu(parts.PduContent, request, strict);
    cSnmpMessage trap;
    DecodeTrapPdu(parts.PduContent, trap, strict);
  });
  const auto copy = m.CopyMe();
  for (const cSnmpVariablePtr& v : *copy->Variables) (void)v->Value.size();
  refusedOrDone([&] { (void)DecodeVarBindList(bytes, strict); });
  return 0;
}
