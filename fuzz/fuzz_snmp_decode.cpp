// Any datagram from the network through the decoder: whole-message decoding as the
// transports do it, and the primitives the engine calls on values directly. Only the
// codec's own RaisedError may come out; anything else (a crash, an out-of-bounds read,
// another exception, a leak) is a finding.
#include "SnmpFuzzSteps.h"
#include "modSnmpUNPack.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  cSnmpMessage m;
  RefusedOrDone([&] { DecodeMessage(bytes, m); });
  RefusedOrDone([&] {
    const SnmpDatagramParts parts = SplitDatagram(bytes);
    cSnmpMessage request;
    DecodeRequestPdu(parts.PduContent, request);
  });
  RefusedOrDone([&] {
    cSnmpMessage trap;
    DecodeTrap(SplitDatagram(bytes), trap);
  });
  // A decoded message must be safe to walk and copy.
  CopyAndWalk(m);
  RefusedOrDone([&] { (void)DecodeVarBindList(bytes); });
  RefusedOrDone([&] { (void)DecodeValueText(bytes); });
  RefusedOrDone([&] { (void)DecodeOid(bytes); });
  RefusedOrDone([&] { (void)DecodeInteger(bytes); });
  (void)DecodeIpAddress(bytes);
  return 0;
}
