/*
 * Fills the three header boxes from one client lookup, relying on the list's order: name, Social
 * Security number, licence number.
 */
#include "ClientHeader.h"

#include "ui_ClientHeader.h"

#include "basDatabase.h"

ClientHeader::ClientHeader(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::ClientHeader>())
{
    ui->setupUi(this);
}

ClientHeader::~ClientHeader() = default;

void ClientHeader::showClient(const QString& clientID)
{
    QStringList info;
    // Three empty strings keep the indexes below in range after a failed lookup.
    if (!basDatabase::GetClientInfo(clientID, info))
        info = QStringList(3);
    ui->txtClientName->setText(info[0]);
    ui->txtClientSSN->setText(info[1]);
    ui->txtClientDLN->setText(info[2]);
}
