#pragma once

class QLabel;
class QString;

// Gives a label that the site rewrites often a fixed size, wide enough for the
// widest text it is meant to hold: a new text then repaints the label alone
// instead of laying the whole window out again.
void fixTextSize(QLabel *label, const QString &widestText);
