#pragma once
// Installs the widget implementations of the station services where none is installed
// yet: the QMessageBox system box, the dialogs with a plain input box, the audio tone
// output, the video area's notice that no video client is installed. A program's main() calls it once its application exists; the operator
// library calls it for its own context when a host first creates its control.
class StationContext;

void InstallWidgetServices(StationContext& context);
