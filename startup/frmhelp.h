#pragma once

#include <QString>
#include <QTextBrowser>
#include <QWidget>

// The rich-text viewer of the help window. RightMargin is the position, in twips from the
// viewer's left edge, at which its lines wrap.
class RichTextBox : public QTextBrowser
{
    Q_OBJECT
    Q_PROPERTY(double RightMargin READ rightMargin WRITE setRightMargin)

public:
    explicit RichTextBox(QWidget *parent = nullptr);

    double rightMargin() const { return m_rightMargin; }
    void setRightMargin(double twips);
    // Loads a rich-text file; a file that is not rich text is shown as plain text.
    // Returns false when the file cannot be read at all.
    bool LoadFile(const QString &path);

private:
    double m_rightMargin = 0;
};

// The help window: the program's help file in a viewer that fills the window. Not modal;
// it reads the file each time it is created, so a closed and reopened window shows the
// file as it is now.
class frmHelp : public QWidget
{
    Q_OBJECT

public:
    // Initial inner size, and the smallest outer size the window is let down to, in twips.
    static constexpr int InitialWidth = 11055;
    static constexpr int InitialHeight = 9270;
    static constexpr int MinimumWidth = 2700;
    static constexpr int MinimumHeight = 1700;

    explicit frmHelp(const QString &programFolder, QWidget *parent = nullptr);

    // The help file's full path in the program's folder.
    static QString helpFilePath(const QString &programFolder);
    static QString missingFileText();

    RichTextBox *viewer() const { return m_rtbHelp; }

    // Keeps the viewer fitted to the window and the window at least at its minimum size.
    void Resize();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Load(const QString &programFolder);

    RichTextBox *m_rtbHelp;
    // The outer size the viewer was last fitted to.
    QSize m_fittedOuter;
};
