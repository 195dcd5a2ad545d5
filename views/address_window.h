#pragma once

#include "views/secondary_window.h"

#include <functional>

class QLineEdit;

// A window that edits one server address: the relay's and the audio
// server's share this shape. Every showing refills the edit from the address
// the panel holds; "Correct" hands the text back as typed, "Annuler" (or
// Escape) leaves the held address alone.
class AddressWindow : public SecondaryWindow
{
    Q_OBJECT
public:
    using AddressSource = std::function<QString()>;

    AddressWindow(const char *objectName, const QString &caption, TitleButtons buttons, QWidget *parent);

    void setAddressSource(AddressSource source) { m_source = std::move(source); }

signals:
    void addressAccepted(const QString &address);

protected:
    void showEvent(QShowEvent *event) override;
    // What the window tells the operator once the address is stored, before it closes.
    virtual void confirmStored() {}

private:
    void correct();

    AddressSource m_source;
    QLineEdit *m_addressEdit;
};

// "Adresse Ip du Relais ": the site server's address.
class RelayAddressWindow : public AddressWindow
{
    Q_OBJECT
public:
    explicit RelayAddressWindow(QWidget *parent = nullptr);

protected:
    // The link took its address at start-up; a new one needs a new start.
    void confirmStored() override;
};

// "Adresse Ip Audio": the audio server's address, used from the next "Marche".
class AudioServerAddressWindow : public AddressWindow
{
    Q_OBJECT
public:
    explicit AudioServerAddressWindow(QWidget *parent = nullptr);
};
