#pragma once

#include <QCoreApplication>
#include <QString>

// The program's name as its windows show it: the main window's title before
// the start-up, and the title of the boxes that speak for the program itself.
inline QString programTitle()
{
    return QCoreApplication::translate("ProgramTitle", "Récepteur Déporté Relais de Valbrune");
}
