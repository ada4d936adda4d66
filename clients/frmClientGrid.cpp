#include "frmClientGrid.h"

#include "query/PersonColumns.h"

#include "ClientTexts.h"
#include "frmClientDetails.h"
#include "db/DerivedTable.h"
#include "ui/windows/Forms.h"

namespace {

TableView::Setup clientTable()
{
    return {
        QStringLiteral("frmClientGrid"),
        QStringLiteral("Client"),
        QStringLiteral("ClientID"),
        QStringLiteral("Client Table"),
        QStringLiteral("cmdClient"),
        {QStringLiteral("Click to add a new client."), QStringLiteral("Click to edit the selected client's details."),
         QStringLiteral("Click to delete the selected client from the database.")},
        QStringLiteral(">ID,700|<Last Name,1400|<First Name,1200|<MI,400|^SSN,1000|^DLN,1000|^Birth Date,1000|"
                       "^Gender,800|<Reason For Need,1700|<Ethnic Origin,1300|<Marital Status,1400|<Address,2500|"
                       "<City,1100|^State,600|<Zip Code,1000|<Home Phone,1300|<Work Phone,1300|<Mobile Phone,1300|"
                       "<Comments,4000"),
        ClientTexts::DeleteQuestion,
        ClientTexts::DeleteTitle,
        ClientTexts::NoRecords,
        ClientTexts::NoRecordsTitle,
    };
}

} // namespace

frmClientGrid::frmClientGrid(QWidget* parent)
    : TableView(clientTable(), parent)
{
}

QString frmClientGrid::CreateSQL(const QString& baseSQL) const
{
    return QStringLiteral("SELECT ClientID, ClientID, LastName, FirstName, MiddleInitial, ")
        + PersonColumns::SocialSecurityNumber(QStringLiteral("SocialSecurityNumber"), QStringLiteral("SocialSecurityNumber")).text()
        + QStringLiteral(", DriversLicenseNumber, BirthDate, Gender, "
                          "(SELECT ReasonForNeedDescription FROM ReasonForNeed WHERE "
                          "ReasonForNeedID=Client.ReasonForNeedID) AS ReasonForNeedDescription, "
                          "(SELECT EthnicOriginDescription FROM EthnicOrigin WHERE "
                          "EthnicOriginID=Client.EthnicOriginID) AS EthnicOriginDescription, "
                          "(SELECT MaritalStatusDescription FROM MaritalStatus WHERE "
                          "MaritalStatusID=Client.MaritalStatusID) AS MaritalStatusDescription, "
                          "Address, City, State, ZipCode, "
                          "Format$(HomePhone, \"(###) ###-####\") AS HomePhone, "
                          "Format$(WorkPhone, \"(###) ###-####\") AS WorkPhone, "
                          "Format$(MobilePhone, \"(###) ###-####\") AS MobilePhone, "
                          "Comments FROM ")
        + DerivedTable::of(baseSQL) + QStringLiteral(" ORDER BY LastName, FirstName");
}

QWidget* frmClientGrid::DetailsWindow() const
{
    return Forms::get<frmClientDetails>();
}
