#pragma once

#include "telemetry/telemetry_view.h"

class Beeper;
class TForm1;

// The widgets the message interpreter writes, taken from the main window, its
// tabs and groups, and the secondary windows it created.
TelemetryView telemetryViewOf(TForm1 &form, Beeper &beeper);
