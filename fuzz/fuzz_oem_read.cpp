// Any bytes as an OEM information file: the whole-file reader (check byte first) and the
// record parser on the bytes taken as an already descrambled body, so that inputs need
// not carry a right check byte to reach it. Only the reader's own RaisedError may come
// out of the parser; anything else (a crash, an out-of-bounds read, a leak) is a finding.
#include "OEMFormat.h"
#include "OEMVariables.h"
#include "RaisedError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  OEMVariables records;
  (void)OEMFormat::ReadFile(bytes, &records);
  try {
    OEMFormat::ParseOemRecords(bytes, &records);
  } catch (const RaisedError&) {
  }
  // What was read before a failure must be safe to use.
  for (const OEMVariable* v : records.Items()) {
    (void)records.Item(v->VarName);
    (void)v->Value.size();
  }
  return 0;
}
