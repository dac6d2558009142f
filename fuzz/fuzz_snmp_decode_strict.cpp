// Any datagram through the decoder under the detection tool's strict length rule, as
// its transport takes datagrams apart. Only the codec's own RaisedError may come out.
#include "SnmpFuzzSteps.h"
#include "modSnmpUNPack.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const SnmpDecodeOptions strict = SnmpDecodeOptions::Strict();
  cSnmpMessage m;
  RefusedOrDone([&] { DecodeMessage(bytes, m, strict); });
  RefusedOrDone([&] {
    const SnmpDatagramParts parts = SplitDatagram(bytes, strict);
    cSnmpMessage request;
    DecodeRequestPdu(parts.PduContent, request, strict);
    cSnmpMessage trap;
    DecodeTrapPdu(parts.PduContent, trap, strict);
  });
  CopyAndWalk(m);
  RefusedOrDone([&] { (void)DecodeVarBindList(bytes, strict); });
  return 0;
}
