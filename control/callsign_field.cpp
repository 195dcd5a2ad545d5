/*
 * Fits a call sign into the fixed six-character field of the site's commands.
 */
#include "control/callsign_field.h"

namespace {
constexpr int fieldWidth = 6;
}

QString callSignField(const QString &callSign)
{
    // A 4-character sign gains 2 spaces; an 8-character one loses its last 2.
    return (callSign + QString(fieldWidth, u' ')).left(fieldWidth);
}
