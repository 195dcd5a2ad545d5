#pragma once

#include <QString>

// The station call sign as the site's commands carry it: exactly six
// characters, cut after the sixth or filled on the right with spaces.
QString callSignField(const QString &callSign);
