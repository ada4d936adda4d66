/*
 * Describes the client table to TableView and builds its query. The setup gives the texts and the
 * columns, and CreateSQL wraps the client query it is handed in an outer SELECT that supplies
 * those columns. The two must change together, since the headings match the selected columns by
 * position alone. Editing happens in the shared client details window.
 */
#include "frmClientGrid.h"

#include "query/PersonColumns.h"

#include "ClientTexts.h"
#include "frmClientDetails.h"
#include "db/DerivedTable.h"
#include "db/SqlText.h"
#include "ui/windows/Forms.h"

namespace {

TableView::Setup clientTable()
{
    // The headings begin at the query's second column: 19 headings stand against 20 selected
    // columns.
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

// The text of the client's entry of the lookup list `list` as the details window shows it, and
// a comma: "... AS MaritalStatusDescription, ".
QString listColumn(const char* list)
{
    // One name serves as list, field and alias, so "EthnicOrigin" yields a column
    // EthnicOriginDescription.
    const QString name = QLatin1String(list);
    return SqlText::listEntryText(name, name, QStringLiteral("Client")).text()
        + QStringLiteral(" AS %1Description, ").arg(name);
}

} // namespace

frmClientGrid::frmClientGrid(QWidget* parent)
    : TableView(clientTable(), parent)
{
}

QString frmClientGrid::CreateSQL(const QString& baseSQL) const
{
    // ClientID is selected twice, first as the row's key and then as the visible ID. The phone
    // masks turn 5551234567 into (555) 123-4567.
    return QStringLiteral("SELECT ClientID, ClientID, LastName, FirstName, MiddleInitial, ")
        + PersonColumns::SocialSecurityNumber(QStringLiteral("SocialSecurityNumber"), QStringLiteral("SocialSecurityNumber")).text()
        + QStringLiteral(", DriversLicenseNumber, BirthDate, Gender, ") + listColumn("ReasonForNeed")
        + listColumn("EthnicOrigin") + listColumn("MaritalStatus")
        + QStringLiteral("Address, City, State, ZipCode, "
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
