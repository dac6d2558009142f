// Encoding and decoding a GetResponse of 1 and of 10 bindings with 25-arc HMS OIDs, ours
// and net-snmp's (snmp_build / snmp_parse) on the same messages, in one run; net-snmp's
// build three times: of a PDU made beforehand, and of one made from the same texts ours
// encodes, read by the library's own readers and by the plainest loop. The
// decodes also count the heap allocations (malloc and its kin, which Qt's strings and
// net-snmp use alike) per decoded message.
#include "cSnmpMessage.h"
#include "modSnmpPack.h"
#include "modSnmpUNPack.h"

#include <QList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// net-snmp after our headers: its macros must not reach Qt's.
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

// The C library's own allocator, under the names this program's malloc forwards to.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
}

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
void counted() {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
}

// Counts the allocations made between its making and Count().
class AllocationCount {
 public:
  AllocationCount() : before_(gAllocations.load()) { gCounting = true; }
  ~AllocationCount() { gCounting = false; }
  long Count() const { return gAllocations.load() - before_; }

 private:
  long before_;
};
}  // namespace

// Every allocation of the process passes here (operator new included, which calls malloc).
extern "C" void* malloc(size_t n) {
  counted();
  return __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t size) {
  counted();
  return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t n) {
  counted();
  return __libc_realloc(p, n);
}

