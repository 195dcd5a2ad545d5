#pragma once

#include "control/command_table.h"

#include <QString>

// What the operator asked for, in words, as the site's journal shows it:
// "Ouverture du relais VHF", "Matrice : entrée 3". French, translated in
// the context "CommandDescription".
QString describeCommand(const CommandRequest &request);
