/*
 * Sizes and draws the bar's buttons and passes their clicks on as signals. The bar knows nothing
 * of the records: its owner moves them, then sets the status text and enables each pair of arrows
 * to suit the new position.
 */
#include "ui/records/RecordNavigationBar.h"

#include "ui_RecordNavigationBar.h"

#include "ui/windows/StandardIcons.h"

#include "core/Twips.h"

#include <QStyle>

RecordNavigationBar::RecordNavigationBar(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::RecordNavigationBar>())
{
    ui->setupUi(this);
    // At 96 dots per inch a pixel is 15 twips, so the buttons are 23 by 20 pixels.
    const QSize button(Twips::toPixels(345), Twips::toPixels(300));
    const std::pair<QToolButton*, QStyle::StandardPixmap> pictures[] = {
        {ui->cmdFirst, QStyle::SP_MediaSkipBackward}, {ui->cmdPrevious, QStyle::SP_MediaSeekBackward},
        {ui->cmdNext, QStyle::SP_MediaSeekForward},   {ui->cmdLast, QStyle::SP_MediaSkipForward},
        {ui->cmdAdd, QStyle::SP_FileIcon},
    };
    for (const auto& [tool, picture] : pictures) {
        tool->setFixedSize(button);
        tool->setIcon(StandardIcons::get(picture));
    }
    connect(ui->cmdFirst, &QToolButton::clicked, this, &RecordNavigationBar::firstClicked);
    connect(ui->cmdPrevious, &QToolButton::clicked, this, &RecordNavigationBar::previousClicked);
    connect(ui->cmdNext, &QToolButton::clicked, this, &RecordNavigationBar::nextClicked);
    connect(ui->cmdLast, &QToolButton::clicked, this, &RecordNavigationBar::lastClicked);
    connect(ui->cmdAdd, &QToolButton::clicked, this, &RecordNavigationBar::addClicked);
}

RecordNavigationBar::~RecordNavigationBar() = default;

QString RecordNavigationBar::status() const
{
    return ui->lblStatus->text();
}

void RecordNavigationBar::setStatus(const QString& text)
{
    ui->lblStatus->setText(text);
}

// A disabled button sends no click, so on record 1 of 40 the owner turns this pair off and leaves
// the forward pair on.
void RecordNavigationBar::enableBackward(bool enabled)
{
    ui->cmdFirst->setEnabled(enabled);
    ui->cmdPrevious->setEnabled(enabled);
}

void RecordNavigationBar::enableForward(bool enabled)
{
    ui->cmdNext->setEnabled(enabled);
    ui->cmdLast->setEnabled(enabled);
}
