#include "ui/dialogs/frmMessage.h"

#include "ui_frmMessage.h"

#include <QApplication>

frmMessage::frmMessage(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::frmMessage>())
{
    ui->setupUi(this);
    setFixedSize(size());
}

frmMessage::~frmMessage() = default;

void frmMessage::setMessage(const QString& Message)
{
    ui->lblMessage->setText(Message);
}

WaitMessage::WaitMessage(QWidget* owner)
    : m_form(std::make_unique<frmMessage>(owner))
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_form->setWindowTitle(QStringLiteral("Please Wait..."));
    m_form->setMessage(QStringLiteral("Please wait while the recordset is refreshed..."));
    m_form->show();
    // Let the message paint before the work holds the event loop; the timers wait, as what
    // they would start (the rest of a grid's rows) is what the work is about to replace.
    QApplication::processEvents(QEventLoop::X11ExcludeTimers);
}

WaitMessage::~WaitMessage()
{
    m_form.reset();
    QApplication::restoreOverrideCursor();
}
