/*
 * Binds a RowEditor to the ClientID column and passes the owner's key on to the window's header.
 */
#include "ClientRowEditor.h"

#include "ClientHeader.h"

ClientRowEditor::ClientRowEditor(Setup setup, QString orderColumn, QWidget* parent)
    : RowEditor(std::move(setup), QStringLiteral("ClientID"), std::move(orderColumn), parent)
{
}

ClientRowEditor::~ClientRowEditor() = default;

void ClientRowEditor::ShowOwner()
{
    // A window without such a child shows no owner.
    if (auto* header = findChild<ClientHeader*>(QStringLiteral("picOwner")))
        header->showClient(OwnerKey());
}
