#pragma once

#include "control/secondary_window.h"
#include "control/station_identity.h"

#include <functional>

class ClickableLabel;
class QLineEdit;
class QPushButton;

// "Indicatif & QRA Locator": the station's identity. Every showing refills
// the edits but the call sign (the opener writes that one) from the values
// held by the panel; "Correct" hands the five texts back as typed.
class TForm2 : public SecondaryWindow
{
    Q_OBJECT
public:
    using IdentitySource = std::function<StationIdentity()>;

    explicit TForm2(QWidget *parent = nullptr);

    void setIdentitySource(IdentitySource source) { m_source = std::move(source); }
    StationIdentity typedIdentity() const;

    QLineEdit *Edit1;  // "Indicatif :"
    QLineEdit *Edit2;  // "Locator :"
    QLineEdit *Edit3;  // "Email :"
    QLineEdit *Edit4;  // "Prénom :"
    QLineEdit *Edit5;  // "Localité : "
    ClickableLabel *firstNameCaption;  // a click on it counts as "Correct"
    QPushButton *cancelButton;
    QPushButton *correctButton;

signals:
    void identityAccepted(const StationIdentity &identity);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void correct();

    IdentitySource m_source;
};
