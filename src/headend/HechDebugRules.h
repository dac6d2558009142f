#pragma once
// The rules of the proxy's debugging windows that need no window: a device row's raw
// cells turned into what the list shows (the type's name by the proxy's type table,
// the port counted from 1, no address for 0.0.0.0), the 74-byte device entry written
// to the proxy, the highest device number, and the type choice of the device dialog
// from the enabled types.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace HechDebug {

// A proxy serves at most 32 devices: numbers 0 to 31 (table index minus 1).
constexpr qint32 kLastDeviceNumber = 31;

// One row of the proxy's device-type table as the type list shows it.
struct DvcTypeRow {
  qint32 Index = 0;  // the table index ("TypeIndex")
  QString DvcID;     // the type number
  QString TypeInfo;  // the type's name
  QString Enable;    // "√" while the type is enabled
};
using DvcTypeList = std::vector<DvcTypeRow>;

// The mark of an enabled type in the list.
inline const QString kEnabled = QStringLiteral("√");

// A list cell: what it shows and what it keeps.
struct Cell {
  QString Text;
  QString Tag;
};

// The raw cells of a device row as the proxy sends them: the type number (column 8),
// the 0-based communication port (7), the device's IP address (10) and UDP port (11).
struct RawDeviceCells {
  QString Type, Port, Ip, Udp;
};
struct DecoratedDevice {
  Cell Type, Port, Ip, Udp;
};

// Each Tag keeps the raw text. The type shows the name of the type row whose index is
// the type number plus 1, or the raw number when the table has no such row; the port
// shows the raw port plus 1, nothing above 15 (255: none); an IP address 0.0.0.0
// empties the IP and UDP cells.
DecoratedDevice DecorateRow(const RawDeviceCells& raw, const DvcTypeList& types);

// The device entry: number, type number, communication port minus 1 (FF: none), the
// physical address in the ANSI code page padded with zero bytes to 65, the IPv4
// address a byte an octet (0.0.0.0 when empty) and the UDP port, high byte first (0
// when empty): 74 bytes as 148 upper-case hex digits.
constexpr int kPhysicalAddressBytes = 65;
constexpr int kDeviceEntryBytes = 74;
struct DeviceEntryFields {
  quint8 Number = 0;
  quint8 TypeId = 0;
  QString Comport;  // 1 to 16, or blank
  QString Physical;
  QString Ip;       // dotted, or empty
  QString UdpPort;  // 1 to 65535, or empty
};
// Nothing when the physical address takes more than 65 bytes in the code page (a
// Chinese character takes two).
std::optional<QString> PhysicalAddressField(const QString& text);
std::optional<QString> BuildDeviceEntry(const DeviceEntryFields& fields);

// The type choice: the names of the enabled types in list order, and their numbers
// each followed by "|" ("2|5|7|").
struct TypeCombo {
  QStringList Names;
  QString Tag;
};
TypeCombo FillTypeCombo(const DvcTypeList& types);
// The entry of the type number id in the choice; 0, the first, when none has it.
int SelectTypeById(const QString& tag, qint32 id);
// The type number of entry i; nothing when the choice has no such entry.
std::optional<qint32> SelectedTypeId(const QString& tag, int i);

}  // namespace HechDebug
