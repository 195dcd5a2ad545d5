#pragma once

class TForm1;
class UpdatePanel;

// Builds the controller of the group "Mise à Jour Programme " on the main
// window's tab "Informations Système / Mise à Jour", owned by the window: the
// call sign comes from the station settings and the latest version from the
// message interpreter, each read when a button needs it.
UpdatePanel *wireTransfer(TForm1 &form);
