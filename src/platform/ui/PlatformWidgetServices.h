#pragma once
// Installs the platform's widget services where none is installed yet: the QMessageBox
// system box and the audio tone output. InstallWidgetServices adds the foundation's.
class StationContext;

void InstallPlatformWidgetServices(StationContext& context);
