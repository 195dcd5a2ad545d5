/*
 * Runs the program-update group: four buttons stored in m_buttons under their enum index, a
 * read-only transfer log, and a counter of bytes transferred. Each button click is emitted as a
 * request signal, and the group itself changes nothing until it is told to. showLoggedOn enables
 * either Connexion alone or the other three buttons. showBusy disables every button until the next
 * showLoggedOn call. The counter's accessible name is rewritten together with its value, so both
 * always carry the same count.
 */
#include "views/update_group.h"

#include "views/instrument_setup.h"
#include "views/named_widget.h"
#include "widgets/panel_colours.h"

#include <QGridLayout>
#include <QLCDNumber>
#include <QPlainTextEdit>
#include <QVBoxLayout>

UpdateGroup::UpdateGroup(QWidget *parent)
    : QGroupBox(tr("Mise à Jour Programme "), parent)
{
    m_buttons[LogOn] = newColourButton(this, "AbColBitBtn9", tr("Connexion"));
    m_buttons[LogOff] = newColourButton(this, "AbColBitBtn10", tr("Déconnexion"));
    m_buttons[DownloadApplication] = newColourButton(this, "AbColBitBtn11", tr("Télécharger Application"));
    m_buttons[DownloadVersionsSheet] = newColourButton(this, "AbColBitBtn12", tr("Fiche de Versions"));
    connect(m_buttons[LogOn], &ColourButton::clicked, this, &UpdateGroup::logOnRequested);
    connect(m_buttons[LogOff], &ColourButton::clicked, this, &UpdateGroup::logOffRequested);
    connect(m_buttons[DownloadApplication], &ColourButton::clicked, this, &UpdateGroup::applicationDownloadRequested);
    connect(m_buttons[DownloadVersionsSheet], &ColourButton::clicked, this,
            &UpdateGroup::versionsSheetDownloadRequested);
    // This sets the starting state: only Connexion is enabled until showLoggedOn(true) arrives.
    showLoggedOn(false);

    m_log = namedChild<QPlainTextEdit>(this, "Memo2");
    m_log->setReadOnly(true);
    // The vertical scroll bar is always shown, so the layout does not shift when the log first
    // overflows.
    m_log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette log = m_log->palette();
    log.setColor(QPalette::Base, PanelColours::yellow);
    log.setColor(QPalette::Text, Qt::black);
    m_log->setPalette(log);
    m_log->setAccessibleName(tr("Journal des transferts"));

    auto *bytes = new QGroupBox(tr("Octets Transférés  "), this);
    m_bytesCounter = namedChild<QLCDNumber>(bytes, "LMDLEDLabel1");
    m_bytesCounter->setDigitCount(10);
    m_bytesCounter->setSegmentStyle(QLCDNumber::Filled);
    // Starting with the text "0" makes the counter match its initial accessible name.
    m_bytesCounter->display(QStringLiteral("0"));
    m_bytesCounter->setMinimumHeight(44);
    // Lit segments on a dark window, as on a counter.
    QPalette led = m_bytesCounter->palette();
    led.setColor(QPalette::Window, Qt::black);
    led.setColor(QPalette::WindowText, PanelColours::lime);
    led.setColor(QPalette::Light, PanelColours::lime);
    led.setColor(QPalette::Dark, QColor(0, 90, 0));
    m_bytesCounter->setPalette(led);
    // Without autoFillBackground, the black Window colour would not be painted behind the
    // segments.
    m_bytesCounter->setAutoFillBackground(true);
    m_bytesCounter->setAccessibleName(tr("Octets Transférés : 0"));
    (new QVBoxLayout(bytes))->addWidget(m_bytesCounter);

    auto *buttons = new QGridLayout;
    buttons->addWidget(m_buttons[LogOn], 0, 0);
    buttons->addWidget(m_buttons[LogOff], 0, 1);
    buttons->addWidget(m_buttons[DownloadApplication], 1, 0);
    buttons->addWidget(m_buttons[DownloadVersionsSheet], 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_log, 1);
    layout->addWidget(bytes);
}

void UpdateGroup::showLoggedOn(bool loggedOn)
{
    m_buttons[LogOn]->setEnabled(!loggedOn);
    // These three buttons always take the opposite state to Connexion, so exactly one of the two
    // sides is usable.
    for (Button button : {LogOff, DownloadApplication, DownloadVersionsSheet})
        m_buttons[button]->setEnabled(loggedOn);
}

void UpdateGroup::showBusy()
{
    // This loop disables every entry, Connexion included. Only another showLoggedOn call
    // re-enables any button.
    for (ColourButton *button : m_buttons)
        button->setEnabled(false);
}

void UpdateGroup::clearLog()
{
    m_log->clear();
}

void UpdateGroup::addLogLine(const QString &line)
{
    // Each call adds the line as a new paragraph at the end of the log.
    m_log->appendPlainText(line);
}

void UpdateGroup::showBytesTransferred(qint64 bytes)
{
    // The count is passed as text because QLCDNumber::display has no overload for a 64-bit
    // integer.
    m_bytesCounter->display(QString::number(bytes));
    // A screen reader hears the count with the counter's name.
    m_bytesCounter->setAccessibleName(tr("Octets Transférés : %1").arg(bytes));
}
