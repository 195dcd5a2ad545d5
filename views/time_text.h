#pragma once

#include <QString>
#include <QTime>

// The time of day in the locale's long time format, without a time-zone name
// (as the panel's users know it from their desktop clock).
QString longTimeText(const QTime &time);
