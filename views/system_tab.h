#pragma once

#include <QWidget>

class UpdateGroup;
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

    QLabel *m_serverVersionLabel;
    QLabel *m_latestClientLabel;
    QPushButton *m_versionUpdateButton;
    QLabel *m_computerNameLabel;
    QLabel *m_ownerLabel;
    QLabel *m_userNameLabel;
    QLabel *m_processorLabel;
    UpdateGroup *m_updateGroup;
};
