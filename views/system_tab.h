#pragma once

#include <QWidget>

class UpdateGroup;
class ValueLabel;
class QGroupBox;
class QLabel;
class QPushButton;

// Tab "Informations Système / Mise à Jour": the versions the site reports,
// this workstation, and the download of updates from the site's file server.
class SystemTab : public QWidget
{
    Q_OBJECT
public:
    explicit SystemTab(QWidget *parent = nullptr);

    void showServerVersion(const QString &version);
    void showLatestClientFile(const QString &file);
    void showWorkstation(const QString &computerName, const QString &owner, const QString &userName,
                         const QString &processor);
    // "MaJ Version", for the maintainers' workstation only.
    void showVersionUpdateButton();

    UpdateGroup &updateGroup() const { return *m_updateGroup; }

signals:
    void versionUpdateRequested();

private:
    QGroupBox *buildVersions();
    QGroupBox *buildSystemInformation();

    ValueLabel *m_serverVersionLabel;
    ValueLabel *m_latestClientLabel;
    QPushButton *m_versionUpdateButton;
    ValueLabel *m_computerNameLabel;
    ValueLabel *m_ownerLabel;
    ValueLabel *m_userNameLabel;
    ValueLabel *m_processorLabel;
    UpdateGroup *m_updateGroup;
};
