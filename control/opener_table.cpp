/*
 * Lists the main-window controls whose only job is to open a secondary window modally, together
 * with the event on each that triggers the opening. The table is built once, on the first call.
 * Several controls may open the same window, and only the identity window's opener asks for a
 * preparation.
 */
#include "control/opener_table.h"

namespace {

// Turns the Latin-1 names into QStrings; preparation defaults to None, so most rows leave it out.
Opener opens(const char *control, ControlEvent event, const char *window,
             OpenerPreparation preparation = OpenerPreparation::None)
{
    return {QString::fromLatin1(control), event, QString::fromLatin1(window), preparation};
}

} // namespace

const std::vector<Opener> &openerTable()
{
    using E = ControlEvent;
    // A function-local static: built on the first call, then the same vector is returned by
    // reference on every call.
    static const std::vector<Opener> table = {
        opens("IndicatifetCoordonnes1", E::Click, "TForm2", OpenerPreparation::CallSignIntoIdentityWindow),
        opens("AdresseIpduRelais1", E::Click, "TForm5"),
        opens("AdresseduServeurAudio1", E::Click, "TForm19"),
        opens("AProposde1", E::Click, "TForm7"),
        opens("Image1", E::Click, "TForm14"),
        // The three receivers share one reception window.
        opens("Image2", E::Click, "TForm9"),
        opens("Image5", E::Click, "TForm9"),
        opens("Image6", E::Click, "TForm9"),
        opens("Shape82", E::Release, "TForm17"),
        opens("Image7", E::Release, "TForm17"),
        opens("Shape100", E::Press, "TForm16"),
        opens("Shape101", E::Press, "TForm16"),
        opens("Shape103", E::Press, "TForm16"),
        opens("Shape105", E::Press, "TForm16"),
    };
    return table;
}
