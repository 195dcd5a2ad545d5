#pragma once

#include <QLabel>

// A label that shows a value beside its caption. A screen reader hears the
// caption and the value together ("Version Serveur : S-2.4"), kept up to
// date: a label's accessible name is all it speaks, and the name changing is
// how it hears the value change. The texts are shown as they come, never
// read as markup.
class ValueLabel : public QLabel
{
    Q_OBJECT
public:
    ValueLabel(const QString &caption, const QString &value, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setValue(const QString &value);

private:
    void nameForScreenReaders();

    QString m_caption;
};
