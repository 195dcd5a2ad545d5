#pragma once

#include <QWidget>

class ColourButton;
class QGroupBox;
class QLabel;
class QLCDNumber;
class QPlainTextEdit;
class QPushButton;

// Tab "Informations Système / Mise à Jour": versions, this workstation, and
// the download of updates from the site's file server.
class SystemTab : public QWidget
{
    Q_OBJECT
public:
    explicit SystemTab(QWidget *parent = nullptr);

    // "Versions "
    QLabel *Label15;
    QLabel *Label16;
    QPushButton *Button1;
    // "Informations Système "
    QLabel *Label25;
    QLabel *Label27;
    QLabel *Label29;
    QLabel *Label31;
    // "Mise à Jour Programme "
    ColourButton *AbColBitBtn9;
    ColourButton *AbColBitBtn10;
    ColourButton *AbColBitBtn11;
    ColourButton *AbColBitBtn12;
    QPlainTextEdit *Memo2;
    QLCDNumber *LMDLEDLabel1;

private:
    QGroupBox *buildVersions();
    QGroupBox *buildSystemInformation();
    QGroupBox *buildUpdate();
};
