// The neighbour entry against the kernel itself, in a network namespace of its own
// ("unshare -rn"), so the machine's own tables are never touched: a veth link with an
// address and a default route, then what the property window writes for the gateway,
// the host's own address, an address another MAC already holds, and a good device.
//
// The test program starts itself again inside the namespace; the copy inside runs the
// same test with VELTRIM_NETNS_OUTER set to the namespace it came from, and refuses to
// change anything unless its own namespace is another one.
#include "CommandRunner.h"
#include "DetectKit.h"
#include "DetectorHub.h"
#include "OwnNetNamespace.h"
#include "RealCommands.h"
#include "TestSupport.h"
#include "TrsPrpLogic.h"

using namespace detectkit;
using namespace sondrel;

namespace {

QString ip(const QStringList& arguments) {
  const CommandResult r = CommandRunner::Current().Run(QStringLiteral("ip"), arguments);
  EXPECT_TRUE(r.Started && r.ExitCode == 0) << "ip " << arguments.join(' ').toStdString() << ": "
                                            << r.Output.toStdString();
  return r.Output;
}

QString neighbour(const QString& address) { return ip({"neigh", "show", "to", address}).toLower(); }

class ArpNamespace : public Tool {};

void insideTheNamespace() {
  ASSERT_NE(testsupport::NetNamespace(), qEnvironmentVariable(testsupport::kOuterNetNamespace)) << "not in a namespace of its own: nothing is changed";
  testsupport::RealCommands real;
  ip({"link", "set", "lo", "up"});
  ip({"link", "add", "v0", "type", "veth", "peer", "name", "v1"});
  ip({"addr", "add", "10.9.0.2/24", "dev", "v0"});
  ip({"link", "set", "v0", "up"});
  ip({"link", "set", "v1", "up"});
  ip({"route", "add", "default", "via", "10.9.0.1"});
  // Someone's entry already there, with another MAC.
  ip({"neigh", "add", "10.9.0.7", "lladdr", "02:99:88:77:66:55", "dev", "v0", "nud", "permanent"});

  testsupport::MessageBoxRecorder yes(SystemMessageBox::kYes);
  DetectorHub hub;
  const QString mac = QStringLiteral("0211223344AB"), lladdr = QStringLiteral("02:11:22:33:44:ab");
  auto device = [&](const QString& address) {
    cTrsInfo t;
    t.IpAddress = address;
    t.IpPort = 161;
    t.Mac = mac;
    t.IpGroup = 17409;
    return t;
  };

  struct Refusal {
    const char* address;
    const char* shown;
  } refusals[] = {
      {"10.9.0.1", "ARP entry refused: 10.9.0.1 is a gateway of this host"},
      {"10.9.0.2", "ARP entry refused: 10.9.0.2 is this host's own address"},
      {"10.9.0.7", "ARP entry refused: 10.9.0.7 already has a neighbour entry with MAC 02:99:88:77:66:55 on v0"},
      {"10.20.0.5", "ARP entry not set: 10.20.0.5 is not on an attached network"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.address);
    {
      TrsPrpLogic logic(hub);
      logic.ShowTrsPrp(device(r.address), "T1");
      EXPECT_TRUE(logic.ArpResult().startsWith(r.shown)) << logic.ArpResult().toStdString();
    }
    EXPECT_FALSE(neighbour(r.address).contains(lladdr)) << neighbour(r.address).toStdString();
  }
  EXPECT_TRUE(yes.Boxes.empty());  // nothing refused was even asked about
  EXPECT_TRUE(neighbour("10.9.0.7").contains("02:99:88:77:66:55"));

  {
    TrsPrpLogic logic(hub);
    logic.ShowTrsPrp(device("10.9.0.5"), "T1");
    EXPECT_EQ(logic.ArpResult(), "ARP entry set: 10.9.0.5 02:11:22:33:44:AB dev v0");
    EXPECT_EQ(yes.Boxes.size(), 1u);
    const QString written = neighbour("10.9.0.5");
    EXPECT_TRUE(written.contains(lladdr) && written.contains("permanent")) << written.toStdString();
    logic.RemoveArp();
    EXPECT_EQ(logic.ArpResult(), "ARP entry removed: 10.9.0.5 dev v0");
  }
  EXPECT_FALSE(neighbour("10.9.0.5").contains(lladdr)) << neighbour("10.9.0.5").toStdString();
  // Removing its own entry left the other one alone.
  EXPECT_TRUE(neighbour("10.9.0.7").contains("02:99:88:77:66:55"));
}

}  // namespace

TEST_F(ArpNamespace, NothingForTheGatewayAndAGoodEntryWrittenAndRemoved) {
  if (testsupport::InsideOwnNetNamespace()) return insideTheNamespace();
  testsupport::RunInOwnNetNamespace(QStringLiteral("ArpNamespace.NothingForTheGatewayAndAGoodEntryWrittenAndRemoved"));
}
