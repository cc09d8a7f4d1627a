/*
 * Ties a set of existing controls to the live feed's settings. The constructor wires the signals,
 * then load() fills the controls; from then on they hold the edited state, and settings() reads it
 * back without touching the feed. Changes of address or port rebuild the links, and the feed's
 * statusChanged refreshes the status text.
 */
#include "options/livefeedpage.h"

#include "livefeed/livefeed.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QUrl>

LiveFeedPage::LiveFeedPage(const Controls &controls, LiveFeed *feed, QObject *parent)
    : QObject(parent)
    , m_controls(controls)
    , m_feed(feed)
{
    QFont warning = m_controls.networkWarning->font();
    warning.setBold(true);
    m_controls.networkWarning->setFont(warning);
    // Its room is kept while hidden, so that the dialog does not change size with the choice.
    QSizePolicy policy = m_controls.networkWarning->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_controls.networkWarning->setSizePolicy(policy);

    connect(m_controls.network, &QRadioButton::toggled, m_controls.networkWarning, &QWidget::setVisible);
    connect(m_controls.network, &QRadioButton::toggled, this, &LiveFeedPage::showPages);
    connect(m_controls.port, &QSpinBox::valueChanged, this, &LiveFeedPage::showPages);
    connect(m_controls.pages, &QLabel::linkActivated, this, &LiveFeedPage::openLink);
    if (m_feed)
        connect(m_feed, &LiveFeed::statusChanged, this, &LiveFeedPage::showStatus);

    // Without a feed the controls show the defaults of LiveFeedSettings. The status label is left
    // enabled below, as it then says why the rest is disabled.
    load(m_feed ? m_feed->settings() : LiveFeedSettings());
    if (!m_feed) {
        for (QWidget *w : {static_cast<QWidget *>(m_controls.enabled), static_cast<QWidget *>(m_controls.thisComputer),
                           static_cast<QWidget *>(m_controls.network), static_cast<QWidget *>(m_controls.port),
                           static_cast<QWidget *>(m_controls.pages)}) {
            w->setEnabled(false);
        }
    }
}

void LiveFeedPage::load(const LiveFeedSettings &s)
{
    m_controls.enabled->setChecked(s.Enabled);
    const bool network = s.Address == LiveFeedSettings::LocalNetwork;
    m_controls.network->setChecked(network);
    // Checked explicitly: in an exclusive group, Qt ignores unchecking the button that is checked,
    // so only checking its partner switches network off.
    m_controls.thisComputer->setChecked(!network);
    // toggled is emitted only on a change, so loading the choice already shown would otherwise
    // leave the warning's visibility unset.
    m_controls.networkWarning->setVisible(network);
    m_controls.port->setValue(s.Port);
    showPages();
    showStatus();
}

LiveFeedSettings LiveFeedPage::settings() const
{
    LiveFeedSettings s;
    s.Enabled = m_controls.enabled->isChecked();
    s.Address = m_controls.network->isChecked() ? LiveFeedSettings::LocalNetwork : LiveFeedSettings::ThisComputerOnly;
    s.Port = m_controls.port->value();
    return s;
}

LiveFeed *LiveFeedPage::feed() const
{
    // Null without a feed, and also once the feed has been destroyed, since m_feed is a QPointer.
    return m_feed;
}

void LiveFeedPage::openLink(const QString &link)
{
    QDesktopServices::openUrl(QUrl(link));
}

void LiveFeedPage::showPages()
{
    QString html;
    // Built from the controls rather than the feed's settings, so the links follow choices not yet
    // applied.
    for (const LiveFeed::Page &page : LiveFeed::pages(settings())) {
        const QString url = page.url.toString();
        // Both values go into one arg() call, so a "%2" inside a title is not taken for a
        // placeholder.
        html += QStringLiteral("%1: <a href=\"%2\">%2</a><br>").arg(page.title.toHtmlEscaped(), url.toHtmlEscaped());
    }
    m_controls.pages->setText(html);
}

void LiveFeedPage::showStatus()
{
    // The label takes the page's width whatever the text: a long error must not resize the
    // dialog. The whole text is in its tool tip too.
    const QString text = m_feed ? m_feed->statusText() : tr("The live feed is not available here.");
    m_controls.status->setText(text);
    m_controls.status->setToolTip(text);
}
