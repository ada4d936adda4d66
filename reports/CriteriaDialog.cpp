/*
 * Runs a criteria dialog from its first show, which calls the derived Form_Load, to its end
 * through hideWithOK or reject, which record whether OK was accepted.
 */
#include "CriteriaDialog.h"

#include "core/ErrorTraps.h"

#include <QPushButton>

CriteriaDialog::CriteriaDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
}

void CriteriaDialog::setUpButtons(QPushButton* cmdOK, QPushButton* cmdCancel)
{
    setFixedSize(size());
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this,
            [this] { reportErrors(Name() + QStringLiteral(".cmdOk_Click"), [this] { cmdOk_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &CriteriaDialog::reject);
}

QString CriteriaDialog::Name() const
{
    // metaObject is virtual, so this names the derived dialog, provided that class declares
    // Q_OBJECT.
    return QString::fromLatin1(metaObject()->className());
}

void CriteriaDialog::showEvent(QShowEvent* event)
{
    // Later shows skip the load and keep the controls as they were.
    if (!std::exchange(m_loaded, true)) {
        m_okPressed = false;
        reportErrors(Name() + QStringLiteral(".Form_Load"), [this] { Form_Load(); });
    }
    QDialog::showEvent(event);
}

void CriteriaDialog::hideWithOK()
{
    m_okPressed = true;
    done(Accepted);
}

void CriteriaDialog::reject()
{
    m_okPressed = false;
    QDialog::reject();
}
