// Any datagram from the network through the decoder: whole-message decoding as the
// transports do it, and the primitives the engine calls on values directly. Only the
// codec's own RaisedError may come out; anything else (a crash, an out-of-bounds read,
// another exception, a leak) is a finding.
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
  cSnmpMessage m;
  refusedOrDone([&] { DecodeMessage(bytes, m); });
  refusedOrDone([&] {
    const SnmpDatagramParts parts = SplitDatagram(bytes);
    cSnmpMessage request;
    DecodeRequestPdu(parts.PduContent, request);
  });
  refusedOrDone([&] {
    cSnmpMessage trap;
    DecodeTrap(SplitDatagram(bytes), trap);
  });
  // A decoded message must be safe to walk and copy.
  const auto copy = m.CopyMe();
  for (const cSnmpVariablePtr& v : *copy->Variables) (void)v->Value.size();
  (void)DecodeVarBindList(bytes);
  refusedOrDone([&] { (void)DecodeValueText(bytes); });
  refusedOrDone([&] { (void)DecodeOid(bytes); });
  refusedOrDone([&] { (void)DecodeInteger(bytes); });
  (void)DecodeIpAddress(bytes);
  return 0;
}
