#pragma once

#include <QString>

// Line breaks in a text the operator wrote: CR LF, a lone CR or LF, and the
// paragraph and line separators a rich editor holds for Enter and Shift+Enter.
bool holdsLineBreak(const QString &text);

// The text with every line break as CR LF, as the site's messages carry them.
QString withCrLfLineBreaks(const QString &text);
