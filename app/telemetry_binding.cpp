/*
 * Collects into one TelemetryView the widget pointers the message interpreter writes. They are
 * read from the main window's tabs, its messaging and stations groups, and three secondary
 * windows. The beeper, a way to read the beep setting and the panel's own version are added too.
 * Only pointers are copied, so the view is usable only while the form and those windows exist.
 */
#include "app/telemetry_binding.h"

#include "app/atv_tab.h"
#include "app/main_window.h"
#include "app/messaging_panel.h"
#include "app/panel_version.h"
#include "app/stations_panel.h"
#include "app/system_tab.h"
#include "app/uhf_tab.h"
#include "app/vhf_tab.h"
#include "control/local_cameras_window.h"
#include "control/reception_window.h"
#include "control/station_details_window.h"

// Keeps the loop below within bounds for the three panel arrays and view.stations alike.
static_assert(StationsPanel::RowCount == TelemetryView::StationRows);

TelemetryView telemetryViewOf(TForm1 &form, Beeper &beeper)
{
    TelemetryView view;
    const VhfTab &vhf = *form.TabSheet1;
    view.AbLED9 = vhf.AbLED9;
    view.Ab120Meter2 = vhf.Ab120Meter2;
    view.AbLED10 = vhf.AbLED10;
    view.AbVBar4 = vhf.AbVBar4;
    view.AbLED3 = vhf.AbLED3;
    view.Label10 = vhf.Label10;
    view.AbLED4 = vhf.AbLED4;

    const UhfTab &uhf = *form.TabSheet3;
    view.AbLED7 = uhf.AbLED7;
    view.Ab120Meter1 = uhf.Ab120Meter1;
    view.AbLED8 = uhf.AbLED8;
    view.AbVBar3 = uhf.AbVBar3;
    view.AbVBar5 = uhf.AbVBar5;
    view.AbThermometer1 = uhf.AbThermometer1;
    view.AbLED1 = uhf.AbLED1;
    view.Label2 = uhf.Label2;

    const AtvTab &atv = *form.TabSheet2;
    view.AbLED11 = atv.AbLED11;
    view.AbLED12 = atv.AbLED12;
    view.AbLED13 = atv.AbLED13;
    view.AbLED14 = atv.AbLED14;
    view.AbLED17 = atv.AbLED17;
    view.AbLED18 = atv.AbLED18;
    view.Shape67 = atv.Shape67;
    view.Label1 = atv.Label1;
    view.AbVBar1 = atv.AbVBar1;

    view.Label15 = form.TabSheet5->Label15;
    view.Label16 = form.TabSheet5->Label16;

    view.Edit2 = form.Edit2;
    view.Label7 = form.Label7;
    view.Memo6 = form.messaging->Memo6;

    for (int k = 0; k < TelemetryView::StationRows; ++k)
        view.stations[k] = {form.stations->callSigns[k], form.stations->voipLamps[k], form.stations->locators[k]};

    view.Form3 = {form.Form3,
                  form.Form3->StaticText1,
                  form.Form3->StaticText2,
                  form.Form3->StaticText3,
                  form.Form3->StaticText4,
                  form.Form3->StaticText5,
                  form.Form3->StaticText6};
    view.Form9.Ab120Meter2 = form.Form9->Ab120Meter2;
    view.Form17 = {form.Form17->AbDBLED1, form.Form17->AbDBLED2, form.Form17->AbDBLED3, form.Form17->AbDBLED4};

    view.beeper = &beeper;
    // Read on each call, so a change to the beep setting during the run takes effect; the lambda
    // holds a reference to form.
    view.beepSetting = [&form] { return form.settings().beepOnMessage; };
    view.ownVersion = panelVersion();
    return view;
}
