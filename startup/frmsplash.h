#pragma once

#include "forms/form.h"

#include <QStringList>

class QFrame;
class QLabel;
class QPushButton;
struct Services;

// The round picture box that shows the program's logo, 126 x 126 pixels.
class LogoBox : public QWidget
{
    Q_OBJECT

public:
    explicit LogoBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The start-up window: borderless, it shows the program's name and version, loads every
// setting, and hands over to the board on a click anywhere but its two buttons.
class frmSplash : public Form
{
    Q_OBJECT

public:
    static constexpr int DesignWidth = 6240;  // twips
    static constexpr int DesignHeight = 3240; // twips

    explicit frmSplash(Services &services, QWidget *parent = nullptr);
    ~frmSplash() override;

    // The load step: places the window, writes the version, loads every setting, and with
    // the single argument "bypass" goes straight on to the board. Returns true when it did.
    bool Load(const QStringList &arguments);
    // Closes the splash and asks for the board.
    void GoScore();

    QPushButton *helpButton() const { return m_cmdHelp; }
    QPushButton *optionsButton() const { return m_cmdOptions; }

signals:
    // Emitted by GoScore once the splash is closed: show the board.
    void boardRequested();
    void helpRequested();
    // The splash was closed some other way than by GoScore.
    void closedWithoutBoard();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void showOptions();

    Services &m_services;
    QFrame *m_frameSplash = nullptr;
    QLabel *m_lblVersion = nullptr;
    QPushButton *m_cmdHelp = nullptr;
    QPushButton *m_cmdOptions = nullptr;
    bool m_goingToBoard = false;
};
