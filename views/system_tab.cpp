/*
 * Builds the system tab, with a versions group above a workstation group in the left column and
 * the update group filling the right column. Each show method writes one value into a label that
 * the build functions created, so the constructor must run both build functions before any show
 * method is called. The version update button starts hidden and only shows after
 * showVersionUpdateButton. Its clicks leave the tab as versionUpdateRequested.
 */
#include "views/system_tab.h"

#include "views/named_widget.h"
#include "views/update_group.h"
#include "views/value_label.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// A value shown after its caption, selectable, and announced with it.
ValueLabel *newValueLabel(QWidget *parent, const char *name, const QString &text, QLabel *caption)
{
    // The caption's text goes to namedChild along with the value, so the label carries its
    // caption's wording as well as its own text.
    auto *label = namedChild<ValueLabel>(parent, name, caption->text(), text);
    // The mouse can select the value so it can be copied, but the user cannot edit it.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Making the label the caption's buddy ties the caption to the value, so the two are presented
    // as a pair.
    caption->setBuddy(label);
    return label;
}

} // namespace

SystemTab::SystemTab(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QGridLayout(this);
    layout->addWidget(buildVersions(), 0, 0);
    layout->addWidget(buildSystemInformation(), 1, 0);
    m_updateGroup = new UpdateGroup(this);
    // The update group sits in column 1 and spans rows 0 and 1, so it runs the full height beside
    // both left-hand groups.
    layout->addWidget(m_updateGroup, 0, 1, 2, 1);
    // Equal stretch on both columns splits spare width evenly between the left groups and the
    // update group.
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    // Only row 1 stretches, so extra height goes to the system information group and the versions
    // group keeps its natural height.
    layout->setRowStretch(1, 1);
}

void SystemTab::showServerVersion(const QString &version)
{
    m_serverVersionLabel->setValue(version);
}

void SystemTab::showLatestClientFile(const QString &file)
{
    m_latestClientLabel->setValue(file);
}

void SystemTab::showWorkstation(const QString &computerName, const QString &owner, const QString &userName,
                                const QString &processor)
{
    m_computerNameLabel->setValue(computerName);
    m_ownerLabel->setValue(owner);
    m_userNameLabel->setValue(userName);
    m_processorLabel->setValue(processor);
}

void SystemTab::showVersionUpdateButton()
{
    m_versionUpdateButton->setVisible(true);
}

QGroupBox *SystemTab::buildVersions()
{
    auto *group = new QGroupBox(tr("Versions "), this);
    auto *form = new QFormLayout(group);
    auto *server = new QLabel(tr("Version Serveur :"), group);
    // "x" is what shows until showServerVersion or showLatestClientFile supplies a value.
    m_serverVersionLabel = newValueLabel(group, "Label15", QStringLiteral("x"), server);
    auto *client = new QLabel(tr("Dernière Version Client :"), group);
    m_latestClientLabel = newValueLabel(group, "Label16", QStringLiteral("x"), client);
    m_versionUpdateButton = namedChild<QPushButton>(group, "Button1", tr("MaJ Version"));
    // The button stays hidden until showVersionUpdateButton is called, and nothing here hides it
    // again.
    m_versionUpdateButton->setVisible(false);
    connect(m_versionUpdateButton, &QPushButton::clicked, this, &SystemTab::versionUpdateRequested);
    form->addRow(server, m_serverVersionLabel);
    form->addRow(client, m_latestClientLabel);
    // A single-argument addRow makes the button span both form columns under the two values.
    form->addRow(m_versionUpdateButton);
    return group;
}

QGroupBox *SystemTab::buildSystemInformation()
{
    auto *group = new QGroupBox(tr("Informations Système "), this);
    auto *form = new QFormLayout(group);
    // One placeholder text serves all four workstation values until showWorkstation replaces them.
    const QString unknown = QStringLiteral("xxxxxxxxxx");
    auto *machine = new QLabel(tr("Nom de la machine :"), group);
    m_computerNameLabel = newValueLabel(group, "Label25", unknown, machine);
    auto *owner = new QLabel(tr("Nom Utilisateur :"), group);
    m_ownerLabel = newValueLabel(group, "Label27", unknown, owner);
    auto *user = new QLabel(tr("Nom Utilisateur en Cours :"), group);
    m_userNameLabel = newValueLabel(group, "Label29", unknown, user);
    auto *processor = new QLabel(tr("Processeur :"), group);
    m_processorLabel = newValueLabel(group, "Label31", unknown, processor);
    form->addRow(machine, m_computerNameLabel);
    form->addRow(owner, m_ownerLabel);
    form->addRow(user, m_userNameLabel);
    form->addRow(processor, m_processorLabel);
    return group;
}
