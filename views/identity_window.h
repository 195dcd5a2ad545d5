#pragma once

#include "views/secondary_window.h"
#include "views/station_identity.h"

#include <functional>

class ClickableLabel;
class QLineEdit;
class QPushButton;

// "Indicatif & QRA Locator": the station's identity. Every showing refills
// the edits but the call sign (open() writes that one) from the values held
// by the panel; "Correct" hands the five texts back as typed.
class IdentityWindow : public SecondaryWindow
{
    Q_OBJECT
public:
    using IdentitySource = std::function<StationIdentity()>;

    explicit IdentityWindow(QWidget *parent = nullptr);

    void setIdentitySource(IdentitySource source) { m_source = std::move(source); }
    // Shows the window modally with the held call sign in its edit.
    void openWithHeldCallSign();
    StationIdentity typedIdentity() const;

signals:
    void identityAccepted(const StationIdentity &identity);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void correct();

    IdentitySource m_source;
    QLineEdit *m_callSignEdit;
    QLineEdit *m_locatorEdit;
    QLineEdit *m_emailEdit;
    QLineEdit *m_firstNameEdit;
    QLineEdit *m_localityEdit;
};
