/*
 * Builds an UpdatePanel from the system tab's update widgets and three sources read on demand: the
 * call sign, the interpreter's latest client file and the current time as text. The panel is
 * parented to form.
 */
#include "app/transfer_wiring.h"

#include "app/main_window.h"
#include "app/system_tab.h"
#include "app/time_text.h"
#include "telemetry/message_interpreter.h"
#include "transfer/update_panel.h"
#include "widgets/colour_button.h"

#include <QTime>

UpdatePanel *wireTransfer(TForm1 &form)
{
    SystemTab *tab = form.TabSheet5;
    const UpdatePanelControls controls{tab->AbColBitBtn9, tab->AbColBitBtn10, tab->AbColBitBtn11,
                                       tab->AbColBitBtn12, tab->Memo2,        tab->LMDLEDLabel1};
    UpdatePanelSources sources{
        [&form] { return form.settings().callSign; },
        [&form] { return form.interpreter().latestClientFile(); },
        [] { return longTimeText(QTime::currentTime()); },
    };
    return new UpdatePanel(controls, std::move(sources), &form);
}
