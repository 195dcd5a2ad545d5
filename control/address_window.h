#pragma once

#include "control/secondary_window.h"

#include <functional>

class QLineEdit;
class QPushButton;

// A window that edits one server address: "Adresse Ip du Relais " (TForm5)
// and "Adresse Ip Audio" (TForm19) share this shape. Every showing refills
// the edit from the address the panel holds; "Correct" hands the text back as
// typed, "Annuler" (or Escape) leaves the held address alone.
class AddressWindow : public SecondaryWindow
{
    Q_OBJECT
public:
    using AddressSource = std::function<QString()>;

    AddressWindow(const char *objectName, const QString &caption, TitleButtons buttons, QWidget *parent);

    void setAddressSource(AddressSource source) { m_source = std::move(source); }

    QLineEdit *Edit1;
    QPushButton *correctButton;
    QPushButton *cancelButton;

signals:
    void addressAccepted(const QString &address);

protected:
    void showEvent(QShowEvent *event) override;
    // What the window tells the operator once the address is stored, before it closes.
    virtual void confirmStored() {}

private:
    void correct();

    AddressSource m_source;
};

class TForm5 : public AddressWindow
{
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);

protected:
    // The link took its address at start-up; a new one needs a new start.
    void confirmStored() override;
};

class TForm19 : public AddressWindow
{
    Q_OBJECT
public:
    explicit TForm19(QWidget *parent = nullptr);
};
