#pragma once

#include <QString>

// Text from the site made fit for a desktop notification: line ends made
// plain, other control characters turned to spaces, blanks trimmed, and cut
// to `maxLength` characters (an ellipsis marking the cut).
QString displayableText(const QString &text, int maxLength);