namespace {

const char* kCommunity = "public";

// An HMS alarm-property column indexed by a parameter OID: 25 arcs.
QString hmsOid(int column, int row) {
  return QStringLiteral("1.3.6.1.4.1.5591.1.3.1.2.1.%1.11.1.3.6.1.4.1.17409.1.3.%2.0")
      .arg(column)
      .arg(row);
}

cSnmpMessage response(int bindings) {
  cSnmpMessage m;
  m.SnmpCommandType = 162;
  m.ID = 1234567;
  m.Community = QStringLiteral("7075626C6963");
  for (int i = 1; i <= bindings; ++i) {
    auto v = std::make_shared<cSnmpVariable>();
    v->OID = hmsOid(i, i + 2);
    v->Syntax = 2;
    v->Value = QString::number(i * 1000 - 5000);
    m.Variables->Add(v);
  }
  return m;
}

void BM_Veltrim_Encode(benchmark::State& state) {
  const cSnmpMessage m = response(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(EncodeMessage(m));
}

void BM_Veltrim_Decode(benchmark::State& state) {
  const QByteArray bytes = EncodeMessage(response(static_cast<int>(state.range(0))));
  {
    // The decoding's own allocations: the message (and its empty list) is made first.
    cSnmpMessage m;
    AllocationCount count;
    DecodeMessage(bytes, m);
    state.counters["allocs"] = static_cast<double>(count.Count());
  }
  for (auto _ : state) {
    cSnmpMessage m;
    DecodeMessage(bytes, m);
    benchmark::DoNotOptimize(m.Variables);
  }
}

// The same message as a net-snmp PDU.
struct NetSnmp {
  QTemporaryDir persistent_;  // net-snmp writes its state files there, not under /var/lib
  netsnmp_session session{};
  NetSnmp() {
    // Only the library's data types are needed: no MIB files, no configuration.
    setenv("MIBS", "", 1);
    setenv("SNMPCONFPATH", "/nonexistent", 1);
    setenv("SNMP_PERSISTENT_DIR", persistent_.path().toLocal8Bit().constData(), 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_LOAD_HOST_FILES, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
    init_snmp("bench_snmp_codec");
    snmp_sess_init(&session);
    session.version = SNMP_VERSION_1;
    session.community = reinterpret_cast<u_char*>(const_cast<char*>(kCommunity));
    session.community_len = std::strlen(kCommunity);
  }
  // A GetResponse of ours' request ID and community, without bindings.
  static netsnmp_pdu* EmptyResponse() {
    netsnmp_pdu* pdu = snmp_pdu_create(SNMP_MSG_RESPONSE);
    pdu->version = SNMP_VERSION_1;
    pdu->reqid = 1234567;
    pdu->community = static_cast<u_char*>(malloc(std::strlen(kCommunity)));
    std::memcpy(pdu->community, kCommunity, std::strlen(kCommunity));
    pdu->community_len = std::strlen(kCommunity);
    return pdu;
  }
  netsnmp_pdu* Pdu(int bindings) const {
    netsnmp_pdu* pdu = EmptyResponse();
    for (int i = 1; i <= bindings; ++i) {
      const QByteArray dotted = hmsOid(i, i + 2).toLatin1();
      oid name[MAX_OID_LEN];
      size_t length = 0;
      for (const QByteArray& arc : dotted.split('.')) name[length++] = arc.toULong();
      const long value = i * 1000 - 5000;
      snmp_pdu_add_variable(pdu, name, length, ASN_INTEGER, &value, sizeof value);
    }
    return pdu;
  }
  std::vector<u_char> Build(netsnmp_pdu* pdu) {
    size_t size = 2048, offset = 0;
    u_char* buf = static_cast<u_char*>(malloc(size));
    snmp_build(&buf, &size, &offset, &session, pdu);
    // Reverse encoding fills the buffer from its end.
    std::vector<u_char> out(buf + size - offset, buf + size);
    free(buf);
    return out;
  }
};

NetSnmp& netSnmp() {
  static NetSnmp n;
  return n;
}

void BM_NetSnmp_Build(benchmark::State& state) {
  NetSnmp& n = netSnmp();
  netsnmp_pdu* pdu = n.Pdu(static_cast<int>(state.range(0)));
  std::vector<u_char> buffer(2048);
  for (auto _ : state) {
    size_t size = buffer.size(), offset = 0;
    u_char* p = buffer.data();
    // snmp_build may grow the buffer; a fixed 2 KiB one never needs it here.
    if (snmp_build(&p, &size, &offset, &n.session, pdu) != 0) state.SkipWithError("snmp_build failed");
    benchmark::DoNotOptimize(offset);
  }
  snmp_free_pdu(pdu);
}

// net-snmp building the message from the texts ours encodes, each binding added to the PDU
// by add(pdu, oid, value), then snmp_build; the bytes are checked equal to ours first.
template <typename AddBinding>
void buildFromTexts(benchmark::State& state, AddBinding add) {
  NetSnmp& n = netSnmp();
  const int bindings = static_cast<int>(state.range(0));
  std::vector<QByteArray> oids, values;
  for (int i = 1; i <= bindings; ++i) {
    oids.push_back(hmsOid(i, i + 2).toLatin1());
    values.push_back(QByteArray::number(i * 1000 - 5000));
  }
  std::vector<u_char> buffer(2048);
  const auto build = [&]() -> size_t {
    netsnmp_pdu* pdu = NetSnmp::EmptyResponse();
    for (int i = 0; i < bindings; ++i)
      if (!add(pdu, oids[i].constData(), values[i].constData())) state.SkipWithError("net-snmp refused a binding");
    size_t size = buffer.size(), offset = 0;
    u_char* p = buffer.data();
    if (snmp_build(&p, &size, &offset, &n.session, pdu) != 0) state.SkipWithError("snmp_build failed");
    snmp_free_pdu(pdu);
    return offset;
  };
  // The same bytes as ours, or the comparison says nothing.
  const size_t length = build();
  const QByteArray built(reinterpret_cast<const char*>(buffer.data() + buffer.size() - length),
                         static_cast<qsizetype>(length));
  if (built != EncodeMessage(response(bindings))) state.SkipWithError("net-snmp encodes the texts differently");
  for (auto _ : state) benchmark::DoNotOptimize(build());
}

// An application that holds its OIDs and values as texts, as ours does, with the library's
// own text readers.
void BM_NetSnmp_BuildFromTexts(benchmark::State& state) {
  buildFromTexts(state, [](netsnmp_pdu* pdu, const char* dotted, const char* value) {
    oid name[MAX_OID_LEN];
    size_t length = MAX_OID_LEN;
    return read_objid(dotted, name, &length) && snmp_add_var(pdu, name, length, 'i', value) == 0;
  });
}

// The same texts read by the plainest loop a caller could write (8-bit texts, no checks), then
// snmp_pdu_add_variable: the cheapest way net-snmp has from ours' input to ours' output.
void BM_NetSnmp_BuildFromTextsPlainRead(benchmark::State& state) {
  buildFromTexts(state, [](netsnmp_pdu* pdu, const char* dotted, const char* text) {
    oid name[MAX_OID_LEN];
    size_t length = 0;
    oid arc = 0;
    for (const char* c = dotted; *c; ++c) {
      if (*c == '.') {
        name[length++] = arc;
        arc = 0;
      } else {
        arc = arc * 10 + static_cast<oid>(*c - '0');
      }
    }
    name[length++] = arc;
    const long value = std::strtol(text, nullptr, 10);
    return snmp_pdu_add_variable(pdu, name, length, ASN_INTEGER, &value, sizeof value) != nullptr;
  });
}

void BM_NetSnmp_Parse(benchmark::State& state) {
  NetSnmp& n = netSnmp();
  netsnmp_pdu* source = n.Pdu(static_cast<int>(state.range(0)));
  std::vector<u_char> bytes = n.Build(source);
  snmp_free_pdu(source);
  // Both libraries must be measured on the very same datagram.
  const QByteArray ours = EncodeMessage(response(static_cast<int>(state.range(0))));
  if (QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())) != ours)
    state.SkipWithError("net-snmp encodes the message differently");
  {
    std::vector<u_char> copy = bytes;
    AllocationCount count;
    netsnmp_pdu* pdu = static_cast<netsnmp_pdu*>(calloc(1, sizeof(netsnmp_pdu)));
    snmp_parse(nullptr, &n.session, pdu, copy.data(), copy.size());
    state.counters["allocs"] = static_cast<double>(count.Count());
    snmp_free_pdu(pdu);
  }
  // snmp_parse takes a writable buffer but leaves an SNMPv1 datagram as it was, so it
  // reads the received bytes where they lie, as a receiver calls it; copying them at every
  // turn would charge it work ours does not do.
  {
    const std::vector<u_char> before = bytes;
    netsnmp_pdu* pdu = static_cast<netsnmp_pdu*>(calloc(1, sizeof(netsnmp_pdu)));
    snmp_parse(nullptr, &n.session, pdu, bytes.data(), bytes.size());
    snmp_free_pdu(pdu);
    if (bytes != before) state.SkipWithError("snmp_parse wrote into the datagram");
  }
  for (auto _ : state) {
    netsnmp_pdu* pdu = static_cast<netsnmp_pdu*>(calloc(1, sizeof(netsnmp_pdu)));
    if (snmp_parse(nullptr, &n.session, pdu, bytes.data(), bytes.size()) != 0)
      state.SkipWithError("snmp_parse failed");
    benchmark::DoNotOptimize(pdu->variables);
    snmp_free_pdu(pdu);
  }
}

}  // namespace

BENCHMARK(BM_Veltrim_Encode)->Arg(1)->Arg(10);
BENCHMARK(BM_NetSnmp_Build)->Arg(1)->Arg(10);
BENCHMARK(BM_NetSnmp_BuildFromTexts)->Arg(1)->Arg(10);
BENCHMARK(BM_NetSnmp_BuildFromTextsPlainRead)->Arg(1)->Arg(10);
BENCHMARK(BM_Veltrim_Decode)->Arg(1)->Arg(10);
BENCHMARK(BM_NetSnmp_Parse)->Arg(1)->Arg(10);

BENCHMARK_MAIN();
