#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>

class Image;
class KeyLabel;
class LiveFeed;
class LiveFeedPage;
class PictureBox;
class QLineEdit;
class QPushButton;
struct BoardSettings;
struct Services;

namespace Ui {
class frmOptions;
}

// The modal options dialog: edits copies of every setting in its own controls and writes
// them to the settings record and the store only on OK. Its controls come from frmoptions.ui.
class frmOptions : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString BuzzTemp MEMBER BuzzTemp)
    Q_PROPERTY(QString HomePicTemp MEMBER HomePicTemp)
    Q_PROPERTY(QString VisitorPicTemp MEMBER VisitorPicTemp)
    Q_PROPERTY(QString BoardPicTemp MEMBER BoardPicTemp)

public:
    // With a live feed, the "Live Feed" page edits its settings and OK hands them to it.
    explicit frmOptions(Services &services, QWidget *parent = nullptr, LiveFeed *liveFeed = nullptr);
    ~frmOptions() override;

    // Paths chosen in this opening; they become BuzzerFile, HomePic, VisitorPic, BoardPic on OK.
    QString BuzzTemp;
    QString HomePicTemp;
    QString VisitorPicTemp;
    QString BoardPicTemp;

    // The display name of a virtual-key code; empty for a key that cannot be assigned.
    static QString KeyCodeToStr(qint16 keyCode);
    // The name of the first key label holding keyCode, or "None".
    QString IsKeyInUse(qint16 keyCode) const;
    // Captions every key label from its tag.
    void SetKeyTextFromTags();
    // A click on a key label: starts, switches or (clicked again) cancels a capture.
    void ChooseKey(KeyLabel *returnKeyTo);
    // A key for the waiting label; -1 when the capture box lost the focus.
    void KeyChosen(int keyCode);
    // The label waiting for a key, or null.
    KeyLabel *ReturnKeyToObj() const { return m_returnKeyToObj; }

    // How lblBFile shows a buzzer path: whole up to 50 characters, else shortened to its
    // first 10 characters and the file's name (empty when the file is gone).
    static QString buzzerCaption(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Which setting each control edits. Reset buttons take the values of BoardSettings{}.
    struct KeyRow
    {
        KeyLabel *label;
        qint16 BoardSettings::*field;
    };
    struct ColorRow
    {
        PictureBox *preview;
        QPushButton *button;
        int BoardSettings::*field;
    };
    struct TextRow
    {
        QLineEdit *edit;
        QString BoardSettings::*field;
    };
    struct PictureFrame
    {
        PictureBox *container;
        Image *image;
        QPushButton *change;
        QPushButton *clear;
        QString frmOptions::*temp;
    };

    void loadFromSettings();
    void saveToSettings();
    void showNumLockForce(int force);
    void showGamePeriod(int period);
    void showBuzzerFile();
    void changeColor(const ColorRow &row);
    void changePicture(const PictureFrame &frame);
    void clearPicture(const PictureFrame &frame);
    void changeBuzzerSound();
    void resetColors();
    void resetKeys();
    void resetAdditionalSettings();
    // Turns the width spin control's arrow and trough steps round, so that up means wider.
    void spinWidthAction(int action);

    Services &m_services;
    std::unique_ptr<Ui::frmOptions> m_ui;

    QList<KeyRow> m_keys;
    QList<ColorRow> m_colors;
    QList<TextRow> m_texts;
    QList<PictureFrame> m_pictures;
    KeyLabel *m_returnKeyToObj = nullptr;
    bool m_spinPressed = false; // the mouse holds the width spin control's arrow or trough
    LiveFeedPage *m_liveFeedPage = nullptr;
};
